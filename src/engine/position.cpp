// position.cpp: incremental upkeep of line counts, per-cell threats, the line score and the Zobrist key.
// SPDX-License-Identifier: MIT
#include "engine/position.h"

#include "engine/evaluate.h"
#include "engine/zobrist.h"

namespace engine {

Position::Position()
{
    clear();
}

void Position::clear()
{
    cells_.fill(kNoSide);
    lineMarks_ = {};
    liveLines_ = {};
    fours_ = {};
    lineScore_ = {};
    occupied_ = {};
    key_ = 0;
    side_ = 0;
    markCount_ = 0;
    winner_ = kNoSide;
    for (int line = 0; line < kLineCount; ++line)
        count(line, +1);
}

void Position::setSideToMove(int side)
{
    if (side != side_)
        key_ ^= kSideKey;
    side_ = side;
}

// Adds (sign +1) or removes (sign -1) what one line contributes, given its present marks.
void Position::count(int line, int sign)
{
    for (int side = 0; side < 2; ++side) {
        const int own = lineMarks_[line][side];
        if (lineMarks_[line][otherSide(side)] != 0 || own == kRunLength)
            continue;
        for (int cell : kLines[line])
            liveLines_[side][cell][own] = static_cast<std::uint8_t>(liveLines_[side][cell][own] + sign);
        lineScore_[side] += sign * kLineWeight[own];
        if (own == kRunLength - 1)
            fours_[side] += sign;
    }
}

void Position::changeLine(int line, int side, int delta)
{
    count(line, -1);
    lineMarks_[line][side] = static_cast<std::uint8_t>(lineMarks_[line][side] + delta);
    count(line, +1);
}

void Position::play(int cell)
{
    const int side = side_;
    cells_[cell] = static_cast<std::int8_t>(side);
    occupied_.insert(cell);
    key_ ^= kMarkKeys[side][cell] ^ kSideKey;
    ++markCount_;
    const CellLines &through = kCellLines[cell];
    for (int i = 0; i < through.count; ++i) {
        const int line = through.line[i];
        changeLine(line, side, +1);
        if (lineMarks_[line][side] == kRunLength)
            winner_ = side;
    }
    side_ = otherSide(side);
}

void Position::undo(int cell)
{
    const int side = cells_[cell];
    const CellLines &through = kCellLines[cell];
    for (int i = 0; i < through.count; ++i)
        changeLine(through.line[i], side, -1);
    cells_[cell] = kNoSide;
    occupied_.erase(cell);
    key_ ^= kMarkKeys[side][cell] ^ kSideKey;
    --markCount_;
    winner_ = kNoSide;
    side_ = side;
}

} // namespace engine
