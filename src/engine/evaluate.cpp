// evaluate.cpp: the static score read off the line scores that Position keeps.
// SPDX-License-Identifier: MIT
#include "engine/evaluate.h"

#include "engine/position.h"

namespace engine {

int evaluate(const Position &position)
{
    const int side = position.sideToMove();
    // The side to move gets to turn its lines into threats first, so they count a bit more.
    return (position.lineScore(side) * 6) / 5 - position.lineScore(otherSide(side));
}

} // namespace engine
