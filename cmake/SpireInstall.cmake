# Install layout and the Debian package. The game finds its assets at <prefix>/share/spire/assets
# from its own location (games/..), so the installed tree can live under any prefix.
include_guard(GLOBAL)
include(GNUInstallDirs)

# Debian keeps games in /usr/games (and lintian says so of a package in section games).
set(SPIRE_INSTALL_GAMESDIR games)
install(TARGETS spire RUNTIME DESTINATION ${SPIRE_INSTALL_GAMESDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/spire/assets
        PATTERN "icons" EXCLUDE PATTERN "DejaVuSans*.ttf" EXCLUDE)
# The DejaVu faces: links to the system's copies where fonts-dejavu-core has them (the package
# depends on it; a font's fixes reach the game with Debian's updates), else the game's own cut.
set(SPIRE_SYSTEM_FONTS /usr/share/fonts/truetype/dejavu)
foreach(face DejaVuSans DejaVuSans-Bold)
  install(CODE "
    set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/spire/assets/fonts\")
    file(MAKE_DIRECTORY \"\${dir}\")
    file(REMOVE \"\${dir}/${face}.ttf\")
    if(EXISTS \"${SPIRE_SYSTEM_FONTS}/${face}.ttf\")
      # Relative inside /usr (the package), so the link holds wherever the tree is unpacked.
      set(to \"${SPIRE_SYSTEM_FONTS}/${face}.ttf\")
      if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        file(RELATIVE_PATH to \"/usr/${CMAKE_INSTALL_DATADIR}/spire/assets/fonts\" \"\${to}\")
      endif()
      message(STATUS \"Linking: \${dir}/${face}.ttf -> \${to}\")
      file(CREATE_LINK \"\${to}\" \"\${dir}/${face}.ttf\" SYMBOLIC)
    else()
      file(INSTALL \"${PROJECT_SOURCE_DIR}/assets/fonts/${face}.ttf\" DESTINATION \"\${dir}\")
    endif()")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/cmake/packaging/spire.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/spire.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The manual page and the package's changelog, compressed as Debian keeps them (gzip -9n: no
# name or time inside, so the same sources give the same bytes).
find_program(SPIRE_GZIP gzip)
foreach(doc spire.6 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                     COMMAND ${SPIRE_GZIP} -9nc ${PROJECT_SOURCE_DIR}/cmake/packaging/${doc} > ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
                     DEPENDS ${PROJECT_SOURCE_DIR}/cmake/packaging/${doc} VERBATIM)
endforeach()
add_custom_target(spire_package_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/spire.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/spire.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${PROJECT_SOURCE_DIR}/cmake/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spire)
set(CPACK_PACKAGE_VENDOR "spire developers")
set(CPACK_PACKAGE_CONTACT "spire developers <maintainers@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Climb a procedurally generated tower ahead of the rising water")
# The long description under the summary line, in lines of at most 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A single-player 2D platform game. The player runs by itself; two inputs,
left and right, crouch, jump, turn, wall-jump and super-jump up a tower
whose floors are fitted together from hand-made pieces as it is climbed,
while water rises from below. Around the climb: a world-map globe with more
towers and side levels, menus, dialogue, picture books, music and a save
record.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # spire_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # runtime library dependencies read off the binary
# What shlibdeps cannot see: SDL opens the GL and EGL libraries at run time, and the fonts are
# the system's.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
