# Installing as Linux programs are installed, and a .deb made by CPack:
#   <prefix>/bin/tavrel, the menu entry, the icons in the hicolor theme, and the files the
#   program resolves at run time in <prefix>/share/tavrel (icons/, resources/).
include(GNUInstallDirs)
install(TARGETS tavrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/tavrel.desktop.in
               ${PROJECT_BINARY_DIR}/packaging/tavrel.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/tavrel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/icons/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tavrel.png)
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/icons DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrel)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VERSION ${TAVREL_VERSION})
set(CPACK_PACKAGE_VENDOR "Tavrel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Presentation aid: pointer highlight, drawing on the screen, spotlight and magnifier")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tavrel developers <dev@tavrelapp.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries' packages are read from the executable; the web-process sandbox needs
# bubblewrap and xdg-dbus-proxy, and the updater libcurl (loaded at its first transfer),
# which no library link names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "bubblewrap, xdg-dbus-proxy, libcurl4")
include(CPack)
