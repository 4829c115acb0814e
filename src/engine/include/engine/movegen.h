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

// Best first, equal scores in the order given.
void sortBest(MoveList &moves, int count);

// How much the side to move gains by cell: its own threats made, the other side's stopped.
int moveValue(const Position &position, int cell);

// Whether the other side threatens to make an open four (or two fours) with its next mark.
bool facesOpenThree(const Position &position);

// Whether the side to move makes a four with an open three, or two open threes, while the
// other side has no four to make. Two threats on two lines meet only in the cell played,
// so one mark stops one of them: unless the other side already has a five to make or to
// block, the side to move wins.
bool winsByTwoThreats(const Position &position);

// The candidate moves for the side to move, best first: the empty cells near the marks,
// or when facesOpenThree(), only the answers (see defenceMoves()). An empty Board gives its
// centre. Returns how many.
int generateMoves(Position &position, MoveList &moves);

// The empty cells near the marks, best first by what the side to move makes there alone,
// as a player sees them who looks only at its own lines. Returns how many.
int ownMoves(const Position &position, MoveList &moves);

// Against the other side's open three: the side to move's own fours and fives, and every
// cell after which the other side can no longer make an open four or two fours at once.
int defenceMoves(Position &position, MoveList &moves);

// The cells where the side to move makes a four, and with threes also those where it
// makes an open three, best first.
int generateAttacks(const Position &position, MoveList &moves, bool withThrees);

} // namespace engine
