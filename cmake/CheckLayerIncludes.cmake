# SPDX-License-Identifier: GPL-3.0-or-later
# Build step of every core layer: its files may include headers of their own
# folder and of the layers below only (src/CMakeLists.txt passes them).
#   -DLAYER=editor -DALLOWED=editor,startup,data -DLAYERS=<every source folder, comma-separated>
#   -DFILES=<the layer's files, separated by |> -DSTAMP=<file written when all is well>
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" _allowed "${ALLOWED}")
string(REPLACE "," ";" _layers "${LAYERS}")
string(REPLACE "|" ";" _files "${FILES}")
set(_wrong)
foreach(_file IN LISTS _files)
  file(STRINGS ${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
  foreach(_line IN LISTS _includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*$" "\\1" _folder "${_line}")
    if(_folder IN_LIST _layers AND NOT _folder IN_LIST _allowed)
      string(STRIP "${_line}" _line)
      list(APPEND _wrong "${_file}: ${_line}")
    endif()
  endforeach()
endforeach()
if(_wrong)
  list(JOIN _wrong "\n  " _list)
  message(FATAL_ERROR "The core layer ${LAYER} may include headers of ${ALLOWED} only:\n  ${_list}")
endif()
file(WRITE ${STAMP} "")
