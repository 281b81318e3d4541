# SPDX-License-Identifier: GPL-3.0-or-later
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
find_program(LARKSPOOL_ZIP_TOOL zip)
find_program(LARKSPOOL_TOUCH_TOOL touch)
if(CMAKE_HOST_UNIX AND LARKSPOOL_ZIP_TOOL AND LARKSPOOL_TOUCH_TOOL)
  # The same bytes from every build: copies of the files with one mode and
  # one time, packed without the extra fields that would carry the files'
  # access and change times.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/datapack)
  list(TRANSFORM _dp_files PREPEND "stage/" OUTPUT_VARIABLE _dp_staged)
  add_custom_command(OUTPUT ${DATAPACK_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf stage ${DATAPACK_ZIP}
    COMMAND ${CMAKE_COMMAND} -E make_directory stage/XMLF
    COMMAND ${CMAKE_COMMAND} -E copy ${_dp_abs} stage/XMLF
    COMMAND chmod 644 ${_dp_staged}
    COMMAND ${LARKSPOOL_TOUCH_TOOL} -d "2023-12-14 00:00:00 UTC" ${_dp_staged}
    COMMAND ${CMAKE_COMMAND} -E chdir stage ${CMAKE_COMMAND} -E env TZ=UTC ${LARKSPOOL_ZIP_TOOL} -q -X -D ${DATAPACK_ZIP} ${_dp_files}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/datapack
    DEPENDS ${_dp_abs}
    COMMENT "Packing the data pack"
    VERBATIM)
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
endif()
qt_add_resources(larkspool_startup "datapack" PREFIX "/datapack" BASE ${CMAKE_BINARY_DIR}/datapack FILES ${DATAPACK_ZIP})

# ---- pictures, fonts, cursor frames -------------------------------------------
file(GLOB_RECURSE _art_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/resources
  ${CMAKE_SOURCE_DIR}/resources/images/*.png
  ${CMAKE_SOURCE_DIR}/resources/images/*.ico
  ${CMAKE_SOURCE_DIR}/resources/fonts/*.ttf
  ${CMAKE_SOURCE_DIR}/resources/fonts/*.otf
  ${CMAKE_SOURCE_DIR}/resources/cursors/*.png)
# A few megabytes of pictures: rcc writes them straight into an object file
# (two passes) instead of generating C++ source that spells every byte out.
# The object goes whole into every program and test linking the core, as the
# resources register themselves when the program starts.
if(_art_files)
  list(SORT _art_files)
  set(_art_entries "")
  foreach(_f IN LISTS _art_files)
    # Fonts are stored as they are: the window hands the font database the
    # resource's own bytes instead of a copy.
    set(_compression "")
    if(_f MATCHES "^fonts/")
      set(_compression " compression-algorithm=\"none\"")
    endif()
    string(APPEND _art_entries "    <file alias=\"${_f}\"${_compression}>${CMAKE_SOURCE_DIR}/resources/${_f}</file>\n")
  endforeach()
  set(_art_qrc ${CMAKE_CURRENT_BINARY_DIR}/art/art.qrc)
  file(CONFIGURE OUTPUT ${_art_qrc}
       CONTENT "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n${_art_entries}  </qresource>\n</RCC>\n"
       @ONLY)
  qt_add_big_resources(_art_objects ${_art_qrc})
  add_library(larkspool_art STATIC ${_art_objects})
  set_target_properties(larkspool_art PROPERTIES LINKER_LANGUAGE CXX AUTOMOC OFF AUTOUIC OFF)
  target_link_libraries(larkspool_core INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,larkspool_art>")
endif()

# ---- picture pack: the pictures at the sizes the windows draw them ----------
# Made at build time by larkspool-picturepack from the pictures above (see
# src/data/PicturePack.h) and carried by the programs with windows, which
# then unpack instead of decoding and scaling PNGs at run time.
add_executable(larkspool-picturepack ${CMAKE_SOURCE_DIR}/src/picturepack/main.cpp)
target_link_libraries(larkspool-picturepack PRIVATE larkspool_core larkspool_pictures)
set_target_properties(larkspool-picturepack PROPERTIES AUTOMOC OFF AUTOUIC OFF)
set(_pack ${CMAKE_CURRENT_BINARY_DIR}/picturepack/pictures.pack)
set(_ship_mod_pictures ${CMAKE_CURRENT_BINARY_DIR}/picturepack/shipicons.pack)
set(_pack_run)
if(CMAKE_CROSSCOMPILING)
  # A Windows program built on Linux runs under the emulator (Wine).
  set(_pack_run ${CMAKE_CROSSCOMPILING_EMULATOR})
elseif(WIN32)
  # The freshly built tool finds the Qt libraries beside Qt's own tools.
  set(_pack_run ${CMAKE_COMMAND} -E env --modify "PATH=path_list_prepend:$<TARGET_FILE_DIR:Qt6::Core>" --)
endif()
add_custom_command(OUTPUT ${_pack} ${_ship_mod_pictures}
  COMMAND ${_pack_run} $<TARGET_FILE:larkspool-picturepack> ${_pack} ${_ship_mod_pictures}
  DEPENDS larkspool-picturepack
  COMMENT "Preparing the pictures at the sizes the windows draw them, and the ship-mod pictures"
  VERBATIM)
# Stored as it is: the pack is compressed already and is read in place.
set(_pack_qrc ${CMAKE_CURRENT_BINARY_DIR}/picturepack/picturepack.qrc)
file(CONFIGURE OUTPUT ${_pack_qrc}
     CONTENT "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n    <file alias=\"picturepack/pictures.pack\" compression-algorithm=\"none\">${_pack}</file>\n  </qresource>\n</RCC>\n"
     @ONLY)
qt_add_big_resources(_pack_objects ${_pack_qrc})
add_library(larkspool_picturepack_data STATIC ${_pack_objects})
set_target_properties(larkspool_picturepack_data PROPERTIES LINKER_LANGUAGE CXX AUTOMOC OFF AUTOUIC OFF)

# ---- ship-mod pictures: what a mod run makes from each ship icon --------------
# Made by the same tool (see src/modoutput/ModPictures.h) and carried by every
# program that writes mods (the window, the command line) and by the tests
# and benchmarks, so a run neither decodes nor encodes the ten icons.
set(_ship_mod_qrc ${CMAKE_CURRENT_BINARY_DIR}/picturepack/shipicons.qrc)
file(CONFIGURE OUTPUT ${_ship_mod_qrc}
     CONTENT "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n    <file alias=\"modpictures/shipicons.pack\" compression-algorithm=\"none\">${_ship_mod_pictures}</file>\n  </qresource>\n</RCC>\n"
     @ONLY)
qt_add_big_resources(_ship_mod_objects ${_ship_mod_qrc})
add_library(larkspool_modpictures_data STATIC ${_ship_mod_objects})
set_target_properties(larkspool_modpictures_data PROPERTIES LINKER_LANGUAGE CXX AUTOMOC OFF AUTOUIC OFF)
