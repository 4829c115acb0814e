// geometry.h: the engine's 0-based view of the 10 x 10 Board: cells, the 192 lines of five and their neighbourhoods.
// SPDX-License-Identifier: MIT
#pragma once

#include "lines/lines.h"

#include <array>
#include <cstdint>

namespace engine {

// The Board's size, cells and lines are the shared ones, under the engine's own names.
using lines::kBoardSize;
using lines::kCellCount;
using lines::kRunLength;
using lines::cellIndex;
using lines::columnOf;
using lines::rowOf;
using lines::Line;
using lines::kLineCount;
using lines::kLines;
using lines::kMaxLinesPerCell;
using lines::CellLines;
using lines::kCellLines;

namespace detail {

constexpr bool onBoard(int x, int y) { return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize; }

} // namespace detail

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
