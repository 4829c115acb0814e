// words.h: the words, colours and version line more than one window shows, each stated here once.
// SPDX-License-Identifier: MIT
#pragma once

#include "version/version.h"

#include <QColor>
#include <QString>

namespace words {

// The computer's name: its choice in the opponent window, its name field, its player line
// and its records.
inline QString computer() { return QStringLiteral("Počítač"); }
// The About window's caption and the menu item that opens it.
inline QString about() { return QStringLiteral("About ..."); }
// Where a cell stands, as a reader hears it: "řádek 3, sloupec 7".
QString cellPlace(int cell);
// What a reader hears of a move or a hint at a cell: "Počítač: řádek 3, sloupec 7".
QString cellAnnouncement(const QString &who, int cell);
// The main window's caption, with the version the build was configured with.
inline QString mainWindowTitle()
{
    return QStringLiteral("Orv Software CZ  Zenkolky ver. ") + QLatin1String(version::kVersion);
}

// The web link at rest and under the mouse, and the green of the licence words.
inline const QColor kLinkRest{0, 0, 0};
inline const QColor kLinkHover{0, 0, 255};
inline const QColor kGreen{0, 128, 0};

} // namespace words
