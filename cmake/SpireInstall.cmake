# Install layout and the Debian package. The game finds its assets at <prefix>/share/spire/assets
# from its own location (bin/..), so the installed tree can live under any prefix.
include_guard(GLOBAL)
include(GNUInstallDirs)

install(TARGETS spire RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/spire/assets
        PATTERN "icons" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/packaging/spire.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/spire.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spire)
set(CPACK_PACKAGE_VENDOR "spire developers")
set(CPACK_PACKAGE_CONTACT "spire developers <maintainers@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Climb a procedurally generated tower ahead of the rising water")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # spire_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # runtime library dependencies read off the binary
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
