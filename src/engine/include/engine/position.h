// position.h: the Board as the search sees it: marks, each empty cell's line shapes and threat class per side, kept move by move.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/geometry.h"
#include "engine/patterns.h"

#include <array>
#include <cstdint>

namespace engine {

inline constexpr int kNoSide = -1;
constexpr int otherSide(int side) { return 1 - side; }

// A mark's side on a cell; kWall for the cells of the grid past the board's edge.
inline constexpr int kWall = 2;

template <int N, Rule R>
class PositionOf {
public:
    using Cells = Grid<N>;
    using CellSet = typename Cells::CellSet;
    static constexpr int kGridSize = N;
    static constexpr int kCellCount = Cells::kCellCount;
    static constexpr Rule kRule = R;

    PositionOf();

    // Empties the board, size cells a side on the grid (its own size by default: no walls);
    // side 0 (O) moves next.
    void clear(int size = N);
    int size() const { return size_; }
    void setSideToMove(int side);

    // The side to move puts a mark on an empty cell; undo() takes the latest one back.
    void play(int cell);
    void undo(int cell);

    int at(int cell) const { return cells_[cell]; }
    bool isEmpty(int cell) const { return cells_[cell] == kNoSide; }
    int sideToMove() const { return side_; }
    int markCount() const { return markCount_; }
    bool isFull() const { return markCount_ == boardCells_; }
    // The side whose last mark completed five, or kNoSide.
    int winner() const { return winner_; }
    // After marks set up one by one in any order: the side with a five on the board. Under
    // exactly five a five set up early may have become a six by a later mark.
    void settleWinner();
    std::uint64_t key() const { return key_; }
    const CellSet &occupied() const { return occupied_; }
    // The cells within two steps of a mark, taken or not (walls too): where the candidates are.
    const CellSet &nearMarks() const { return lines_.nearMarks; }

    // What a mark of side on the empty cell would make, line by line and in all.
    Shape shape(int side, int cell, int direction) const;
    Threat threat(int side, int cell) const { return lines_.threat[side][cell]; }
    int value(int side, int cell) const { return lines_.value[side][cell]; }
    // The empty cells where side's mark would make this threat class.
    const CellSet &cellsWith(int side, Threat threat) const { return lines_.byThreat[side][static_cast<int>(threat)]; }
    // The empty cells where side completes five.
    const CellSet &fiveCells(int side) const { return cellsWith(side, Threat::Five); }
    // Where side's mark makes a four or better short of five (an open four counts).
    CellSet fourCells(int side) const;
    // What side's empty cells are worth to the static score, as the side to move and as
    // the side that waits (see score_tables.h).
    int cellScoreToMove(int side) const { return lines_.cellScoreToMove[side]; }
    int cellScoreWaiting(int side) const { return lines_.cellScoreWaiting[side]; }

private:
    void refresh(int cell);
    void setCombo(int side, int cell, int combo);
    void leave(int cell);
    void shiftKeys(int cell, int side, int sign);
    void reshapeAround(int cell);
    void reshape(int side, int cell, int direction);

    // Each empty cell's window keys, per side and direction; a taken cell keeps its keys
    // up to date, for when it empties again.
    std::array<KeysOf<N, R>, 2> keys_{};
    // What a mark changes in the shapes around it: kept whole for every mark on the Board,
    // so that undo() copies it back rather than working it out again.
    struct Lines {
        // The four shapes of each empty cell per side, 3 bits a direction (see comboOf()).
        std::array<std::array<std::uint16_t, kCellCount>, 2> combo{};
        std::array<std::array<Threat, kCellCount>, 2> threat{};
        std::array<std::array<std::int16_t, kCellCount>, 2> value{};
        std::array<std::array<CellSet, kThreatCount>, 2> byThreat{};
        std::array<int, 2> cellScoreToMove{};
        std::array<int, 2> cellScoreWaiting{};
        CellSet nearMarks;
    };

    std::array<std::int8_t, kCellCount> cells_{};
    Lines lines_;
    // The lines as they were before each mark on the Board, by the mark's number. Kept
    // inside, as some hundred kilobytes (a few megabytes on 22 x 22): the engine holds its Position with the table, where
    // a shortage of memory is already met.
    std::array<Lines, kCellCount> before_;
    // The marks in the order they came, kept only where the checks run, so that a take-back
    // of anything but the latest mark stops there.
    std::array<std::int16_t, kCellCount> order_{};
    CellSet occupied_;
    std::uint64_t key_ = 0;
    int side_ = 0;
    int markCount_ = 0;
    int winner_ = kNoSide;
    int size_ = N;
    int boardCells_ = kCellCount;
};

// The game's own Board.
using Position = PositionOf<kBoardSize, Rule::FreeStyle>;

} // namespace engine
