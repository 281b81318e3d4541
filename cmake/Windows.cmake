# SPDX-License-Identifier: GPL-3.0-or-later
# Settings of the Windows build made on Linux with MinGW-w64 against the
# static SDK of scripts/build-windows-deps.sh (see cmake/mingw-w64.cmake).
# Every program is one .exe with the C and C++ runtimes and Qt inside.

# The MinGW runtime (libgcc, libstdc++, winpthread) linked in, so that no DLL
# has to lie beside the programs.
add_link_options(-static -static-libgcc -static-libstdc++)

# Linux-only parts: the benchmarks and the fuzz targets (the Debian package is
# left out in the top CMakeLists).
set(LARKSPOOL_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(LARKSPOOL_FUZZ OFF CACHE BOOL "" FORCE)

# Build-time tools of the project (the picture pack) and the tests run under
# Wine. WINEPREFIX and WINEDEBUG come from the environment of the build
# (scripts/build-windows.sh sets both).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(LARKSPOOL_WINE NAMES wine wine64 REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LARKSPOOL_WINE} CACHE STRING "" FORCE)
endif()

# The prefix the tests run in: the one of the build (scripts/build-windows.sh
# exports it), so that ctest run on its own uses it too.
set(LARKSPOOL_WINEPREFIX "$ENV{WINEPREFIX}" CACHE PATH "Wine prefix of the tests")
