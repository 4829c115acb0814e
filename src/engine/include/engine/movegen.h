// movegen.h: which cells are worth a look and in what order: threats made and threats stopped first.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/geometry.h"
#include "engine/position.h"

#include <array>
#include <cstdint>

namespace engine {

struct ScoredMove {
    int cell;
    int score;
};

template <int N>
using MoveListOf = std::array<ScoredMove, N * N>;
using MoveList = MoveListOf<kBoardSize>;

// Which moves a node tries first, in kMoveStages' order: the move the table remembers;
// fives and open fours, made or stopped (the answers to a five or an open three); four-
// threes made or stopped, or a double three made and stopped with one mark; double threes
// made or stopped; quiet moves that refuted a sibling; the rest, plain fours and open
// threes among them (ahead of the killers they played no better). Inside a stage, by
// moveValue(), whose threat ranks order the stages alike.
enum class MoveStage : std::uint8_t { TableMove, WinOrForcedAnswer, FourThree, DoubleThree, Killer, Rest };
inline constexpr int kMoveStageCount = 6;
inline constexpr std::array<MoveStage, kMoveStageCount> kMoveStages{
    MoveStage::TableMove, MoveStage::WinOrForcedAnswer, MoveStage::FourThree, MoveStage::DoubleThree, MoveStage::Killer, MoveStage::Rest};

// Every moveValue() lies below this, so a stage's scores never reach the next one up.
inline constexpr int kStageSpan = 1 << 21;

constexpr int stageFloor(MoveStage stage)
{
    for (int i = 0; i < kMoveStageCount; ++i)
        if (kMoveStages[i] == stage)
            return (kMoveStageCount - 1 - i) * kStageSpan;
    return -1;
}

constexpr bool eachStageOnce()
{
    for (int i = 0; i < kMoveStageCount; ++i)
        if (static_cast<int>(kMoveStages[i]) >= kMoveStageCount || stageFloor(kMoveStages[i]) != (kMoveStageCount - 1 - i) * kStageSpan)
            return false;
    return true;
}

static_assert(eachStageOnce(), "every stage appears in kMoveStages exactly once");
static_assert(stageFloor(MoveStage::TableMove) > stageFloor(MoveStage::WinOrForcedAnswer)
              && stageFloor(MoveStage::WinOrForcedAnswer) > stageFloor(MoveStage::FourThree)
              && stageFloor(MoveStage::FourThree) > stageFloor(MoveStage::DoubleThree)
              && stageFloor(MoveStage::DoubleThree) > stageFloor(MoveStage::Killer)
              && stageFloor(MoveStage::Killer) > stageFloor(MoveStage::Rest) && stageFloor(MoveStage::Rest) == 0,
              "the table's move, wins and forced answers, four-threes, double threes, killers, the rest");

// The stage of the side to move's mark on cell, by the threats it makes and stops; never
// TableMove or Killer, which only the search knows.
template <int N, Rule R>
MoveStage stageOf(const PositionOf<N, R> &position, int cell);

// Best first, equal scores in the order given.
template <int N>
void sortBest(MoveListOf<N> &moves, int count);

// How much the side to move gains by cell: its own threats made, the other side's stopped.
template <int N, Rule R>
int moveValue(const PositionOf<N, R> &position, int cell);

// Whether the other side threatens to make an open four (or two fours) with its next mark.
template <int N, Rule R>
bool facesOpenThree(const PositionOf<N, R> &position);

// Whether the side to move makes a four with an open three, or two open threes, while the
// other side has no four to make. Two threats on two lines meet only in the cell played,
// so one mark stops one of them: unless the other side already has a five to make or to
// block, the side to move wins.
template <int N, Rule R>
bool winsByTwoThreats(const PositionOf<N, R> &position);

// The candidate moves for the side to move, best first by stageFloor(stageOf()) +
// moveValue(): the empty cells near the marks, or when facesOpenThree(), only the answers
// (see defenceMoves()). An empty Board gives its centre. Returns how many.
template <int N, Rule R>
int generateMoves(PositionOf<N, R> &position, MoveListOf<N> &moves);

// The empty cells near the marks, best first by what the side to move makes there alone,
// as a player sees them who looks only at its own lines. Returns how many.
template <int N, Rule R>
int ownMoves(const PositionOf<N, R> &position, MoveListOf<N> &moves);

// Against the other side's open three: the side to move's own fours and fives, and every
// cell after which the other side can no longer make an open four or two fours at once.
template <int N, Rule R>
int defenceMoves(PositionOf<N, R> &position, MoveListOf<N> &moves);

// The cells where the side to move makes a four, and with threes also those where it
// makes an open three, best first.
template <int N, Rule R>
int generateAttacks(const PositionOf<N, R> &position, MoveListOf<N> &moves, bool withThrees);

} // namespace engine
