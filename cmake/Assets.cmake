# The asset pipeline: content/ -> ${CMAKE_BINARY_DIR}/assets, which the game
# reads. SVG art is rendered to PNG at the game's art scale (sources are
# authored at 100 px per unit) and squeezed (tools/art/render_png.sh); each
# picture is made again only when its SVG changes. Everything else is copied.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PNGQUANT pngquant)
find_program(OPTIPNG optipng)
if(NOT PNGQUANT OR NOT OPTIPNG)
  message(WARNING "pngquant or optipng is missing: the pictures are not squeezed (tools/deps.sh)")
endif()
# One number for the build and the game: engine/platform/ArtScale.h.
file(STRINGS ${CMAKE_SOURCE_DIR}/engine/platform/ArtScale.h _art_scale
     REGEX "kArtPixelsPerUnit = [0-9]+")
string(REGEX REPLACE ".*= ([0-9]+).*" "\\1" FROSTING_ART_PIXELS_PER_UNIT "${_art_scale}")
if(NOT FROSTING_ART_PIXELS_PER_UNIT MATCHES "^[0-9]+$")
  message(FATAL_ERROR "engine/platform/ArtScale.h: no kArtPixelsPerUnit")
endif()
set(FROSTING_RENDER_PNG ${CMAKE_SOURCE_DIR}/tools/art/render_png.sh)
set(FROSTING_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(FROSTING_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)

file(GLOB_RECURSE _svgs CONFIGURE_DEPENDS ${FROSTING_CONTENT_DIR}/art/*.svg)
set(_pngs)
foreach(svg ${_svgs})
  file(RELATIVE_PATH rel ${FROSTING_CONTENT_DIR}/art ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${FROSTING_ASSETS_DIR}/art/${rel_png})
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${FROSTING_RENDER_PNG} ${FROSTING_ART_PIXELS_PER_UNIT} ${svg} ${png}
    DEPENDS ${svg} ${FROSTING_RENDER_PNG} ${CMAKE_SOURCE_DIR}/engine/platform/ArtScale.h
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
