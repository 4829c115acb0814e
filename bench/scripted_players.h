// scripted_players.h: players that stand for people in the benchmarks, each a rule of thumb, never a search.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/engine.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>
#include <vector>

namespace scripted {

using engine::Mark;
using Cells = std::array<Mark, engine::kCellCount>;

inline Mark other(Mark mark)
{
    return mark == Mark::O ? Mark::X : Mark::O;
}

inline bool hasFive(const Cells &cells, Mark mark)
{
    return std::any_of(engine::kLines.begin(), engine::kLines.end(), [&](const engine::Line &line) {
        return std::all_of(line.begin(), line.end(), [&](int cell) { return cells[cell] == mark; });
    });
}

// A random free cell of the 4 x 4 middle of the Board, -1 when it is full.
inline int nearCentre(const Cells &cells, std::mt19937_64 &random)
{
    std::vector<int> free;
    for (int y = 3; y <= 6; ++y)
        for (int x = 3; x <= 6; ++x)
            if (cells[engine::cellIndex(x, y)] == Mark::Empty)
                free.push_back(engine::cellIndex(x, y));
    return free.empty() ? -1 : free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(random)];
}

// Whether a mark on the empty cell would stand in an unbroken four with both ends free.
inline bool makesOpenFour(const Cells &cells, int cell, Mark mark)
{
    const int x = engine::columnOf(cell);
    const int y = engine::rowOf(cell);
    const auto at = [&](int cx, int cy) {
        return cx >= 0 && cx < engine::kBoardSize && cy >= 0 && cy < engine::kBoardSize
                   ? cells[engine::cellIndex(cx, cy)]
                   : other(mark); // off the Board counts as a blocked end
    };
    for (const auto &[dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
        int back = 1;
        while (at(x - back * dx, y - back * dy) == mark)
            ++back;
        int ahead = 1;
        while (at(x + ahead * dx, y + ahead * dy) == mark)
            ++ahead;
        if (back + ahead - 1 == 4 && at(x - back * dx, y - back * dy) == Mark::Empty
            && at(x + ahead * dx, y + ahead * dy) == Mark::Empty)
            return true;
    }
    return false;
}

enum class Defence { FivesOnly, OpenThreesToo };

// The casual player: five if it can, the block of a five the other side could make next,
// with OpenThreesToo also the cell where the other side would make an open four; else the
// cell that lengthens its own longest live line most. It never looks further.
inline int casualMove(const Cells &cells, Mark me, Defence defence, std::mt19937_64 &random)
{
    const auto completes = [&cells](int cell, Mark mark) {
        for (int l = 0; l < engine::kCellLines[cell].count; ++l) {
            const engine::Line &line = engine::kLines[engine::kCellLines[cell].line[l]];
            if (std::count_if(line.begin(), line.end(), [&](int c) { return cells[c] == mark; }) == 4)
                return true;
        }
        return false;
    };
    std::vector<int> free;
    for (int cell = 0; cell < engine::kCellCount; ++cell)
        if (cells[cell] == Mark::Empty)
            free.push_back(cell);
    std::shuffle(free.begin(), free.end(), random);
    for (Mark mark : {me, other(me)})
        for (int cell : free)
            if (completes(cell, mark))
                return cell;
    if (defence == Defence::OpenThreesToo)
        for (int cell : free)
            if (makesOpenFour(cells, cell, other(me)))
                return cell;
    int best = -1;
    int bestLength = -1;
    for (int cell : free) {
        int length = 0;
        for (int l = 0; l < engine::kCellLines[cell].count; ++l) {
            const engine::Line &line = engine::kLines[engine::kCellLines[cell].line[l]];
            if (std::any_of(line.begin(), line.end(), [&](int c) { return cells[c] == other(me); }))
                continue;
            length = std::max<int>(length, static_cast<int>(std::count_if(line.begin(), line.end(),
                                                                           [&](int c) { return cells[c] == me; })));
        }
        if (length > bestLength) {
            best = cell;
            bestLength = length;
        }
    }
    // No live line of its own: somewhere in the middle, as people start.
    const int middle = bestLength == 0 ? nearCentre(cells, random) : -1;
    return middle >= 0 ? middle : best;
}

} // namespace scripted
