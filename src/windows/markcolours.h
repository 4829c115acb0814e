// markcolours.h: the colour each mark is drawn in, wherever a window shows it.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/game.h"

#include <QColor>

inline QColor markColour(game::Mark mark)
{
    return mark == game::Mark::O ? QColor(255, 0, 0) : QColor(0, 0, 255);
}
