// boards.h: Boards the tests play out, the clicks that fill them and the full scan for a five; no window needed.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/board.h"
#include "game/game.h"

#include <QList>
#include <QString>

#include <optional>

namespace testing {

// The whole Board scanned the slow way, line by line in board order: the yardstick the
// game's check through one cell is held against. Answers the number of the first line
// whose five cells all satisfy holdsMark. A line is given up at its first cell that does
// not hold the mark, so no more than kMaxCellReads cells are ever asked about.
template <typename HoldsMark>
constexpr std::optional<int> firstCompleteLine(HoldsMark &&holdsMark)
{
    for (std::size_t i = 0; i < lines::kLines.size(); ++i) {
        bool complete = true;
        for (int index : lines::kLines[i]) {
            if (!holdsMark(board::cellOf(index))) {
                complete = false;
                break;
            }
        }
        if (complete)
            return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

constexpr std::size_t kMaxCellReads = lines::kLineCount * lines::kRunLength;

// One won game of a run: who won it, under which name, with how many marks.
struct Win {
    game::Mark mark;
    QString name;
    int marks;
};
using Wins = QList<Win>;

// A full Board, in cell order, on which neither mark has five anywhere.
inline const QString kDrawnBoard = QStringLiteral(
    "OOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXX");

// A full Board where only X has a line, six long (cells 71 to 76); every line of five in
// it holds cell 73, so X's hundredth mark there wins.
inline const QString kLastMarkWinsBoard = QStringLiteral(
    "OOXXOOXOOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXOOOXXOOXXOOXXOOXXOOXXXXXXOOXXOOXXOOXXOOXXOOXXOOXX");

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
