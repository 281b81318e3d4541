# SPDX-License-Identifier: GPL-3.0-or-later
# Cross toolchain for 64-bit Windows with Debian's MinGW-w64 (posix threads).
# The libraries come from the SDK that scripts/build-windows-deps.sh builds;
# pass its folder as LARKSPOOL_MINGW_SDK (or set the variable in the
# environment). Host tools (moc, rcc, uic, lrelease) come from the host's Qt
# of the same version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)

if(NOT LARKSPOOL_MINGW_SDK AND DEFINED ENV{LARKSPOOL_MINGW_SDK})
    set(LARKSPOOL_MINGW_SDK "$ENV{LARKSPOOL_MINGW_SDK}")
endif()
if(NOT LARKSPOOL_MINGW_SDK)
    set(LARKSPOOL_MINGW_SDK "$ENV{HOME}/.cache/larkspool/mingw-sdk")
endif()
set(LARKSPOOL_MINGW_SDK "${LARKSPOOL_MINGW_SDK}" CACHE PATH "Folder of the MinGW SDK")
# try_compile projects see the toolchain again; hand the folder on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LARKSPOOL_MINGW_SDK)

set(CMAKE_FIND_ROOT_PATH "${LARKSPOOL_MINGW_SDK}" /usr/${_triple})
set(CMAKE_PREFIX_PATH "${LARKSPOOL_MINGW_SDK}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's own CMake files find their host tools through these.
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr CACHE PATH "")
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
endif()
