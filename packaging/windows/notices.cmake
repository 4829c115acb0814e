# notices.cmake: gathers the licences of the libraries that Qt builds into the Windows game, from Qt's own attribution files.
# SPDX-License-Identifier: MIT
# Usage: cmake -DQT_SOURCE=qtbase-source -DOUTPUT=THIRD-PARTY-LICENSES.txt
#              [-DFONTS_COPYRIGHT=/usr/share/doc/fonts-liberation2/copyright] -P notices.cmake
# The folders are those whose code the static Core, Gui and Widgets of the game hold on Windows;
# each attribution names the library, its copyright and its licence files beside it. The game
# also carries Liberation Sans, whose Debian copyright file FONTS_COPYRIGHT names.
if(NOT QT_SOURCE OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DQT_SOURCE=DIR -DOUTPUT=FILE -P notices.cmake")
endif()
set(folders
    3rdparty/blake2 3rdparty/double-conversion 3rdparty/easing 3rdparty/freetype
    3rdparty/harfbuzz-ng 3rdparty/icc 3rdparty/libjpeg 3rdparty/libpng 3rdparty/md4
    3rdparty/md4c 3rdparty/md5 3rdparty/pcre2 3rdparty/rfc6234 3rdparty/sha1 3rdparty/sha3
    3rdparty/tinycbor 3rdparty/zlib corelib/text corelib/tools gui/painting gui/text)
set(rule "================================================================================")

set(text "The libraries and data that Qt builds into zenkolky.exe, with their licences.\n")
foreach(folder IN LISTS folders)
  set(dir ${QT_SOURCE}/src/${folder})
  file(READ ${dir}/qt_attribution.json json)
  string(JSON kind TYPE "${json}")
  if(kind STREQUAL "OBJECT")
    set(json "[${json}]")
  endif()
  string(JSON count LENGTH "${json}")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    set(fields)
    foreach(key Name Version Homepage QtUsage License Copyright)
      string(JSON value ERROR_VARIABLE missing GET "${json}" ${i} ${key})
      if(missing)
        set(value "")
      endif()
      set(${key} "${value}")
    endforeach()
    string(APPEND text "\n${rule}\n${Name} ${Version}\n")
    foreach(line "Homepage:Homepage" "In Qt:QtUsage" "Licence:License" "Copyright:Copyright")
      string(REPLACE ":" ";" line "${line}")
      list(GET line 0 label)
      list(GET line 1 key)
      if(NOT "${${key}}" STREQUAL "")
        string(APPEND text "${label}: ${${key}}\n")
      endif()
    endforeach()
    # One licence file, or a list of them.
    set(files)
    foreach(key LicenseFile LicenseFiles)
      string(JSON value ERROR_VARIABLE missing GET "${json}" ${i} ${key})
      if(missing)
        continue()
      endif()
      string(JSON value_kind TYPE "${json}" ${i} ${key})
      if(value_kind STREQUAL "ARRAY")
        string(JSON n LENGTH "${json}" ${i} ${key})
        math(EXPR n "${n} - 1")
        foreach(j RANGE ${n})
          string(JSON file GET "${json}" ${i} ${key} ${j})
          list(APPEND files ${file})
        endforeach()
      else()
        list(APPEND files ${value})
      endif()
    endforeach()
    foreach(file IN LISTS files)
      file(READ ${dir}/${file} licence)
      string(APPEND text "\n${licence}\n")
    endforeach()
  endforeach()
endforeach()
if(FONTS_COPYRIGHT)
  file(READ ${FONTS_COPYRIGHT} licence)
  string(APPEND text "\n${rule}\nLiberation Sans (Regular and Bold), from Debian's fonts-liberation2\n"
         "In zenkolky.exe: the face its windows draw the texts of \"MS Sans Serif\" with\n"
         "Licence: SIL Open Font License 1.1\n\n${licence}\n")
endif()
file(WRITE ${OUTPUT} "${text}")
