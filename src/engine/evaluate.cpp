// evaluate.cpp: the static score: what each side's empty cells are worth to it.
// SPDX-License-Identifier: MIT
#include "engine/evaluate.h"

#include "engine/position.h"

namespace engine {

namespace {
// The side to move gets to turn its shapes into threats first, so they count a bit more.
constexpr int kTempoNumerator = 3;
constexpr int kTempoDenominator = 2;
} // namespace

int evaluate(const Position &position)
{
    const int side = position.sideToMove();
    return position.valueSum(side) * kTempoNumerator / kTempoDenominator - position.valueSum(otherSide(side));
}

} // namespace engine
