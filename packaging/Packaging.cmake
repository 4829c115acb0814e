# Packaging.cmake: installation layout, desktop integration, Windows resource and the .deb of zenkolky.
# SPDX-License-Identifier: MIT
include(GNUInstallDirs)

# One reverse-DNS name ties the desktop entry, the icons and the AppStream data together.
set(ZENKOLKY_APP_ID "cz.orvsoftware.Zenkolky")
set(ZENKOLKY_ICON_SIZES 32 64 128)

if(WIN32)
  enable_language(RC)
  target_sources(zenkolky PRIVATE ${CMAKE_CURRENT_LIST_DIR}/zenkolky.rc)
  # The resource script names the icon without a path; the compiler finds it here.
  target_include_directories(zenkolky PRIVATE
      $<$<COMPILE_LANGUAGE:RC>:${PROJECT_SOURCE_DIR}/assets>)
endif()

install(TARGETS zenkolky RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZENKOLKY_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size IN LISTS ZENKOLKY_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/zenkolky-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZENKOLKY_APP_ID}.png)
  endforeach()

  # The web address is a free-form setting and lands inside XML.
  string(REPLACE "&" "&amp;" ZENKOLKY_WEB_ADDRESS_XML "${ZENKOLKY_WEB_ADDRESS}")
  string(REPLACE "<" "&lt;" ZENKOLKY_WEB_ADDRESS_XML "${ZENKOLKY_WEB_ADDRESS_XML}")
  string(REPLACE ">" "&gt;" ZENKOLKY_WEB_ADDRESS_XML "${ZENKOLKY_WEB_ADDRESS_XML}")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${ZENKOLKY_APP_ID}.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/packaging/${ZENKOLKY_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${ZENKOLKY_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zenkolky)
set(CPACK_PACKAGE_VENDOR "Orv Software CZ")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "five in a row for two players on one computer")
set(CPACK_PACKAGE_DESCRIPTION [[
Zenkolky is five in a row (gomoku) for two people sharing one computer:
a 10 x 10 board, O against X, and the first unbroken line of five wins.
For the whole run it keeps the fewest marks each symbol has won with.
The interface is in Czech.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orv Software CZ <${ZENKOLKY_EMAIL_ADDRESS}>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZENKOLKY_WEB_ADDRESS}")
# The libraries come from dpkg-shlibdeps; the fonts are loaded by name at run time, so no
# linker dependency would name them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
include(CPack)
