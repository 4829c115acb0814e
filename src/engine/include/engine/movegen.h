// movegen.h: which cells are worth a look and in what order: threats made and threats stopped first.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/geometry.h"

#include <array>

namespace engine {

class Position;

struct ScoredMove {
    int cell;
    int score;
};

using MoveList = std::array<ScoredMove, kCellCount>;

// The cells where side completes five (the gaps of its fours), distinct; returns how many.
int fiveCells(const Position &position, int side, std::array<int, kCellCount> &cells);

// Whether side putting a mark on cell leaves two or more distinct cells that complete five
// (an open four or a double four): a win unless the other side has a five first.
bool makesDoubleFour(const Position &position, int side, int cell);

// Whether side putting a mark on cell makes at least one four.
bool makesFour(const Position &position, int side, int cell);

// How much the side to move gains by cell: its own lines lengthened and the other side's cut.
int moveValue(const Position &position, int cell);

// The candidate moves for the side to move, best first. When the other side threatens to
// make an open four next move, only the cells that meet it or make a four are given.
// Returns how many; an empty Board gives its centre.
int generateMoves(const Position &position, MoveList &moves);

// The cells where the side to move makes a four, and with threes also those that lengthen
// two of its live lines of two (the shape of an open three), best first.
int generateAttacks(const Position &position, MoveList &moves, bool withThrees);

} // namespace engine
