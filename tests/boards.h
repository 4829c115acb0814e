// boards.h: Boards the tests play out, and the clicks that fill them; no window needed.
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

namespace testing {

// A full Board, in cell order, on which neither mark has five anywhere.
inline const QString kDrawnBoard = QStringLiteral(
    "OOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXX");

// The clicks that fill a Board as drawn ("O", "X" per cell), O and X taking turns
// from O; X's last mark goes into lastX when it is given.
inline QList<int> fillClicks(const QString &board, int lastX = 0)
{
    QList<int> o;
    QList<int> x;
    for (int n = 1; n <= 100; ++n) {
        if (n != lastX)
            (board.at(n - 1) == u'O' ? o : x).append(n);
    }
    if (lastX)
        x.append(lastX);
    QList<int> clicks;
    for (qsizetype i = 0; i < o.size() && i < x.size(); ++i)
        clicks << o.at(i) << x.at(i);
    return clicks;
}

} // namespace testing
