// lines.h: the 10 x 10 Board's cells, its 192 lines of five and the lines through each cell.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace lines {

inline constexpr int kBoardSize = 10;
inline constexpr int kCellCount = kBoardSize * kBoardSize;
inline constexpr int kRunLength = 5;

// Cell index = y * 10 + x, both from 0 and x the column: reading order, as the brain
// protocol counts. Whoever numbers cells otherwise converts at its own edge.
constexpr int cellIndex(int x, int y) { return y * kBoardSize + x; }
constexpr int columnOf(int cell) { return cell % kBoardSize; }
constexpr int rowOf(int cell) { return cell / kBoardSize; }
constexpr bool onBoard(int x, int y) { return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize; }

using Line = std::array<std::int8_t, kRunLength>;

namespace detail {

struct Step {
    int dx;
    int dy;
};
// The lines are listed by direction in this order (across, down, down-right, down-left),
// and within a direction in the reading order of their first cell.
inline constexpr std::array<Step, 4> kSteps{{{1, 0}, {0, 1}, {1, 1}, {-1, 1}}};

constexpr bool fitsFrom(int x, int y, Step s)
{
    return onBoard(x, y) && onBoard(x + s.dx * (kRunLength - 1), y + s.dy * (kRunLength - 1));
}

constexpr int countLines()
{
    int count = 0;
    for (Step s : kSteps)
        for (int cell = 0; cell < kCellCount; ++cell)
            count += fitsFrom(columnOf(cell), rowOf(cell), s) ? 1 : 0;
    return count;
}

} // namespace detail

inline constexpr int kLineCount = detail::countLines();

constexpr std::array<Line, kLineCount> makeLines()
{
    std::array<Line, kLineCount> lines{};
    int next = 0;
    for (detail::Step s : detail::kSteps)
        for (int cell = 0; cell < kCellCount; ++cell) {
            const int x = columnOf(cell);
            const int y = rowOf(cell);
            if (!detail::fitsFrom(x, y, s))
                continue;
            for (int i = 0; i < kRunLength; ++i)
                lines[next][i] = static_cast<std::int8_t>(cellIndex(x + s.dx * i, y + s.dy * i));
            ++next;
        }
    return lines;
}

inline constexpr std::array<Line, kLineCount> kLines = makeLines();

static_assert(kLineCount == 192);
// The first and last line of each direction, and where a row or a column turns over.
static_assert(kLines[0] == Line{0, 1, 2, 3, 4});
static_assert(kLines[5] == Line{5, 6, 7, 8, 9});
static_assert(kLines[6] == Line{10, 11, 12, 13, 14});
static_assert(kLines[59] == Line{95, 96, 97, 98, 99});
static_assert(kLines[60] == Line{0, 10, 20, 30, 40});
static_assert(kLines[69] == Line{9, 19, 29, 39, 49});
static_assert(kLines[70] == Line{10, 20, 30, 40, 50});
static_assert(kLines[119] == Line{59, 69, 79, 89, 99});
static_assert(kLines[120] == Line{0, 11, 22, 33, 44});
static_assert(kLines[125] == Line{5, 16, 27, 38, 49});
static_assert(kLines[126] == Line{10, 21, 32, 43, 54});
static_assert(kLines[155] == Line{55, 66, 77, 88, 99});
static_assert(kLines[156] == Line{4, 13, 22, 31, 40});
static_assert(kLines[161] == Line{9, 18, 27, 36, 45});
static_assert(kLines[162] == Line{14, 23, 32, 41, 50});
static_assert(kLines[191] == Line{59, 68, 77, 86, 95});

// The lines through one cell: at most kRunLength in each of the four directions.
inline constexpr int kMaxLinesPerCell = 4 * kRunLength;

// Indices into kLines, in the order of kLines.
struct CellLines {
    std::array<std::uint8_t, kMaxLinesPerCell> line{};
    int count = 0;
};

constexpr std::array<CellLines, kCellCount> makeCellLines()
{
    std::array<CellLines, kCellCount> table{};
    for (int l = 0; l < kLineCount; ++l)
        for (int cell : kLines[l]) {
            CellLines &entry = table[cell];
            entry.line[entry.count++] = static_cast<std::uint8_t>(l);
        }
    return table;
}

inline constexpr std::array<CellLines, kCellCount> kCellLines = makeCellLines();

static_assert(kLineCount <= 256, "line indices are kept in one byte");
static_assert(kCellLines[cellIndex(0, 0)].count == 3);
static_assert(kCellLines[cellIndex(9, 0)].count == 3);
static_assert(kCellLines[cellIndex(4, 0)].count == 5 + 1 + 1 + 1);
static_assert(kCellLines[cellIndex(4, 4)].count == kMaxLinesPerCell);
static_assert(kCellLines[cellIndex(5, 5)].count == kMaxLinesPerCell);

} // namespace lines
