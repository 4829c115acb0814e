// board.h: the Board as the windows number it, and the check for a five through the cell just played.
// SPDX-License-Identifier: MIT
#pragma once

#include "lines/lines.h"

namespace board {

constexpr int kSize = lines::kBoardSize;
constexpr int kCells = lines::kCellCount;

// The windows number cells 1..100 in reading order, rows and columns from 1; the shared
// index of the same cell is one less.
constexpr int indexOf(int cell) { return cell - 1; }
constexpr int cellOf(int index) { return index + 1; }
constexpr int rowOf(int cell) { return lines::rowOf(indexOf(cell)) + 1; }
constexpr int columnOf(int cell) { return lines::columnOf(indexOf(cell)) + 1; }
constexpr int cellAt(int row, int column) { return cellOf(lines::cellIndex(column - 1, row - 1)); }

static_assert(cellAt(1, 1) == 1 && cellAt(1, 10) == 10 && cellAt(2, 1) == 11 && cellAt(10, 10) == kCells);
static_assert(rowOf(55) == 6 && columnOf(55) == 5);

constexpr const lines::CellLines &linesThrough(int cell) { return lines::kCellLines[indexOf(cell)]; }

// Whether a line of five through cell is complete; holdsMark is asked about cells by
// their number. A five made by the mark just placed must pass through that cell, so
// after every move this answers what the full scan would, reading at most 100 cells
// instead of 960.
template <typename HoldsMark>
constexpr bool completesFive(int cell, HoldsMark &&holdsMark)
{
    const lines::CellLines &through = linesThrough(cell);
    for (int i = 0; i < through.count; ++i) {
        bool complete = true;
        for (int member : lines::kLines[through.line[i]]) {
            if (!holdsMark(cellOf(member))) {
                complete = false;
                break;
            }
        }
        if (complete)
            return true;
    }
    return false;
}

} // namespace board
