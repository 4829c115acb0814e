// geometry.h: the engine's square boards, 5 to 22 cells a side: grids, bounds, directions, cell sets and neighbourhoods, built at compile time.
// SPDX-License-Identifier: MIT
#pragma once

#include "lines/lines.h"

#include <array>
#include <bit>
#include <cstdint>

namespace engine {

// The boards the brain protocol's managers play: square, from 5 to 22 cells a side.
inline constexpr int kMinBoardSize = 5;
inline constexpr int kMaxBoardSize = 22;
inline constexpr int kMaxCellCount = kMaxBoardSize * kMaxBoardSize;

// Who wins: five or more in a row, or exactly five (a six or longer wins nothing).
enum class Rule : std::uint8_t { FreeStyle, ExactlyFive };

// The four directions a line of five runs in: across, down, down-right, down-left.
struct Direction {
    int dx;
    int dy;
};
inline constexpr int kDirectionCount = 4;
inline constexpr std::array<Direction, kDirectionCount> kDirections{{{1, 0}, {0, 1}, {1, 1}, {-1, 1}}};

// The search is compiled once for each of these grids, with its bounds and cell sets fixed:
// the game's 10 x 10 keeps the code it always had, and the tournaments' 15 and 20 pay for
// no cell they do not have. A board smaller than its grid walls off the cells past its
// edge: they are never empty and close every line, as the edge does.
inline constexpr std::array<int, 4> kGridSizes{10, 15, 20, 22};

constexpr int gridFor(int boardSize)
{
    if (boardSize < kMinBoardSize || boardSize > kMaxBoardSize)
        return 0;
    for (int grid : kGridSizes)
        if (boardSize <= grid)
            return grid;
    return 0;
}

static_assert(gridFor(kMinBoardSize) == 10 && gridFor(10) == 10 && gridFor(11) == 15 && gridFor(20) == 20
                  && gridFor(kMaxBoardSize) == kMaxBoardSize && gridFor(kMaxBoardSize + 1) == 0,
              "every board from 5 to 22 has a grid, the tournaments' sizes their own");

// Every grid and rule the search is compiled for, for the explicit instantiations.
#define ZENKOLKY_ENGINE_BOARDS(X)                                                                                                \
    X(10, ::engine::Rule::FreeStyle)                                                                                             \
    X(10, ::engine::Rule::ExactlyFive)                                                                                           \
    X(15, ::engine::Rule::FreeStyle)                                                                                             \
    X(15, ::engine::Rule::ExactlyFive)                                                                                           \
    X(20, ::engine::Rule::FreeStyle)                                                                                             \
    X(20, ::engine::Rule::ExactlyFive)                                                                                           \
    X(22, ::engine::Rule::FreeStyle)                                                                                             \
    X(22, ::engine::Rule::ExactlyFive)

// A set of cells as bits, 64 to a word.
template <int Words>
struct CellSetOf {
    std::array<std::uint64_t, Words> words{};

    constexpr void insert(int cell) { words[cell >> 6] |= std::uint64_t{1} << (cell & 63); }
    constexpr void erase(int cell) { words[cell >> 6] &= ~(std::uint64_t{1} << (cell & 63)); }
    constexpr bool contains(int cell) const { return (words[cell >> 6] >> (cell & 63)) & 1; }
    constexpr bool intersects(const CellSetOf &other) const
    {
        std::uint64_t common = 0;
        for (int i = 0; i < Words; ++i)
            common |= words[i] & other.words[i];
        return common != 0;
    }
    friend constexpr bool operator==(const CellSetOf &, const CellSetOf &) = default;
};

template <int Words>
int cellCount(const CellSetOf<Words> &cells)
{
    int count = 0;
    for (std::uint64_t word : cells.words)
        count += std::popcount(word);
    return count;
}

template <int Words>
CellSetOf<Words> unite(const CellSetOf<Words> &a, const CellSetOf<Words> &b)
{
    CellSetOf<Words> both;
    for (int i = 0; i < Words; ++i)
        both.words[i] = a.words[i] | b.words[i];
    return both;
}

template <int Words>
bool isEmptySet(const CellSetOf<Words> &cells)
{
    std::uint64_t any = 0;
    for (std::uint64_t word : cells.words)
        any |= word;
    return any == 0;
}

template <int Words>
int firstCell(const CellSetOf<Words> &cells)
{
    for (int i = 0; i < Words; ++i)
        if (cells.words[i] != 0)
            return 64 * i + std::countr_zero(cells.words[i]);
    return -1;
}

template <int Words, typename Visit>
void forEachCell(const CellSetOf<Words> &cells, Visit visit)
{
    for (int i = 0; i < Words; ++i)
        for (std::uint64_t bits = cells.words[i]; bits != 0; bits &= bits - 1)
            visit(64 * i + std::countr_zero(bits));
}

// One grid: cell index = y * N + x, both from 0 and x the column (the brain protocol's
// order); the bounds of the grid are stated here alone.
template <int N>
struct Grid {
    static_assert(N >= kMinBoardSize && N <= kMaxBoardSize);
    static constexpr int kSize = N;
    static constexpr int kCellCount = N * N;
    using CellSet = CellSetOf<(N * N + 63) / 64>;

    static constexpr int cellIndex(int x, int y) { return y * N + x; }
    static constexpr int columnOf(int cell) { return cell % N; }
    static constexpr int rowOf(int cell) { return cell / N; }
    static constexpr bool onGrid(int x, int y) { return x >= 0 && x < N && y >= 0 && y < N; }
};

namespace detail {

// Candidates for a move are the empty cells within two steps of a mark.
template <int N>
constexpr std::array<typename Grid<N>::CellSet, N * N> makeNeighbourhoods()
{
    using G = Grid<N>;
    std::array<typename G::CellSet, N * N> table{};
    for (int cell = 0; cell < G::kCellCount; ++cell)
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = G::columnOf(cell) + dx;
                const int y = G::rowOf(cell) + dy;
                if ((dx != 0 || dy != 0) && G::onGrid(x, y))
                    table[cell].insert(G::cellIndex(x, y));
            }
    return table;
}

} // namespace detail

template <int N>
inline constexpr auto kNeighbourhoodsOf = detail::makeNeighbourhoods<N>();

// The game's own Board, 10 x 10, under the engine's names: its lines of five are the shared
// ones, and its grid numbers cells as they do.
using GameGrid = Grid<lines::kBoardSize>;
inline constexpr int kBoardSize = GameGrid::kSize;
inline constexpr int kCellCount = GameGrid::kCellCount;
using CellSet = GameGrid::CellSet;
constexpr int cellIndex(int x, int y) { return GameGrid::cellIndex(x, y); }
constexpr int columnOf(int cell) { return GameGrid::columnOf(cell); }
constexpr int rowOf(int cell) { return GameGrid::rowOf(cell); }
inline constexpr const auto &kNeighbourhoods = kNeighbourhoodsOf<kBoardSize>;
using lines::kRunLength;
using lines::Line;
using lines::kLineCount;
using lines::kLines;
using lines::CellLines;
using lines::kCellLines;

namespace detail {

constexpr bool gameGridNumbersAsTheLines()
{
    for (int cell = 0; cell < kCellCount; ++cell)
        if (cellIndex(columnOf(cell), rowOf(cell)) != lines::cellIndex(lines::columnOf(cell), lines::rowOf(cell))
            || columnOf(cell) != lines::columnOf(cell) || rowOf(cell) != lines::rowOf(cell))
            return false;
    for (int d = 0; d < kDirectionCount; ++d)
        if (kDirections[d].dx != lines::detail::kSteps[d].dx || kDirections[d].dy != lines::detail::kSteps[d].dy)
            return false;
    return kBoardSize == lines::kBoardSize && kCellCount == lines::kCellCount;
}

} // namespace detail

static_assert(detail::gameGridNumbersAsTheLines(), "the game's grid numbers cells and directions as the shared lines do");
static_assert(gridFor(kBoardSize) == kBoardSize, "the game's Board is a grid of its own, with no walls");

} // namespace engine
