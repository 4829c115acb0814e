// movegen.cpp: candidates near the marks, ordered by the threat classes they make and stop.
// SPDX-License-Identifier: MIT
#include "engine/movegen.h"

#include "engine/position.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// Making a threat outranks stopping the same one, and each class outranks the ones below.
constexpr std::array<int, kThreatCount> kAttackRank{0, 0, 0, 20'000, 60'000, 200'000, 1'000'000};
// Each defence rank is half the attack rank of its class, yet above the attack rank one class
// down: stopping at 30'000 outranks making at 20'000.
constexpr std::array<int, kThreatCount> kDefenceRank{0, 0, 0, 10'000, 30'000, 100'000, 500'000};

} // namespace

// Insertion sort: the lists are short, and std::stable_sort may allocate at every node.
template <int N>
void sortBest(MoveListOf<N> &moves, int count)
{
    // Highest score first. The strict comparison never moves a mark past an equal score, so ties
    // keep the order they were generated in.
    for (int i = 1; i < count; ++i) {
        const ScoredMove move = moves[i];
        int j = i;
        for (; j > 0 && moves[j - 1].score < move.score; --j)
            moves[j] = moves[j - 1];
        moves[j] = move;
    }
}

// Depends on the side to move. The other side's cell value counts for four fifths, multiplied
// before the integer division: 9 gives 36 / 5 = 7, where 4 / 5 first would give 0.
template <int N, Rule R>
int moveValue(const PositionOf<N, R> &position, int cell)
{
    const int side = position.sideToMove();
    const int other = otherSide(side);
    return kAttackRank[static_cast<int>(position.threat(side, cell))] + kDefenceRank[static_cast<int>(position.threat(other, cell))]
        + position.value(side, cell) + position.value(other, cell) * 4 / 5;
}

// The largest moveValue(): an own five that also blocks one, on a cell worth all a value can hold.
static_assert(kAttackRank[kThreatCount - 1] + kDefenceRank[kThreatCount - 1] + 2 * std::numeric_limits<std::int16_t>::max() < kStageSpan,
              "a stage's span holds every move's value");

template <int N, Rule R>
MoveStage stageOf(const PositionOf<N, R> &position, int cell)
{
    const Threat own = position.threat(position.sideToMove(), cell);
    const Threat theirs = position.threat(otherSide(position.sideToMove()), cell);
    if (own >= Threat::OpenFour || theirs >= Threat::OpenFour)
        return MoveStage::WinOrForcedAnswer;
    // A cell where both sides would get a double three goes up a stage, since one mark makes one
    // and stops the other. With only one of them it falls through to the next test.
    if (own == Threat::FourThree || theirs == Threat::FourThree || (own == Threat::DoubleThree && theirs == Threat::DoubleThree))
        return MoveStage::FourThree;
    if (own == Threat::DoubleThree || theirs == Threat::DoubleThree)
        return MoveStage::DoubleThree;
    return MoveStage::Rest;
}

// Looks for a cell where the other side would make an open four, not for the three itself. Fives
// are not looked at here.
template <int N, Rule R>
bool facesOpenThree(const PositionOf<N, R> &position)
{
    return !isEmptySet(position.cellsWith(otherSide(position.sideToMove()), Threat::OpenFour));
}

template <int N, Rule R>
bool winsByTwoThreats(const PositionOf<N, R> &position)
{
    const int side = position.sideToMove();
    // One four by the other side would force a reply and break the sequence. fourCells() leaves
    // out fives, so a caller rules those out first, as pvs() does.
    return isEmptySet(position.fourCells(otherSide(side)))
        && !isEmptySet(unite(position.cellsWith(side, Threat::FourThree), position.cellsWith(side, Threat::DoubleThree)));
}

template <int N, Rule R>
int defenceMoves(PositionOf<N, R> &position, MoveListOf<N> &moves)
{
    const int side = position.sideToMove();
    const int other = otherSide(side);
    // Only a mark in one of the threat's lines can change what the other side makes there.
    typename PositionOf<N, R>::CellSet nearThreat;
    forEachCell(position.cellsWith(other, Threat::OpenFour), [&](int threat) {
        nearThreat.insert(threat);
        for (int d = 0; d < kDirectionCount; ++d)
            for (int neighbour : kWindowsOf<N, R>[threat][d])
                if (neighbour >= 0 && position.isEmpty(neighbour))
                    nearThreat.insert(neighbour);
    });
    // Own fours and fives count as answers without a trial, even if the other side's open four
    // cell stays, because a four has to be met first.
    const auto attacks = unite(position.fourCells(side), position.fiveCells(side));
    int count = 0;
    forEachCell(unite(attacks, nearThreat), [&](int cell) {
        bool answers = attacks.contains(cell);
        if (!answers) {
            position.play(cell);
            answers = isEmptySet(position.cellsWith(other, Threat::OpenFour)) && isEmptySet(position.fiveCells(other));
            position.undo(cell);
        }
        // Scored only after undo(): during the trial the other side is to move and the cell's
        // threats are cleared, so moveValue() would read the wrong position.
        if (answers)
            moves[count++] = {cell, moveValue(position, cell)};
    });
    sortBest<N>(moves, count);
    // Zero means no move holds: pvs() scores that as a loss, and searchRoot() falls back on the
    // empty cells.
    return count;
}

template <int N, Rule R>
int generateMoves(PositionOf<N, R> &position, MoveListOf<N> &moves)
{
    using Cells = typename PositionOf<N, R>::Cells;
    // Without marks no cell is near one and the list would stay empty. The middle rounds down:
    // size 10 gives 4, size 15 gives 7.
    if (position.markCount() == 0) {
        const int middle = (position.size() - 1) / 2;
        moves[0] = {Cells::cellIndex(middle, middle), 0};
        return 1;
    }
    if (facesOpenThree(position)) {
        const int count = defenceMoves(position, moves);
        // defenceMoves() scores without stages. The floors let pvs() compare these scores with its
        // killer stage, and the second sort is needed because a stage can overturn the order by
        // value.
        for (int i = 0; i < count; ++i)
            moves[i].score += stageFloor(stageOf(position, moves[i].cell));
        sortBest<N>(moves, count);
        return count;
    }
    // A cell is near a mark when the mark is near it: the same cells, in the same order,
    // as a look at every cell's neighbourhood.
    int count = 0;
    // Marks lie in each other's neighbourhoods and play() takes no cell out of nearMarks, so
    // occupied cells have to be skipped here.
    forEachCell(position.nearMarks(), [&](int cell) {
        if (position.isEmpty(cell))
            moves[count++] = {cell, stageFloor(stageOf(position, cell)) + moveValue(position, cell)};
    });
    sortBest<N>(moves, count);
    return count;
}

// Leaves the other side's threats and values out, which is how searchRoot() gets a move that
// overlooks a three. Without stage floors, these scores do not compare with those of
// generateMoves().
template <int N, Rule R>
int ownMoves(const PositionOf<N, R> &position, MoveListOf<N> &moves)
{
    const int side = position.sideToMove();
    int count = 0;
    forEachCell(position.nearMarks(), [&](int cell) {
        if (position.isEmpty(cell))
            moves[count++] = {cell, kAttackRank[static_cast<int>(position.threat(side, cell))] + position.value(side, cell)};
    });
    sortBest<N>(moves, count);
    return count;
}

template <int N, Rule R>
int generateAttacks(const PositionOf<N, R> &position, MoveListOf<N> &moves, bool withThrees)
{
    const int side = position.sideToMove();
    // Cells that make a five are in none of these sets, so an empty list does not mean there is no
    // win at once.
    typename PositionOf<N, R>::CellSet cells = position.fourCells(side);
    if (withThrees)
        cells = unite(cells, unite(position.cellsWith(side, Threat::OpenThree), position.cellsWith(side, Threat::DoubleThree)));
    int count = 0;
    forEachCell(cells, [&](int cell) { moves[count++] = {cell, moveValue(position, cell)}; });
    sortBest<N>(moves, count);
    return count;
}

// The templates are defined in this .cpp, so other files can link only to what is instantiated
// here. sortBest() depends on the grid alone and is listed by size below, apart from the rule.
#define ZENKOLKY_INSTANTIATE(size, rule)                                                                                          \
    template MoveStage stageOf(const PositionOf<size, rule> &, int);                                                              \
    template int moveValue(const PositionOf<size, rule> &, int);                                                                  \
    template bool facesOpenThree(const PositionOf<size, rule> &);                                                                 \
    template bool winsByTwoThreats(const PositionOf<size, rule> &);                                                               \
    template int defenceMoves(PositionOf<size, rule> &, MoveListOf<size> &);                                                      \
    template int generateMoves(PositionOf<size, rule> &, MoveListOf<size> &);                                                     \
    template int ownMoves(const PositionOf<size, rule> &, MoveListOf<size> &);                                                    \
    template int generateAttacks(const PositionOf<size, rule> &, MoveListOf<size> &, bool);
ZENKOLKY_ENGINE_BOARDS(ZENKOLKY_INSTANTIATE)
#undef ZENKOLKY_INSTANTIATE
template void sortBest<10>(MoveListOf<10> &, int);
template void sortBest<15>(MoveListOf<15> &, int);
template void sortBest<20>(MoveListOf<20> &, int);
template void sortBest<22>(MoveListOf<22> &, int);

} // namespace engine
