// evaluate.cpp: the static score: what each side's empty cells are worth to it.
// SPDX-License-Identifier: MIT
#include "engine/evaluate.h"

#include "engine/position.h"

namespace engine {

namespace {
// The side to move gets to turn its shapes into threats first, so they count a bit more.
constexpr int kTempoNumerator = 3;
constexpr int kTempoDenominator = 2;
constexpr int kOwnDoubleThree = 500;
constexpr int kOwnFourThree = 1'400;
constexpr int kTheirDoubleThree = 25;
constexpr int kTheirFourThree = 250;
} // namespace

int evaluate(const Position &position)
{
    const int side = position.sideToMove();
    const int other = otherSide(side);
    int score = position.valueSum(side) * kTempoNumerator / kTempoDenominator - position.valueSum(other);
    // Threats the search has not already called won: a four with an open three, or two open
    // threes, the side to move can make while the other side has a four to answer with, and
    // the same threats waiting for the other side. Weights from a regression on game results.
    score += kOwnDoubleThree * cellCount(position.cellsWith(side, Threat::DoubleThree))
        + kOwnFourThree * cellCount(position.cellsWith(side, Threat::FourThree))
        - kTheirDoubleThree * cellCount(position.cellsWith(other, Threat::DoubleThree))
        - kTheirFourThree * cellCount(position.cellsWith(other, Threat::FourThree));
    return score;
}

} // namespace engine
