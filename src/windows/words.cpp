// words.cpp: the words more than one window shows, each stated once.
// SPDX-License-Identifier: MIT
#include "words.h"

#include "game/board.h"

namespace words {

QString cellPlace(int cell)
{
    return QStringLiteral("řádek %1, sloupec %2").arg(board::rowOf(cell)).arg(board::columnOf(cell));
}

QString cellAnnouncement(const QString &who, int cell)
{
    return who + QStringLiteral(": ") + cellPlace(cell);
}

} // namespace words
