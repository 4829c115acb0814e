// position.h: the Board as the search sees it: marks, counts per line of five, threats per cell, all updated move by move.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/geometry.h"

#include <array>
#include <cstdint>

namespace engine {

inline constexpr int kNoSide = -1;
constexpr int otherSide(int side) { return 1 - side; }

class Position {
public:
    Position();

    // Empties the Board; side 0 (O) moves next.
    void clear();
    void setSideToMove(int side);

    // The side to move puts a mark on an empty cell; undo() takes the latest one back.
    void play(int cell);
    void undo(int cell);

    int at(int cell) const { return cells_[cell]; }
    bool isEmpty(int cell) const { return cells_[cell] == kNoSide; }
    int sideToMove() const { return side_; }
    int markCount() const { return markCount_; }
    bool isFull() const { return markCount_ == kCellCount; }
    // The side whose last mark completed five, or kNoSide.
    int winner() const { return winner_; }
    std::uint64_t key() const { return key_; }
    const CellSet &occupied() const { return occupied_; }

    int marksInLine(int line, int side) const { return lineMarks_[line][side]; }
    // How many lines through cell hold exactly k marks of side and none of the other.
    int liveLines(int side, int cell, int k) const { return liveLines_[side][cell][k]; }
    // How many lines hold four marks of side and none of the other: each one a five next move.
    int fours(int side) const { return fours_[side]; }
    // The sum of kLineWeight over the lines only side has marks in.
    int lineScore(int side) const { return lineScore_[side]; }

private:
    void changeLine(int line, int side, int delta);
    void count(int line, int sign);

    std::array<std::int8_t, kCellCount> cells_{};
    std::array<std::array<std::uint8_t, 2>, kLineCount> lineMarks_{};
    std::array<std::array<std::array<std::uint8_t, kRunLength>, kCellCount>, 2> liveLines_{};
    std::array<int, 2> fours_{};
    std::array<int, 2> lineScore_{};
    CellSet occupied_;
    std::uint64_t key_ = 0;
    int side_ = 0;
    int markCount_ = 0;
    int winner_ = kNoSide;
};

} // namespace engine
