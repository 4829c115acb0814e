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
    combo_ = {};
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
        setCombo(side, cell, comboOf(kShapes[keys[0]], kShapes[keys[1]], kShapes[keys[2]], kShapes[keys[3]]));
    }
}

void Position::setCombo(int side, int cell, int combo)
{
    const CellThreat &threat = kCombos[combo];
    combo_[side][cell] = static_cast<std::uint16_t>(combo);
    if (threat.threat != threat_[side][cell]) {
        byThreat_[side][static_cast<int>(threat_[side][cell])].erase(cell);
        byThreat_[side][static_cast<int>(threat.threat)].insert(cell);
        threat_[side][cell] = threat.threat;
    }
    valueSum_[side] += threat.value - value_[side][cell];
    value_[side][cell] = threat.value;
}

// Adds (sign +1) or removes (sign -1) side's mark on cell in the keys of the cells around it.
void Position::moveMark(int cell, int side, int sign)
{
    for (int d = 0; d < kDirectionCount; ++d) {
        const Window &window = kWindows[cell][d];
        const int shift = 3 * d;
        for (int slot = 0; slot < kWindow; ++slot) {
            const int neighbour = window[slot];
            if (neighbour < 0)
                continue;
            // Seen from the neighbour, this cell sits at the opposite offset.
            const int weight = kSlotWeight[windowSlot(-slotOffset(slot))];
            for (int s = 0; s < 2; ++s) {
                auto &key = keys_[s][neighbour][d];
                key = static_cast<std::uint16_t>(key + sign * (s == side ? weight : 2 * weight));
                // A taken cell's shapes are read afresh when it empties again.
                if (cells_[neighbour] != kNoSide)
                    continue;
                const int combo = combo_[s][neighbour];
                const int shape = static_cast<int>(kShapes[key]);
                if (((combo >> shift) & 7) != shape)
                    setCombo(s, neighbour, (combo & ~(7 << shift)) | shape << shift);
            }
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
