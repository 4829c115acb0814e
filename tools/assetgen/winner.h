// Vector drawing of the Winner picture: a grinning baby.
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace zenkolky::assets {

// kWinnerWidth x kWinnerHeight, opaque RGB.
QImage drawWinner();

} // namespace zenkolky::assets
