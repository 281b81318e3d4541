# Resources carried inside the program. Included from src/CMakeLists.txt so the
# generated files live in the same directory scope as the targets.

# ---- data pack: resources/datapack/XMLF zipped (deflate) with the XMLF/ prefix
set(_dp_root ${CMAKE_SOURCE_DIR}/resources/datapack)
file(GLOB _dp_files CONFIGURE_DEPENDS RELATIVE ${_dp_root} ${_dp_root}/XMLF/*)
list(SORT _dp_files)
set(_dp_abs)
foreach(_f IN LISTS _dp_files)
  list(APPEND _dp_abs ${_dp_root}/${_f})
endforeach()
set(DATAPACK_ZIP ${CMAKE_BINARY_DIR}/datapack/xmlf.zip)
if(NOT _dp_files)
  message(WARNING "resources/datapack/XMLF is empty: the program carries an empty data pack")
  file(WRITE ${DATAPACK_ZIP} "")
else()
add_custom_command(OUTPUT ${DATAPACK_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/datapack
  COMMAND ${CMAKE_COMMAND} -E rm -f ${DATAPACK_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${DATAPACK_ZIP} --format=zip "--mtime=2023-12-14 00:00:00 UTC" -- ${_dp_files}
  WORKING_DIRECTORY ${_dp_root}
  DEPENDS ${_dp_abs}
  COMMENT "Packing the data pack"
  VERBATIM)
endif()
qt_add_resources(larkspool_core "datapack" PREFIX "/datapack" BASE ${CMAKE_BINARY_DIR}/datapack FILES ${DATAPACK_ZIP})

# ---- pictures, fonts, cursor frames -------------------------------------------
file(GLOB_RECURSE _art_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/resources
  ${CMAKE_SOURCE_DIR}/resources/images/*.png
  ${CMAKE_SOURCE_DIR}/resources/images/*.ico
  ${CMAKE_SOURCE_DIR}/resources/fonts/*.ttf
  ${CMAKE_SOURCE_DIR}/resources/fonts/*.otf
  ${CMAKE_SOURCE_DIR}/resources/cursors/*.png)
if(_art_files)
  set(_art_abs)
  foreach(_f IN LISTS _art_files)
    list(APPEND _art_abs ${CMAKE_SOURCE_DIR}/resources/${_f})
  endforeach()
  qt_add_resources(larkspool_core "art" PREFIX "/" BASE ${CMAKE_SOURCE_DIR}/resources FILES ${_art_abs})
endif()
