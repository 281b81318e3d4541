# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files before it packs them: strip leaves the
# .comment and .note sections (the compilers' version strings) in the
# programs, which Debian's own packages drop.
file(GLOB_RECURSE _staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(_file IN LISTS _staged)
  if(_file MATCHES "/usr/bin/[^/]+$")
    execute_process(COMMAND "${CPACK_LARKSPOOL_STRIP}" --remove-section=.comment --remove-section=.note "${_file}"
                    RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
      message(FATAL_ERROR "${CPACK_LARKSPOOL_STRIP} failed on ${_file}")
    endif()
  endif()
endforeach()
