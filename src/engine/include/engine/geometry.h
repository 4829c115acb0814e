// geometry.h: the engine's 0-based view of the 10 x 10 Board: cells, the 192 lines of five and their neighbourhoods.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace engine {

inline constexpr int kBoardSize = 10;
inline constexpr int kCellCount = kBoardSize * kBoardSize;
inline constexpr int kRunLength = 5;

// Cell index = y * 10 + x, x the column, as the brain protocol counts.
constexpr int cellIndex(int x, int y) { return y * kBoardSize + x; }
constexpr int columnOf(int cell) { return cell % kBoardSize; }
constexpr int rowOf(int cell) { return cell / kBoardSize; }

using Line = std::array<std::int8_t, kRunLength>;

namespace detail {

struct Step {
    int dx;
    int dy;
};
inline constexpr std::array<Step, 4> kSteps{{{1, 0}, {0, 1}, {1, 1}, {-1, 1}}};

constexpr bool onBoard(int x, int y) { return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize; }

constexpr int countLines()
{
    int count = 0;
    for (Step s : kSteps)
        for (int y = 0; y < kBoardSize; ++y)
            for (int x = 0; x < kBoardSize; ++x)
                if (onBoard(x + s.dx * (kRunLength - 1), y + s.dy * (kRunLength - 1)))
                    ++count;
    return count;
}

} // namespace detail

inline constexpr int kLineCount = detail::countLines();
static_assert(kLineCount == 192);

constexpr std::array<Line, kLineCount> makeLines()
{
    std::array<Line, kLineCount> lines{};
    int next = 0;
    for (detail::Step s : detail::kSteps)
        for (int y = 0; y < kBoardSize; ++y)
            for (int x = 0; x < kBoardSize; ++x) {
                if (!detail::onBoard(x + s.dx * (kRunLength - 1), y + s.dy * (kRunLength - 1)))
                    continue;
                for (int i = 0; i < kRunLength; ++i)
                    lines[next][i] = static_cast<std::int8_t>(cellIndex(x + s.dx * i, y + s.dy * i));
                ++next;
            }
    return lines;
}

inline constexpr std::array<Line, kLineCount> kLines = makeLines();

// The lines through one cell: at most 5 in each of the 4 directions.
inline constexpr int kMaxLinesPerCell = 4 * kRunLength;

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
static_assert(kCellLines[cellIndex(4, 4)].count == kMaxLinesPerCell);
static_assert(kCellLines[cellIndex(0, 0)].count == 3);

// A set of cells as two words: cells 0..63 and 64..99.
struct CellSet {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    constexpr void insert(int cell)
    {
        if (cell < 64)
            low |= std::uint64_t{1} << cell;
        else
            high |= std::uint64_t{1} << (cell - 64);
    }
    constexpr void erase(int cell)
    {
        if (cell < 64)
            low &= ~(std::uint64_t{1} << cell);
        else
            high &= ~(std::uint64_t{1} << (cell - 64));
    }
    constexpr bool contains(int cell) const
    {
        return cell < 64 ? (low >> cell) & 1 : (high >> (cell - 64)) & 1;
    }
    constexpr bool intersects(const CellSet &other) const
    {
        return (low & other.low) != 0 || (high & other.high) != 0;
    }
};

// Candidates for a move are the empty cells within two steps of a mark.
constexpr std::array<CellSet, kCellCount> makeNeighbourhoods()
{
    std::array<CellSet, kCellCount> table{};
    for (int cell = 0; cell < kCellCount; ++cell)
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = columnOf(cell) + dx;
                const int y = rowOf(cell) + dy;
                if ((dx != 0 || dy != 0) && detail::onBoard(x, y))
                    table[cell].insert(cellIndex(x, y));
            }
    return table;
}

inline constexpr std::array<CellSet, kCellCount> kNeighbourhoods = makeNeighbourhoods();

} // namespace engine
