# Installing the game the way Linux programs go: the executable in bin/, its
# assets in share/frosting/ (found relative to the executable), a desktop
# entry with the icon in the usual sizes, and AppStream metadata. CPack turns
# the same layout into a Debian package (tools/package.sh).
include(GNUInstallDirs)

# Debian puts games in /usr/games (tools/package.sh asks for that); a plain
# install puts the executable in bin/.
set(FROSTING_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the executable is installed")
install(TARGETS frosting RUNTIME DESTINATION ${FROSTING_INSTALL_BINDIR})
install(DIRECTORY ${FROSTING_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/frosting
        PATTERN fonts EXCLUDE)
# The font stays Debian's own (fonts-quicksand): the installed game links to
# it instead of carrying a second copy.
install(CODE "
  set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/frosting/fonts\")
  file(MAKE_DIRECTORY \"\${fonts}\")
  set(target ${FROSTING_FONT})
  if(\"\${CMAKE_INSTALL_PREFIX}\" STREQUAL \"/usr\")
    file(RELATIVE_PATH target \"/usr/${CMAKE_INSTALL_DATADIR}/frosting/fonts\" ${FROSTING_FONT})
  endif()
  file(CREATE_LINK \"\${target}\" \"\${fonts}/main.ttf\" SYMBOLIC)
")

# The icon, rendered from its SVG at the sizes desktops ask for.
set(FROSTING_ICON_SVG ${CMAKE_SOURCE_DIR}/content/icon/frosting.svg)
set(_icons)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/frosting.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png --output=${png} ${FROSTING_ICON_SVG}
    DEPENDS ${FROSTING_ICON_SVG}
    VERBATIM)
  list(APPEND _icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${FROSTING_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_custom_target(icons ALL DEPENDS ${_icons})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/frosting.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/io.frosting.Frosting.metainfo.xml
               ${CMAKE_BINARY_DIR}/io.frosting.Frosting.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/io.frosting.Frosting.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
file(GLOB _screenshots ${CMAKE_SOURCE_DIR}/packaging/screenshots/*.png)
install(FILES ${_screenshots} DESTINATION ${CMAKE_INSTALL_DATADIR}/frosting/screenshots)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/frosting)

# Debian wants the changelog and the manual page compressed.
set(_compressed)
foreach(pair "changelog;changelog.gz" "frosting.6;frosting.6.gz")
  list(GET pair 0 src)
  list(GET pair 1 gz)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${gz}
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/${src} > ${CMAKE_BINARY_DIR}/${gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${src})
  list(APPEND _compressed ${CMAKE_BINARY_DIR}/${gz})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${_compressed})
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/frosting)
install(FILES ${CMAKE_BINARY_DIR}/frosting.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package. Its library dependencies are read off the binary by
# dpkg-shlibdeps, so they are exactly Debian's SDL2, SDL2_image, SDL2_mixer,
# SDL2_ttf, libpng and Box2D packages (and what those need).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME frosting)
set(CPACK_PACKAGE_VENDOR "Frosting developers")
set(CPACK_PACKAGE_CONTACT "Frosting developers <developers@frosting.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "kitchen game for small children: bake a doll cake")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A child dresses a chef, shops in a market, pays at the cashier, picks a\n cake flavour, mixes, pours, bakes, shapes and decorates a doll cake,\n plays a slingshot game and eats the cake. Nothing needs reading:\n pointing hands, arrows and glows show what to do next.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
