# kestrin_add_norvane_library(NAME target SOURCES ... [LIBS ...] [EXPORTED_SOURCES ...])
#
# One of the Norvane libraries as a shared object (libNAME.so). It exports
# what its header in platform/norvane declares and nothing else: its own
# sources build with hidden visibility, and the symbols of the static
# libraries it embeds (LIBS: kestrin_win, kestrin_wire, ...) stay inside it.
# Every symbol it uses must be resolved when it is linked (--no-undefined),
# so a missing library shows at build time, not when the tool loads it.
# EXPORTED_SOURCES are sources of SOURCES whose symbols belong to the
# interface although no header attribute marks them (status-name tables).
function(kestrin_add_norvane_library)
  cmake_parse_arguments(L "" "NAME" "SOURCES;LIBS;EXPORTED_SOURCES" ${ARGN})
  add_library(${L_NAME} SHARED ${L_SOURCES})
  set_target_properties(${L_NAME} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${L_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${L_NAME} PUBLIC kestrin_norvane_api PRIVATE ${L_LIBS})
  target_link_options(${L_NAME} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL)
  if(L_EXPORTED_SOURCES)
    set_source_files_properties(${L_EXPORTED_SOURCES}
      TARGET_DIRECTORY ${L_NAME}
      PROPERTIES COMPILE_OPTIONS "-fvisibility=default")
  endif()
endfunction()

# A static library that a Norvane library embeds: its symbols are hidden,
# so that no shared object re-exports them.
function(kestrin_hide_symbols target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# libdeflate: the CRC-32 of frames and files, and the zlib streams of
# deflated chunks (whole buffers at a time). PkgConfig::LIBDEFLATE, for
# every folder.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET GLOBAL libdeflate)
