# Packaging.cmake: installation layout, desktop integration, Windows resource and the .deb of zenkolky.
# SPDX-License-Identifier: MIT
# Debian policy puts games in games/ under the prefix, not bin/; a packager may still choose.
if(UNIX AND NOT APPLE)
  # A build tree configured before this choice holds GNUInstallDirs' own "bin"; let it go.
  get_property(bindir_doc CACHE CMAKE_INSTALL_BINDIR PROPERTY HELPSTRING)
  if(bindir_doc STREQUAL "User executables (bin)")
    unset(CMAKE_INSTALL_BINDIR CACHE)
  endif()
  set(CMAKE_INSTALL_BINDIR games CACHE PATH "Where the program goes (a game's place in Debian)")
endif()
include(GNUInstallDirs)

# One reverse-DNS name ties the desktop entry, the icons and the AppStream data together.
set(ZENKOLKY_APP_ID "cz.orvsoftware.zenkolky")
# The icon theme's sizes, each drawn for its size (tools/assetgen).
set(ZENKOLKY_ICON_SIZES 16 22 24 32 48 64 128 256)
# The version as the program and its documents give it.
set(ZENKOLKY_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")

if(WIN32)
  enable_language(RC)
  target_sources(zenkolky PRIVATE ${CMAKE_CURRENT_LIST_DIR}/zenkolky.rc)
  # The resource script names the icon without a path; the compiler finds it here.
  target_include_directories(zenkolky PRIVATE
      $<$<COMPILE_LANGUAGE:RC>:${PROJECT_SOURCE_DIR}/assets>
      $<$<COMPILE_LANGUAGE:RC>:$<TARGET_PROPERTY:zenkolky_version,INTERFACE_INCLUDE_DIRECTORIES>>)
  # The read-me of the Windows zip (scripts/package-windows.sh) names the Qt inside and its source.
  set(ZENKOLKY_QT_VERSION "${Qt6_VERSION}")
  set(ZENKOLKY_QT_SOURCE "${Qt6_VERSION}" CACHE STRING "The version of the Qt source package the zip's read-me names")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/README.txt.in ${PROJECT_BINARY_DIR}/packaging/README.txt @ONLY)
endif()

# The computer opponent's console program goes beside the game.
set(ZENKOLKY_PROGRAMS zenkolky pbrain-zenkolky)
install(TARGETS ${ZENKOLKY_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cpack, cmake --install --strip) also drops the compilers' version
# notes, which no one running the game needs. The prefix is the one of the install run.
if(CMAKE_OBJCOPY)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(installed_bindir "${CMAKE_INSTALL_BINDIR}")
  else()
    set(installed_bindir "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
  endif()
  foreach(program IN LISTS ZENKOLKY_PROGRAMS)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
            \"\$ENV{DESTDIR}${installed_bindir}/$<TARGET_FILE_NAME:${program}>\"
            COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endforeach()
endif()

if(UNIX AND NOT APPLE)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZENKOLKY_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size IN LISTS ZENKOLKY_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/zenkolky-theme-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZENKOLKY_APP_ID}.png)
  endforeach()

  # What Debian asks of every package: the licence in its machine-readable copyright
  # format, the changelog and a manual page, both compressed.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" copyright_match "${licence}")
  set(ZENKOLKY_COPYRIGHT "${CMAKE_MATCH_1}")
  string(FIND "${licence}" "Permission is hereby granted" terms_start)
  if(NOT ZENKOLKY_COPYRIGHT OR terms_start LESS 0)
    message(FATAL_ERROR "LICENSE has no copyright line or no licence terms")
  endif()
  string(SUBSTRING "${licence}" ${terms_start} -1 terms)
  string(STRIP "${terms}" terms)
  # In the copyright file the text is indented by one space and an empty line is " .".
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " terms "${terms}")
  set(ZENKOLKY_LICENCE_TERMS " ${terms}")

  # Where software centres send players and fetch the screenshots; the pictures in docs/
  # are published under the screenshot address with their file names.
  set(ZENKOLKY_BUG_ADDRESS "${ZENKOLKY_WEB_ADDRESS}/bugs" CACHE STRING
      "Where players report bugs (AppStream)")
  set(ZENKOLKY_CONTACT_ADDRESS "${ZENKOLKY_WEB_ADDRESS}/contact" CACHE STRING
      "The maker's contact page (AppStream)")
  set(ZENKOLKY_SCREENSHOT_ADDRESS "${ZENKOLKY_WEB_ADDRESS}/screenshots" CACHE STRING
      "The web folder that holds docs/screenshot*.png (AppStream)")
  # The addresses are free-form settings and land inside XML.
  foreach(setting WEB_ADDRESS BUG_ADDRESS CONTACT_ADDRESS SCREENSHOT_ADDRESS EMAIL_ADDRESS)
    string(REPLACE "&" "&amp;" escaped "${ZENKOLKY_${setting}}")
    string(REPLACE "<" "&lt;" escaped "${escaped}")
    string(REPLACE ">" "&gt;" escaped "${escaped}")
    set(ZENKOLKY_${setting}_XML "${escaped}")
  endforeach()
  # A screenshot's size as its PNG header gives it, so the data never disagrees with the picture.
  foreach(shot GAME:screenshot HIGH_SCORES:screenshot-high-scores)
    string(REPLACE ":" ";" shot "${shot}")
    list(GET shot 0 key)
    list(GET shot 1 file)
    set(file ${PROJECT_SOURCE_DIR}/docs/${file}.png)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} png_size OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${png_size}" 0 8 width)
    string(SUBSTRING "${png_size}" 8 8 height)
    math(EXPR ZENKOLKY_${key}_SHOT_WIDTH "0x${width}")
    math(EXPR ZENKOLKY_${key}_SHOT_HEIGHT "0x${height}")
  endforeach()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${ZENKOLKY_APP_ID}.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/packaging/${ZENKOLKY_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${ZENKOLKY_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  set(ZENKOLKY_FULL_BINDIR "${CMAKE_INSTALL_FULL_BINDIR}")
  set(ZENKOLKY_FULL_DATADIR "${CMAKE_INSTALL_FULL_DATADIR}")
  set(docs ${PROJECT_BINARY_DIR}/packaging)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${docs}/copyright @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${docs}/changelog @ONLY)
  set(manual_pages zenkolky.6 pbrain-zenkolky.6)
  foreach(page IN LISTS manual_pages)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${page}.in ${docs}/${page} @ONLY)
  endforeach()

  # -n leaves out the name and time stamp, so the same text always gives the same bytes.
  find_program(GZIP_PROGRAM gzip REQUIRED)
  foreach(text changelog ${manual_pages})
    add_custom_command(OUTPUT ${docs}/${text}.gz
        COMMAND ${GZIP_PROGRAM} -9 -n -k -f ${docs}/${text}
        DEPENDS ${docs}/${text}
        VERBATIM)
  endforeach()
  add_custom_target(zenkolky_docs ALL DEPENDS ${docs}/changelog.gz ${docs}/zenkolky.6.gz ${docs}/pbrain-zenkolky.6.gz)

  set(docdir ${CMAKE_INSTALL_DATADIR}/doc/zenkolky)
  install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION ${docdir})
  install(FILES ${docs}/zenkolky.6.gz ${docs}/pbrain-zenkolky.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/zenkolky.lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zenkolky)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zenkolky)
set(CPACK_PACKAGE_VENDOR "Orv Software CZ")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "five in a row for two players, or one against the computer")
set(CPACK_PACKAGE_DESCRIPTION [[
Zenkolky is five in a row (gomoku) for two people sharing one computer,
or for one against the computer at one of three strengths:
a 10 x 10 board, O against X, and the first unbroken line of five wins.
For the whole run it keeps the fewest marks each symbol has won with.
The interface is in Czech. pbrain-zenkolky is its computer opponent as a
console program for five-in-a-row managers (the brain protocol).]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orv Software CZ <${ZENKOLKY_EMAIL_ADDRESS}>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZENKOLKY_WEB_ADDRESS}")
# The libraries come from dpkg-shlibdeps; the fonts are loaded by name at run time, so no
# linker dependency would name them. The scale is lowered for a small screen through Qt's
# private API, which holds only for the Qt the game was built with: Debian's symbols file
# of Qt Gui makes dpkg-shlibdeps add qt6-base-abi (= that version) for it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
include(CPack)
