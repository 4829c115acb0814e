// position.cpp: incremental upkeep of the window keys, threat classes, cell values and the Zobrist key.
// SPDX-License-Identifier: MIT
#include "engine/position.h"

#include "engine/check.h"
#include "engine/score_tables.h"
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
    lines_ = {};
    // Every cell starts from shapes of nothing, and refresh() adds what differs.
    lines_.cellScoreToMove.fill(kCellCount * score::kCellToMove[kCombos[0].shapeSet]);
    lines_.cellScoreWaiting.fill(kCellCount * score::kCellWaiting[kCombos[0].shapeSet]);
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
    const auto &sets = lines_.byThreat[side];
    return unite(unite(sets[static_cast<int>(Threat::Four)], sets[static_cast<int>(Threat::FourThree)]),
                 sets[static_cast<int>(Threat::OpenFour)]);
}

// Takes an empty cell's threats and values out of the counts.
void Position::leave(int cell)
{
    for (int side = 0; side < 2; ++side) {
        lines_.byThreat[side][static_cast<int>(lines_.threat[side][cell])].erase(cell);
        const int shapeSet = kCombos[lines_.combo[side][cell]].shapeSet;
        lines_.cellScoreToMove[side] -= score::kCellToMove[shapeSet];
        lines_.cellScoreWaiting[side] -= score::kCellWaiting[shapeSet];
        lines_.threat[side][cell] = Threat::None;
        lines_.value[side][cell] = 0;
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
    const int shapeSetBefore = kCombos[lines_.combo[side][cell]].shapeSet;
    lines_.cellScoreToMove[side] += score::kCellToMove[threat.shapeSet] - score::kCellToMove[shapeSetBefore];
    lines_.cellScoreWaiting[side] += score::kCellWaiting[threat.shapeSet] - score::kCellWaiting[shapeSetBefore];
    lines_.combo[side][cell] = static_cast<std::uint16_t>(combo);
    if (threat.threat != lines_.threat[side][cell]) {
        lines_.byThreat[side][static_cast<int>(lines_.threat[side][cell])].erase(cell);
        lines_.byThreat[side][static_cast<int>(threat.threat)].insert(cell);
        lines_.threat[side][cell] = threat.threat;
    }
    lines_.value[side][cell] = threat.value;
}

namespace {

// A cell as it sits in the window of another cell: which cell, in which direction, and
// what a mark here weighs in that cell's key.
struct Neighbour {
    std::int8_t cell;
    std::int8_t direction;
    std::int16_t weight;
};

struct Neighbours {
    std::array<Neighbour, kDirectionCount * kWindow> list;
    int count;
};

constexpr std::array<Neighbours, kCellCount> makeNeighbours()
{
    std::array<Neighbours, kCellCount> all{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        Neighbours &neighbours = all[cell];
        for (int d = 0; d < kDirectionCount; ++d)
            for (int slot = 0; slot < kWindow; ++slot)
                if (const int neighbour = kWindows[cell][d][slot]; neighbour >= 0)
                    // Seen from the neighbour, this cell sits at the opposite offset.
                    neighbours.list[neighbours.count++] = {static_cast<std::int8_t>(neighbour), static_cast<std::int8_t>(d),
                                                           static_cast<std::int16_t>(kSlotWeight[windowSlot(-slotOffset(slot))])};
    }
    return all;
}

constexpr auto kNeighbours = makeNeighbours();

} // namespace

void Position::reshape(int side, int cell, int direction)
{
    const int shift = 3 * direction;
    const int combo = lines_.combo[side][cell];
    const int next = (combo & ~(7 << shift)) | static_cast<int>(kShapes[keys_[side][cell][direction]]) << shift;
    if (next != combo)
        setCombo(side, cell, next);
}

// Adds (sign +1) or takes out (sign -1) side's mark on cell in the keys of the cells around it.
void Position::shiftKeys(int cell, int side, int sign)
{
    const int other = otherSide(side);
    const Neighbours &neighbours = kNeighbours[cell];
    for (int i = 0; i < neighbours.count; ++i) {
        const Neighbour &n = neighbours.list[i];
        const int weight = sign * n.weight;
        keys_[side][n.cell][n.direction] = static_cast<std::uint16_t>(keys_[side][n.cell][n.direction] + weight);
        keys_[other][n.cell][n.direction] = static_cast<std::uint16_t>(keys_[other][n.cell][n.direction] + 2 * weight);
    }
}

// Reads the shapes of the empty cells around a new mark afresh from their keys.
void Position::reshapeAround(int cell)
{
    const Neighbours &neighbours = kNeighbours[cell];
    for (int i = 0; i < neighbours.count; ++i) {
        const Neighbour &n = neighbours.list[i];
        if (cells_[n.cell] != kNoSide)
            continue;
        reshape(0, n.cell, n.direction);
        reshape(1, n.cell, n.direction);
    }
}

void Position::play(int cell)
{
    check([&] { return cell >= 0 && cell < kCellCount && isEmpty(cell); }, "a mark only on an empty cell");
    if constexpr (kChecks)
        order_[markCount_] = static_cast<std::int8_t>(cell);
    const int side = side_;
    before_[markCount_] = lines_;
    if (lines_.threat[side][cell] == Threat::Five)
        winner_ = side;
    leave(cell);
    cells_[cell] = static_cast<std::int8_t>(side);
    occupied_.insert(cell);
    key_ ^= kMarkKeys[side][cell] ^ kSideKey;
    ++markCount_;
    shiftKeys(cell, side, +1);
    reshapeAround(cell);
    side_ = otherSide(side);
}

void Position::undo(int cell)
{
    check([&] { return markCount_ > 0 && order_[markCount_ - 1] == cell; }, "a take-back only of the latest mark");
    const int side = cells_[cell];
    cells_[cell] = kNoSide;
    --markCount_;
    lines_ = before_[markCount_];
    shiftKeys(cell, side, -1);
    occupied_.erase(cell);
    key_ ^= kMarkKeys[side][cell] ^ kSideKey;
    winner_ = kNoSide;
    side_ = side;
}

} // namespace engine
