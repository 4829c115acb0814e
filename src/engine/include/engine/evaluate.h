// evaluate.h: the static score of a position, read off the cell values Position keeps.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/position.h"

namespace engine {

// Scores are from the side to move's point of view; a win in n plies is kWin - n.
inline constexpr int kWin = 1'000'000;
inline constexpr int kWinBound = kWin - 1000;
constexpr bool isWinScore(int score) { return score >= kWinBound || score <= -kWinBound; }

// A score that says side to move wins (or loses) in plies moves from here.
constexpr int winIn(int plies) { return kWin - plies; }
constexpr int lossIn(int plies) { return -(kWin - plies); }

// The static score: what each side's empty cells are worth, to the side to move and to
// the side that waits (kept up to date move by move inside Position), and which threat
// classes each side has.
template <int N, Rule R>
int evaluate(const PositionOf<N, R> &position);

// Which threat classes each side has, as an index into the score's threat table.
template <int N, Rule R>
int threatSetOf(const PositionOf<N, R> &position);

} // namespace engine
