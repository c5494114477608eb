# The asset pipeline: content/ -> ${CMAKE_BINARY_DIR}/assets, which the game
# reads. SVG art is rendered to PNG at 128 px per world unit (sources are
# authored at 100 px per unit); everything else is copied.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(FROSTING_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(FROSTING_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)

file(GLOB_RECURSE _svgs CONFIGURE_DEPENDS ${FROSTING_CONTENT_DIR}/art/*.svg)
set(_pngs)
foreach(svg ${_svgs})
  file(RELATIVE_PATH rel ${FROSTING_CONTENT_DIR}/art ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${FROSTING_ASSETS_DIR}/art/${rel_png})
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --zoom=1.28 --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    VERBATIM)
  list(APPEND _pngs ${png})
endforeach()

set(_copied)
foreach(kind scenes animations effects sounds prefabs)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${FROSTING_CONTENT_DIR}/${kind}/*)
  foreach(f ${_files})
    file(RELATIVE_PATH rel ${FROSTING_CONTENT_DIR} ${f})
    set(out ${FROSTING_ASSETS_DIR}/${rel})
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out}
      DEPENDS ${f}
      VERBATIM)
    list(APPEND _copied ${out})
  endforeach()
endforeach()

foreach(f layers.json)
  if(EXISTS ${FROSTING_CONTENT_DIR}/${f})
    add_custom_command(
      OUTPUT ${FROSTING_ASSETS_DIR}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${FROSTING_CONTENT_DIR}/${f} ${FROSTING_ASSETS_DIR}/${f}
      DEPENDS ${FROSTING_CONTENT_DIR}/${f}
      VERBATIM)
    list(APPEND _copied ${FROSTING_ASSETS_DIR}/${f})
  endif()
endforeach()

# The game's font comes from Debian's fonts-quicksand (SIL Open Font License).
set(FROSTING_FONT /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)
if(NOT EXISTS ${FROSTING_FONT})
  message(FATAL_ERROR "The game's font is missing: install the Debian package fonts-quicksand")
endif()
add_custom_command(
  OUTPUT ${FROSTING_ASSETS_DIR}/fonts/main.ttf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${FROSTING_FONT} ${FROSTING_ASSETS_DIR}/fonts/main.ttf
  DEPENDS ${FROSTING_FONT}
  VERBATIM)
list(APPEND _copied ${FROSTING_ASSETS_DIR}/fonts/main.ttf)

add_custom_target(assets ALL DEPENDS ${_pngs} ${_copied})
