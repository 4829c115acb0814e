// board.h: the 10 x 10 Board's cells and its 192 lines of five, where every five is looked for.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace board {

constexpr int kSize = 10;
constexpr int kCells = kSize * kSize;
constexpr int kRun = 5;

// Cells are numbered 1..100 in reading order; rows and columns count from 1.
constexpr int rowOf(int cell) { return (cell - 1) / kSize + 1; }
constexpr int columnOf(int cell) { return (cell - 1) % kSize + 1; }
constexpr int cellAt(int row, int column) { return kSize * (row - 1) + column; }

using Line = std::array<int, kRun>;

struct Direction {
    int rowStep;
    int columnStep;
    int firstColumn;
    int lastColumn;
    int lastRow;
};

// The scan order matters only for how soon a win is found, never for the verdict,
// but it is kept fixed so that the number of cells read is reproducible.
constexpr std::array<Direction, 4> kDirections{{
    {0, 1, 1, kSize - kRun + 1, kSize},          // horizontal
    {1, 0, 1, kSize, kSize - kRun + 1},          // vertical
    {1, 1, 1, kSize - kRun + 1, kSize - kRun + 1},  // down-right
    {1, -1, kRun, kSize, kSize - kRun + 1},      // down-left
}};

constexpr std::size_t countLines()
{
    std::size_t count = 0;
    for (const Direction &d : kDirections)
        count += static_cast<std::size_t>((d.lastColumn - d.firstColumn + 1) * d.lastRow);
    return count;
}

constexpr std::size_t kLineCount = countLines();

constexpr std::array<Line, kLineCount> makeLines()
{
    std::array<Line, kLineCount> lines{};
    std::size_t next = 0;
    for (std::size_t group = 0; group < kDirections.size(); ++group) {
        const Direction &d = kDirections[group];
        // Horizontal lines go row by row; the vertical ones column by column.
        const bool columnMajor = d.rowStep == 1 && d.columnStep == 0;
        const int outerCount = columnMajor ? d.lastColumn - d.firstColumn + 1 : d.lastRow;
        const int innerCount = columnMajor ? d.lastRow : d.lastColumn - d.firstColumn + 1;
        for (int outer = 0; outer < outerCount; ++outer) {
            for (int inner = 0; inner < innerCount; ++inner) {
                const int row = 1 + (columnMajor ? inner : outer);
                const int column = d.firstColumn + (columnMajor ? outer : inner);
                Line &line = lines[next++];
                for (int k = 0; k < kRun; ++k)
                    line[static_cast<std::size_t>(k)] = cellAt(row + k * d.rowStep, column + k * d.columnStep);
            }
        }
    }
    return lines;
}

inline constexpr std::array<Line, kLineCount> kLines = makeLines();

// Lines are numbered from 1 as players and tests speak of them.
constexpr const Line &line(int number) { return kLines[static_cast<std::size_t>(number - 1)]; }

static_assert(kLineCount == 192);
static_assert(line(1) == Line{1, 2, 3, 4, 5});
static_assert(line(6) == Line{6, 7, 8, 9, 10});
static_assert(line(7) == Line{11, 12, 13, 14, 15});
static_assert(line(60) == Line{96, 97, 98, 99, 100});
static_assert(line(61) == Line{1, 11, 21, 31, 41});
static_assert(line(66) == Line{51, 61, 71, 81, 91});
static_assert(line(67) == Line{2, 12, 22, 32, 42});
static_assert(line(120) == Line{60, 70, 80, 90, 100});
static_assert(line(121) == Line{1, 12, 23, 34, 45});
static_assert(line(126) == Line{6, 17, 28, 39, 50});
static_assert(line(127) == Line{11, 22, 33, 44, 55});
static_assert(line(156) == Line{56, 67, 78, 89, 100});
static_assert(line(157) == Line{5, 14, 23, 32, 41});
static_assert(line(162) == Line{10, 19, 28, 37, 46});
static_assert(line(163) == Line{15, 24, 33, 42, 51});
static_assert(line(192) == Line{60, 69, 78, 87, 96});

// A cell lies in at most kRun lines per direction.
constexpr std::size_t kMaxLinesThroughCell = kRun * kDirections.size();

// The lines that hold one cell, as indices into kLines in scan order.
struct CellLines {
    std::array<std::uint8_t, kMaxLinesThroughCell> index{};
    std::size_t count = 0;
};

constexpr std::array<CellLines, kCells> makeCellLines()
{
    std::array<CellLines, kCells> table{};
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        for (int cell : kLines[i]) {
            CellLines &through = table[static_cast<std::size_t>(cell - 1)];
            through.index[through.count++] = static_cast<std::uint8_t>(i);
        }
    }
    return table;
}

inline constexpr std::array<CellLines, kCells> kCellLines = makeCellLines();

constexpr const CellLines &linesThrough(int cell) { return kCellLines[static_cast<std::size_t>(cell - 1)]; }

static_assert(kLineCount <= 256, "line indices are kept in one byte");
static_assert(linesThrough(1).count == 3);
static_assert(linesThrough(10).count == 3);
static_assert(linesThrough(55).count == kMaxLinesThroughCell);
static_assert(linesThrough(5).count == 5 + 1 + 1 + 1);

// Whether a line of five through cell is complete. A five made by the mark just
// placed must pass through that cell, so after every move this answers what the
// full scan would, reading at most 100 cells instead of 960.
template <typename HoldsMark>
constexpr bool completesFive(int cell, HoldsMark &&holdsMark)
{
    const CellLines &through = linesThrough(cell);
    for (std::size_t i = 0; i < through.count; ++i) {
        bool complete = true;
        for (int member : kLines[through.index[i]]) {
            if (!holdsMark(member)) {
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
