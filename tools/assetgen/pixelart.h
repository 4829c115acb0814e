// Pixel-art drawing of the About icon and the program icon.
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace zenkolky::assets {

// 32 x 32, indexed, transparent ground.
QImage drawAboutIcon();

// 32 x 32, indexed with the 16-colour palette the .ico file uses.
QImage drawProgramIcon();

// 48 x 48, the same picture drawn for that size, with the same palette.
QImage drawProgramIcon48();

// The icon theme's picture at one of kThemeIconSizes, in ARGB.
QImage drawThemeIcon(int size);

// Nearest-neighbour enlargement of an indexed image, keeping its palette.
QImage scaleUpIndexed(const QImage &image, int factor);

} // namespace zenkolky::assets
