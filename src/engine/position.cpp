// position.cpp: incremental upkeep of the window keys, threat classes, cell values and the Zobrist key.
// SPDX-License-Identifier: MIT
#include "engine/position.h"

#include "engine/zobrist.h"

namespace engine {

Position::Position()
{
    clear();
}

void Position::clear()
{
    cells_.fill(kNoSide);
    for (auto &side : keys_)
        side = kEmptyKeys;
    threat_ = {};
    value_ = {};
    byThreat_ = {};
    valueSum_ = {};
    occupied_ = {};
    key_ = 0;
    side_ = 0;
    markCount_ = 0;
    winner_ = kNoSide;
    for (int cell = 0; cell < kCellCount; ++cell)
        refresh(cell);
}

void Position::setSideToMove(int side)
{
    if (side != side_)
        key_ ^= kSideKey;
    side_ = side;
}

CellSet Position::fourCells(int side) const
{
    const auto &sets = byThreat_[side];
    return unite(unite(sets[static_cast<int>(Threat::Four)], sets[static_cast<int>(Threat::FourThree)]),
                 sets[static_cast<int>(Threat::FlexFour)]);
}

// Takes an empty cell's threats and values out of the counts.
void Position::leave(int cell)
{
    for (int side = 0; side < 2; ++side) {
        byThreat_[side][static_cast<int>(threat_[side][cell])].erase(cell);
        valueSum_[side] -= value_[side][cell];
        threat_[side][cell] = Threat::None;
        value_[side][cell] = 0;
    }
}

// Reads an empty cell's threats and values afresh from its keys.
void Position::refresh(int cell)
{
    for (int side = 0; side < 2; ++side) {
        const auto &keys = keys_[side][cell];
        const CellThreat &combo = kCombos[comboOf(kShapes[keys[0]], kShapes[keys[1]], kShapes[keys[2]], kShapes[keys[3]])];
        byThreat_[side][static_cast<int>(threat_[side][cell])].erase(cell);
        byThreat_[side][static_cast<int>(combo.threat)].insert(cell);
        valueSum_[side] += combo.value - value_[side][cell];
        threat_[side][cell] = combo.threat;
        value_[side][cell] = combo.value;
    }
}

// Adds (sign +1) or removes (sign -1) side's mark on cell in the keys of the cells around it.
void Position::moveMark(int cell, int side, int sign)
{
    for (int d = 0; d < kDirectionCount; ++d) {
        const Window &window = kWindows[cell][d];
        for (int slot = 0; slot < kWindow; ++slot) {
            const int neighbour = window[slot];
            if (neighbour < 0)
                continue;
            // Seen from the neighbour, this cell sits at the opposite offset.
            const int weight = kSlotWeight[windowSlot(-slotOffset(slot))];
            keys_[side][neighbour][d] = static_cast<std::uint16_t>(keys_[side][neighbour][d] + sign * weight);
            keys_[otherSide(side)][neighbour][d] = static_cast<std::uint16_t>(keys_[otherSide(side)][neighbour][d] + sign * 2 * weight);
            if (cells_[neighbour] == kNoSide)
                refresh(neighbour);
        }
    }
}

void Position::play(int cell)
{
    const int side = side_;
    if (threat_[side][cell] == Threat::Five)
        winner_ = side;
    leave(cell);
    cells_[cell] = static_cast<std::int8_t>(side);
    occupied_.insert(cell);
    key_ ^= kMarkKeys[side][cell] ^ kSideKey;
    ++markCount_;
    moveMark(cell, side, +1);
    side_ = otherSide(side);
}

void Position::undo(int cell)
{
    const int side = cells_[cell];
    cells_[cell] = kNoSide;
    moveMark(cell, side, -1);
    refresh(cell);
    occupied_.erase(cell);
    key_ ^= kMarkKeys[side][cell] ^ kSideKey;
    --markCount_;
    winner_ = kNoSide;
    side_ = side;
}

} // namespace engine
