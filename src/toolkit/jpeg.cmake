# jpeg.cmake: adds the libjpeg decoder and the JPEG image control to the game's library.
# SPDX-License-Identifier: MIT
target_sources(zenkolky_lib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/jpegimage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jpegimage.h)
target_link_libraries(zenkolky_lib PUBLIC JPEG::JPEG)
