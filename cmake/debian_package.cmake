# `make package`: a Debian package of the application built in this tree, with CPack.
# Runtime dependencies come from dpkg-shlibdeps; the rest are what the program loads at run
# time without linking it (the X11 platform plugin, the Inter font).
include(GNUInstallDirs)
# The package needs the program only, not the tests and tools that `all` builds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(korindala_linux_dir ${PROJECT_SOURCE_DIR}/tools/linux)

install(TARGETS korindala RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${korindala_linux_dir}/mg.korindala.app.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${korindala_linux_dir}/mg.korindala.app.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/ui/resources/emblem.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME mg.korindala.app.svg)
install(FILES ${korindala_linux_dir}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korindala)

# A native package carries changelog.gz, compressed reproducibly.
set(korindala_changelog ${CMAKE_BINARY_DIR}/package/changelog)
file(WRITE ${korindala_changelog}
  "korindala (${PROJECT_VERSION}) stable; urgency=medium\n\n"
  "  * Version ${PROJECT_VERSION}.\n\n"
  " -- Korindala <korindala@korindala.mg>  Wed, 16 Dec 2026 00:00:00 +0000\n")
add_custom_command(OUTPUT ${korindala_changelog}.gz
  COMMAND gzip -9nkf ${korindala_changelog} DEPENDS ${korindala_changelog} VERBATIM)
add_custom_target(korindala_changelog ALL DEPENDS ${korindala_changelog}.gz)
install(FILES ${korindala_changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korindala)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korindala)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "registre de population et papiers d’un fokontany")
set(CPACK_PACKAGE_DESCRIPTION
  "Korindala tient, sans connexion, le registre de population d’un fokontany\n(ménages, habitants, mouvements), délivre ses certificats numérotés en PDF,\ntient son livre de caisse et sauvegarde sa base SQLite.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Korindala <korindala@korindala.mg>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-inter")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
