// board.h: the 10 x 10 Board's geometry and its 192 windows of five, free of any GUI.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace board {

constexpr int kSize = 10;
constexpr int kCells = kSize * kSize;
constexpr int kRun = 5;

// Cells are numbered 1..100 in reading order; rows and columns count from 1.
constexpr int rowOf(int cell) { return (cell - 1) / kSize + 1; }
constexpr int columnOf(int cell) { return (cell - 1) % kSize + 1; }
constexpr int cellAt(int row, int column) { return kSize * (row - 1) + column; }

// Where each cell sits in the main window: pitch 40, size 41, so neighbours share a border line.
constexpr int kOrigin = 16;
constexpr int kPitch = 40;
constexpr int kCellExtent = 41;
constexpr int cellLeft(int cell) { return kOrigin + kPitch * (columnOf(cell) - 1); }
constexpr int cellTop(int cell) { return kOrigin + kPitch * (rowOf(cell) - 1); }

using Window = std::array<int, kRun>;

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

constexpr std::size_t countWindows()
{
    std::size_t count = 0;
    for (const Direction &d : kDirections)
        count += static_cast<std::size_t>((d.lastColumn - d.firstColumn + 1) * d.lastRow);
    return count;
}

constexpr std::size_t kWindowCount = countWindows();

constexpr std::array<Window, kWindowCount> makeWindows()
{
    std::array<Window, kWindowCount> windows{};
    std::size_t next = 0;
    for (std::size_t group = 0; group < kDirections.size(); ++group) {
        const Direction &d = kDirections[group];
        // Horizontal windows go row by row; the vertical ones column by column.
        const bool columnMajor = d.rowStep == 1 && d.columnStep == 0;
        const int outerCount = columnMajor ? d.lastColumn - d.firstColumn + 1 : d.lastRow;
        const int innerCount = columnMajor ? d.lastRow : d.lastColumn - d.firstColumn + 1;
        for (int outer = 0; outer < outerCount; ++outer) {
            for (int inner = 0; inner < innerCount; ++inner) {
                const int row = 1 + (columnMajor ? inner : outer);
                const int column = d.firstColumn + (columnMajor ? outer : inner);
                Window &w = windows[next++];
                for (int k = 0; k < kRun; ++k)
                    w[static_cast<std::size_t>(k)] = cellAt(row + k * d.rowStep, column + k * d.columnStep);
            }
        }
    }
    return windows;
}

inline constexpr std::array<Window, kWindowCount> kWindows = makeWindows();

// Windows are numbered from 1 as players and tests speak of them.
constexpr const Window &window(int number) { return kWindows[static_cast<std::size_t>(number - 1)]; }

static_assert(kWindowCount == 192);
static_assert(window(1) == Window{1, 2, 3, 4, 5});
static_assert(window(6) == Window{6, 7, 8, 9, 10});
static_assert(window(7) == Window{11, 12, 13, 14, 15});
static_assert(window(60) == Window{96, 97, 98, 99, 100});
static_assert(window(61) == Window{1, 11, 21, 31, 41});
static_assert(window(66) == Window{51, 61, 71, 81, 91});
static_assert(window(67) == Window{2, 12, 22, 32, 42});
static_assert(window(120) == Window{60, 70, 80, 90, 100});
static_assert(window(121) == Window{1, 12, 23, 34, 45});
static_assert(window(126) == Window{6, 17, 28, 39, 50});
static_assert(window(127) == Window{11, 22, 33, 44, 55});
static_assert(window(156) == Window{56, 67, 78, 89, 100});
static_assert(window(157) == Window{5, 14, 23, 32, 41});
static_assert(window(162) == Window{10, 19, 28, 37, 46});
static_assert(window(163) == Window{15, 24, 33, 42, 51});
static_assert(window(192) == Window{60, 69, 78, 87, 96});

static_assert(cellLeft(55) == 176 && cellTop(55) == 216);
static_assert(cellLeft(100) == 376 && cellTop(100) == 376);
static_assert(cellLeft(11) == 16 && cellTop(11) == 56);

// Scans the windows in order and answers the number of the first one whose five
// cells all satisfy holdsMark. A window is given up at its first cell that does not
// hold the mark, so no more than 960 cells are ever asked about and the Board needs
// no copy: the caller reads its cells as they are.
template <typename HoldsMark>
constexpr std::optional<int> firstCompleteWindow(HoldsMark &&holdsMark)
{
    for (std::size_t i = 0; i < kWindows.size(); ++i) {
        bool complete = true;
        for (int cell : kWindows[i]) {
            if (!holdsMark(cell)) {
                complete = false;
                break;
            }
        }
        if (complete)
            return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

constexpr std::size_t kMaxCellReads = kWindowCount * kRun;

// A cell lies in at most kRun windows per direction.
constexpr std::size_t kMaxWindowsThroughCell = kRun * kDirections.size();

// The windows that hold one cell, as indices into kWindows in scan order.
struct CellWindows {
    std::array<std::uint8_t, kMaxWindowsThroughCell> index{};
    std::size_t count = 0;
};

constexpr std::array<CellWindows, kCells> makeCellWindows()
{
    std::array<CellWindows, kCells> table{};
    for (std::size_t i = 0; i < kWindows.size(); ++i) {
        for (int cell : kWindows[i]) {
            CellWindows &through = table[static_cast<std::size_t>(cell - 1)];
            through.index[through.count++] = static_cast<std::uint8_t>(i);
        }
    }
    return table;
}

inline constexpr std::array<CellWindows, kCells> kCellWindows = makeCellWindows();

constexpr const CellWindows &windowsThrough(int cell) { return kCellWindows[static_cast<std::size_t>(cell - 1)]; }

static_assert(kWindowCount <= 256, "window indices are kept in one byte");
static_assert(windowsThrough(1).count == 3);
static_assert(windowsThrough(10).count == 3);
static_assert(windowsThrough(55).count == kMaxWindowsThroughCell);
static_assert(windowsThrough(5).count == 5 + 1 + 1 + 1);

// Whether a line of five through cell is complete. A five made by the mark just
// placed must pass through that cell, so after every move this answers what the
// full scan would, reading at most 100 cells instead of 960.
template <typename HoldsMark>
constexpr bool completesFive(int cell, HoldsMark &&holdsMark)
{
    const CellWindows &through = windowsThrough(cell);
    for (std::size_t i = 0; i < through.count; ++i) {
        bool complete = true;
        for (int member : kWindows[through.index[i]]) {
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
