// position.cpp: incremental upkeep of the window keys, threat classes, cell values and the Zobrist key.
// SPDX-License-Identifier: MIT
#include "engine/position.h"

#include "engine/check.h"
#include "engine/score_tables.h"
#include "engine/zobrist.h"

namespace engine {

namespace {

// Built at compile time and indexed by window key, so the assertions below can test it and a
// lookup during play is one array read.
inline constexpr auto kExactShapes = detail::makeShapes<Rule::ExactlyFive>();

constexpr int exactKey(const char *text)
{
    return detail::keyFromText<Rule::ExactlyFive>(text);
}

// Exactly five: a six is nothing, and a four that could only become six is no four.
static_assert(kExactShapes[exactKey("...oo.oo...")] == Shape::Five);
// The cell being judged is the middle one of the eleven. A mark there joins three on its left and
// two on its right: 3 + 1 + 2 = 6, no five.
static_assert(kExactShapes[exactKey("..ooo.oo...")] == Shape::None);
static_assert(kExactShapes[exactKey(".oooo.o....")] == Shape::None);
// With the middle filled, the gap on the left would complete a six, while the cell on the right
// end completes exactly five. One completing cell makes a four, not an open four.
static_assert(kExactShapes[exactKey("..o.o.oo...")] == Shape::Four);
static_assert(kExactShapes[exactKey(".o.oo.o....")] == Shape::Four);
static_assert(kExactShapes[exactKey("....o.oo...")] == Shape::OpenFour);
// Here the right gap would join 3 + 1 + 2 = 6 marks, but the left one gives five with an empty
// cell after it, so a four remains.
static_assert(kExactShapes[exactKey("...o..oo.oo")] == Shape::Four);
static_assert(kExactShapes[exactKey("....oo.....")] == Shape::OpenTwo);

// The branch not taken is discarded at compile time, so the two tables need not share a type and
// the choice costs nothing at run time.
template <Rule R>
constexpr const auto &shapes()
{
    if constexpr (R == Rule::FreeStyle)
        return kShapes;
    else
        return kExactShapes;
}

} // namespace

template <int N, Rule R>
PositionOf<N, R>::PositionOf()
{
    clear();
}

// A board smaller than N keeps the cell numbers of the full grid, with walls on the cells outside
// it. The keys must be filled before the last loop, because refresh() reads them.
template <int N, Rule R>
void PositionOf<N, R>::clear(int size)
{
    check([&] { return size >= kMinBoardSize && size <= N; }, "a board that fits its grid");
    size_ = size;
    boardCells_ = size * size;
    const auto onBoard = [size](int cell) { return Cells::columnOf(cell) < size && Cells::rowOf(cell) < size; };
    for (int cell = 0; cell < kCellCount; ++cell)
        cells_[cell] = static_cast<std::int8_t>(onBoard(cell) ? kNoSide : kWall);
    if (size == N)
        keys_.fill(kEmptyKeysOf<N, R>);
    else
        keys_.fill(makeEmptyKeys<N, R>(size));
    lines_ = {};
    // Every cell starts from shapes of nothing, and refresh() adds what differs; a wall
    // is no cell of the board and is never scored.
    lines_.cellScoreToMove.fill(boardCells_ * score::kCellToMove[kCombos[0].shapeSet]);
    lines_.cellScoreWaiting.fill(boardCells_ * score::kCellWaiting[kCombos[0].shapeSet]);
    occupied_ = {};
    key_ = 0;
    side_ = 0;
    markCount_ = 0;
    winner_ = kNoSide;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (onBoard(cell))
            refresh(cell);
}

template <int N, Rule R>
Shape PositionOf<N, R>::shape(int side, int cell, int direction) const
{
    return shapes<R>()[keys_[side][cell][direction]];
}

// Finds the winner from the marks alone, by a full scan, where play() learns it from the threat
// class of the cell it fills.
template <int N, Rule R>
void PositionOf<N, R>::settleWinner()
{
    winner_ = kNoSide;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int side = cells_[cell];
        if (side != 0 && side != 1)
            continue;
        const int x = Cells::columnOf(cell);
        const int y = Cells::rowOf(cell);
        // Skipping cells that continue a run also matters for the exact rule: counted again from
        // its second mark, a six would look like a run of five and win.
        for (const Direction step : kDirections) {
            // Each run once, from its first mark.
            if (Cells::onGrid(x - step.dx, y - step.dy) && cells_[Cells::cellIndex(x - step.dx, y - step.dy)] == side)
                continue;
            int run = 0;
            for (int cx = x, cy = y; Cells::onGrid(cx, cy) && cells_[Cells::cellIndex(cx, cy)] == side; cx += step.dx, cy += step.dy)
                ++run;
            if (R == Rule::FreeStyle ? run >= kRunLength : run == kRunLength)
                winner_ = side;
        }
    }
}

// The key changes only when the side does, as a needless XOR would give the same position another
// hash. Lines are kept for both sides and need no update. A pass made after play() has to be
// reversed before undo(), which flips the side key unconditionally.
template <int N, Rule R>
void PositionOf<N, R>::setSideToMove(int side)
{
    if (side != side_)
        key_ ^= kSideKey;
    side_ = side;
}

template <int N, Rule R>
typename PositionOf<N, R>::CellSet PositionOf<N, R>::fourCells(int side) const
{
    // A cell is filed under its strongest class alone, so those that also make a four have to be
    // gathered from three sets. Fives are left out.
    const auto &sets = lines_.byThreat[side];
    return unite(unite(sets[static_cast<int>(Threat::Four)], sets[static_cast<int>(Threat::FourThree)]),
                 sets[static_cast<int>(Threat::OpenFour)]);
}

// Takes an empty cell's threats and values out of the counts.
template <int N, Rule R>
void PositionOf<N, R>::leave(int cell)
{
    // Must run while the combo still describes the empty cell, since the totals are reduced by
    // that combo's scores. The combo itself stays, and reshapeAround() skips the cell while it is
    // marked.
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
template <int N, Rule R>
void PositionOf<N, R>::refresh(int cell)
{
    for (int side = 0; side < 2; ++side) {
        const auto &keys = keys_[side][cell];
        setCombo(side, cell, comboOf(shapes<R>()[keys[0]], shapes<R>()[keys[1]], shapes<R>()[keys[2]], shapes<R>()[keys[3]]));
    }
}

template <int N, Rule R>
void PositionOf<N, R>::setCombo(int side, int cell, int combo)
{
    const CellThreat &threat = kCombos[combo];
    // The old shape set is read before the combo is overwritten: the totals move by the difference
    // between the two, which spares a sum over the board.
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
    std::int16_t cell;
    std::int8_t direction;
    // The weight of a mark of the key's own side; shiftKeys() doubles it for a mark of the other
    // side.
    std::int16_t weight;
};

template <Rule R>
struct Neighbours {
    std::array<Neighbour, kDirectionCount * WindowOf<R>::kSlots> list;
    // Only the first count entries of list are filled; cells near the edge of the grid have fewer
    // neighbours.
    int count;
};

// Turns the windows round, so that a mark finds the keys it appears in. A neighbour at offset +2
// has this cell at -2 in its own window, and the weight comes from that slot.
template <int N, Rule R>
constexpr std::array<Neighbours<R>, N * N> makeNeighbours()
{
    using W = WindowOf<R>;
    std::array<Neighbours<R>, N * N> all{};
    for (int cell = 0; cell < N * N; ++cell) {
        Neighbours<R> &neighbours = all[cell];
        for (int d = 0; d < kDirectionCount; ++d)
            for (int slot = 0; slot < W::kSlots; ++slot)
                if (const int neighbour = kWindowsOf<N, R>[cell][d][slot]; neighbour >= 0)
                    // Seen from the neighbour, this cell sits at the opposite offset.
                    neighbours.list[neighbours.count++] = {static_cast<std::int16_t>(neighbour), static_cast<std::int8_t>(d),
                                                           static_cast<std::int16_t>(W::kWeight[W::slotOf(-W::offsetOf(slot))])};
    }
    return all;
}

template <int N, Rule R>
constexpr auto kNeighbours = makeNeighbours<N, R>();

} // namespace

template <int N, Rule R>
void PositionOf<N, R>::reshape(int side, int cell, int direction)
{
    // The combo packs one shape per direction in three bits: direction 2 has shift 6 and mask 7 <<
    // 6 = 448. Only that field is replaced, and an unchanged shape ends the work here.
    const int shift = 3 * direction;
    const int combo = lines_.combo[side][cell];
    const int next = (combo & ~(7 << shift)) | static_cast<int>(shapes<R>()[keys_[side][cell][direction]]) << shift;
    if (next != combo)
        setCombo(side, cell, next);
}

// Adds (sign +1) or takes out (sign -1) side's mark on cell in the keys of the cells around it.
template <int N, Rule R>
void PositionOf<N, R>::shiftKeys(int cell, int side, int sign)
{
    // Both sides keep a key for the same window. One mark adds its weight once to its owner's key
    // and twice to the other's, so the two kinds of mark stay distinct.
    const int other = otherSide(side);
    const Neighbours<R> &neighbours = kNeighbours<N, R>[cell];
    for (int i = 0; i < neighbours.count; ++i) {
        const Neighbour &n = neighbours.list[i];
        const int weight = sign * n.weight;
        keys_[side][n.cell][n.direction] = static_cast<std::uint16_t>(keys_[side][n.cell][n.direction] + weight);
        keys_[other][n.cell][n.direction] = static_cast<std::uint16_t>(keys_[other][n.cell][n.direction] + 2 * weight);
    }
}

// Reads the shapes of the empty cells around a new mark afresh from their keys.
template <int N, Rule R>
void PositionOf<N, R>::reshapeAround(int cell)
{
    const Neighbours<R> &neighbours = kNeighbours<N, R>[cell];
    for (int i = 0; i < neighbours.count; ++i) {
        const Neighbour &n = neighbours.list[i];
        // Marked cells and walls cannot be played, so they must not get back into the threat sets
        // or the totals. The keys have to be shifted before this runs.
        if (cells_[n.cell] != kNoSide)
            continue;
        reshape(0, n.cell, n.direction);
        reshape(1, n.cell, n.direction);
    }
}

template <int N, Rule R>
void PositionOf<N, R>::play(int cell)
{
    check([&] { return cell >= 0 && cell < kCellCount && isEmpty(cell); }, "a mark only on an empty cell");
    if constexpr (kChecks)
        order_[markCount_] = static_cast<std::int16_t>(cell);
    const int side = side_;
    // The lines are saved before anything changes them, at the index undo() reads after lowering
    // the count. The win is read next, because leave() clears the cell's threat class.
    before_[markCount_] = lines_;
    if (lines_.threat[side][cell] == Threat::Five)
        winner_ = side;
    leave(cell);
    cells_[cell] = static_cast<std::int8_t>(side);
    occupied_.insert(cell);
    lines_.nearMarks = unite(lines_.nearMarks, kNeighbourhoodsOf<N>[cell]);
    key_ ^= kMarkKeysOf<N>[side][cell] ^ kSideKey;
    ++markCount_;
    shiftKeys(cell, side, +1);
    reshapeAround(cell);
    side_ = otherSide(side);
}

// Takes back marks strictly in reverse order, as the saved lines are indexed by mark count. The
// owner comes from the cell, not from side_.
template <int N, Rule R>
void PositionOf<N, R>::undo(int cell)
{
    check([&] { return markCount_ > 0 && order_[markCount_ - 1] == cell; }, "a take-back only of the latest mark");
    const int side = cells_[cell];
    cells_[cell] = kNoSide;
    --markCount_;
    // Restoring the lines whole brings back threats, totals and nearMarks without reading a shape.
    // The keys are not part of them, so shiftKeys() subtracts exactly what play() added.
    lines_ = before_[markCount_];
    shiftKeys(cell, side, -1);
    occupied_.erase(cell);
    key_ ^= kMarkKeysOf<N>[side][cell] ^ kSideKey;
    // Clears the winner rather than restoring an earlier one, which relies on no mark being played
    // after a win.
    winner_ = kNoSide;
    side_ = side;
}

#define ZENKOLKY_INSTANTIATE(size, rule) template class PositionOf<size, rule>;
ZENKOLKY_ENGINE_BOARDS(ZENKOLKY_INSTANTIATE)
#undef ZENKOLKY_INSTANTIATE

} // namespace engine
