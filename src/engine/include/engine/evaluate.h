// evaluate.h: what a line of five is worth by the marks in it, and the static score of a position.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace engine {

class Position;

// Scores are from the side to move's point of view; a win in n plies is kWin - n.
inline constexpr int kWin = 1'000'000;
inline constexpr int kWinBound = kWin - 1000;
constexpr bool isWinScore(int score) { return score >= kWinBound || score <= -kWinBound; }

// A line holding only one side's marks is worth more the closer it is to five; a line
// holding both is dead and worth nothing. Open threes and fours show up as several live
// lines sharing the same marks, so they are counted several times over.
inline constexpr std::array<int, 6> kLineWeight{0, 1, 12, 110, 1000, 0};

// The static score, kept up to date move by move inside Position.
int evaluate(const Position &position);

} // namespace engine
