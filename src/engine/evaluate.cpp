// evaluate.cpp: the static score: the generated tables, read off the sums Position keeps and the threat classes each side has.
// SPDX-License-Identifier: MIT
#include "engine/evaluate.h"

#include "engine/position.h"
#include "engine/score_tables.h"

namespace engine {

namespace {

// The classes a threat set is made of, in the order of its bits: the side to move's, then
// the other side's. An open four or five to make for the side to move is never scored here,
// nor a five to make for the other side: the search answers those first.
constexpr std::array<Threat, 4> kToMoveClasses{Threat::OpenThree, Threat::Four, Threat::DoubleThree, Threat::FourThree};
constexpr std::array<Threat, 5> kWaitingClasses{Threat::OpenThree, Threat::Four, Threat::DoubleThree, Threat::FourThree,
                                                Threat::OpenFour};
static_assert(1 << (kToMoveClasses.size() + kWaitingClasses.size()) == score::kThreatSetCount);

} // namespace

template <int N, Rule R>
int threatSetOf(const PositionOf<N, R> &position)
{
    const int side = position.sideToMove();
    const int other = otherSide(side);
    int set = 0;
    int bit = 0;
    for (Threat threat : kToMoveClasses)
        set |= (isEmptySet(position.cellsWith(side, threat)) ? 0 : 1) << bit++;
    for (Threat threat : kWaitingClasses)
        set |= (isEmptySet(position.cellsWith(other, threat)) ? 0 : 1) << bit++;
    return set;
}

template <int N, Rule R>
int evaluate(const PositionOf<N, R> &position)
{
    const int side = position.sideToMove();
    const int halves = position.cellScoreToMove(side) + position.cellScoreWaiting(otherSide(side)) + score::kThreatSet[threatSetOf(position)];
    // Whole points down, below zero too.
    return halves >= 0 ? halves / score::kHalvesPerPoint : -((score::kHalvesPerPoint - 1 - halves) / score::kHalvesPerPoint);
}

#define ZENKOLKY_INSTANTIATE(size, rule)                                                                                          \
    template int threatSetOf(const PositionOf<size, rule> &);                                                                     \
    template int evaluate(const PositionOf<size, rule> &);
ZENKOLKY_ENGINE_BOARDS(ZENKOLKY_INSTANTIATE)
#undef ZENKOLKY_INSTANTIATE

} // namespace engine
