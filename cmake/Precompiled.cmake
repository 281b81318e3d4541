# SPDX-License-Identifier: GPL-3.0-or-later
# Precompiled headers: Qt's and GoogleTest's headers are most of what each
# file of the project costs to compile. The libraries get their own; the test
# programs, one source file each, share one per kind (core or window tests),
# made once by a holder target that is built like them.
option(LARKSPOOL_PCH "Compile with precompiled headers" ON)

set(LARKSPOOL_PCH_CORE
  <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray>
  <QJsonDocument> <QJsonObject> <QList> <QString> <QStringList>
  <algorithm> <functional> <memory> <optional> <string> <vector>
  <pugixml.hpp>)
set(LARKSPOOL_PCH_GUI ${LARKSPOOL_PCH_CORE}
  <QApplication> <QImage> <QLabel> <QPainter> <QPixmap> <QPushButton> <QScreen> <QTimer> <QWidget>)

# larkspool_precompile(TARGET core|gui): the target's own precompiled header.
function(larkspool_precompile target kind)
  if(NOT LARKSPOOL_PCH)
    return()
  endif()
  if(kind STREQUAL "gui")
    target_precompile_headers(${target} PRIVATE ${LARKSPOOL_PCH_GUI})
  else()
    target_precompile_headers(${target} PRIVATE ${LARKSPOOL_PCH_CORE})
  endif()
endfunction()

# larkspool_test_pch(HOLDER LIBS HEADERS...): a target that only makes the
# precompiled header the test programs of one kind reuse. It links what they
# link, so it is compiled with their flags.
function(larkspool_test_pch holder)
  cmake_parse_arguments(PARSE_ARGV 1 _pch "" "" "LIBS;DEFINITIONS;HEADERS")
  if(NOT LARKSPOOL_PCH)
    return()
  endif()
  set(_src ${CMAKE_CURRENT_BINARY_DIR}/${holder}.cpp)
  file(GENERATE OUTPUT ${_src} CONTENT "// The precompiled header's holder: no code of its own.\n")
  add_library(${holder} OBJECT ${_src})
  set_target_properties(${holder} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${holder} PRIVATE ${_pch_LIBS})
  target_compile_definitions(${holder} PRIVATE ${_pch_DEFINITIONS})
  larkspool_warnings(${holder})
  target_precompile_headers(${holder} PRIVATE ${_pch_HEADERS})
endfunction()

# larkspool_reuse_pch(TARGET HOLDER)
function(larkspool_reuse_pch target holder)
  if(LARKSPOOL_PCH AND TARGET ${holder})
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endif()
endfunction()

# The libraries and the command line under FOLDER (the resource libraries,
# generated code only, and the one-file window program go without): the
# window library with the widget headers, the rest with the core's.
function(larkspool_precompile_sources folder)
  get_property(_targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(_t STREQUAL "larkspool_gui")
      larkspool_precompile(${_t} gui)
    elseif((_type STREQUAL "STATIC_LIBRARY" AND _t MATCHES "^larkspool_" AND NOT _t MATCHES "^larkspool_.+_data$")
           OR _t STREQUAL "larkspool-cli")
      larkspool_precompile(${_t} core)
    endif()
  endforeach()
  get_property(_subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subfolders)
    larkspool_precompile_sources(${_sub})
  endforeach()
endfunction()
