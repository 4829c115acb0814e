# install_destdir.cmake: installs the build into a fresh staging directory and checks it holds exactly the expected files.
# SPDX-License-Identifier: MIT
# Inputs: BUILD_DIR, DESTDIR.
set(expected
    usr/games/pbrain-zenkolky
    usr/games/zenkolky
    usr/share/applications/cz.orvsoftware.zenkolky.desktop
    usr/share/doc/zenkolky/changelog.gz
    usr/share/doc/zenkolky/copyright
    usr/share/icons/hicolor/16x16/apps/cz.orvsoftware.zenkolky.png
    usr/share/icons/hicolor/22x22/apps/cz.orvsoftware.zenkolky.png
    usr/share/icons/hicolor/24x24/apps/cz.orvsoftware.zenkolky.png
    usr/share/icons/hicolor/32x32/apps/cz.orvsoftware.zenkolky.png
    usr/share/icons/hicolor/48x48/apps/cz.orvsoftware.zenkolky.png
    usr/share/icons/hicolor/64x64/apps/cz.orvsoftware.zenkolky.png
    usr/share/icons/hicolor/128x128/apps/cz.orvsoftware.zenkolky.png
    usr/share/icons/hicolor/256x256/apps/cz.orvsoftware.zenkolky.png
    usr/share/lintian/overrides/zenkolky
    usr/share/man/man6/pbrain-zenkolky.6.gz
    usr/share/man/man6/zenkolky.6.gz
    usr/share/metainfo/cz.orvsoftware.zenkolky.metainfo.xml)

file(REMOVE_RECURSE ${DESTDIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with ${result}")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${DESTDIR} ${DESTDIR}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  set(missing ${expected})
  if(installed)
    list(REMOVE_ITEM missing ${installed})
  endif()
  set(unexpected ${installed})
  list(REMOVE_ITEM unexpected ${expected})
  message(FATAL_ERROR "installed files differ\n  missing: ${missing}\n  unexpected: ${unexpected}")
endif()
message("installed:\n  ${installed}")
