# kestrin_draw_picture(SVG PNG): draws the picture PNG from its SVG source
# at build time (rsvg-convert, from Debian's librsvg2-bin; scripts/setup
# installs it). The text of the pictures is set with fontconfig's fonts, so
# the CJK font (fonts-wqy-microhei) must be present for the Chinese captions.
find_program(KESTRIN_RSVG_CONVERT rsvg-convert)
if(NOT KESTRIN_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing: run scripts/setup (it installs librsvg2-bin)")
endif()

function(kestrin_draw_picture svg png)
  get_filename_component(folder ${png} DIRECTORY)
  get_filename_component(name ${png} NAME)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${KESTRIN_RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Drawing ${name}"
    VERBATIM)
endfunction()
