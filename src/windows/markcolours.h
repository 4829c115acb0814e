// markcolours.h: how a mark shows wherever a window shows it: its letter and its colour.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/game.h"

#include <QColor>
#include <QString>

// The letter a cell, the turn indicator and the player lines show for a mark.
inline QString symbolOf(game::Mark mark)
{
    return mark == game::Mark::O ? QStringLiteral("O") : QStringLiteral("X");
}

inline QColor markColour(game::Mark mark)
{
    return mark == game::Mark::O ? QColor(255, 0, 0) : QColor(0, 0, 255);
}
