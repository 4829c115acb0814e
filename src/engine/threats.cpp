// threats.cpp: depth-first search over fours; the defender's reply is always forced, so the tree stays narrow.
// SPDX-License-Identifier: MIT
#include "engine/threats.h"

#include "engine/movegen.h"
#include "engine/position.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::size_t kFailureSlots = 1 << 14;
constexpr std::uint64_t kInterruptInterval = 64;
}

ThreatSolver::ThreatSolver()
    : failures_(kFailureSlots, Failure{0, -1, 0})
{
}

bool ThreatSolver::knownFailure(std::uint64_t key, int foursLeft) const
{
    const Failure &slot = failures_[key & (kFailureSlots - 1)];
    return slot.key == key && slot.solve == solve_ && slot.foursLeft >= foursLeft;
}

void ThreatSolver::rememberFailure(std::uint64_t key, int foursLeft)
{
    failures_[key & (kFailureSlots - 1)] = {key, foursLeft, solve_};
}

void ThreatSolver::begin(std::uint64_t nodeBudget)
{
    nodes_ = 0;
    budget_ = nodeBudget;
    nextInterruptCheck_ = kInterruptInterval;
    ++solve_;
}

// Counts one mark tried; says whether the solve may go on.
bool ThreatSolver::spend()
{
    if (++nodes_ >= nextInterruptCheck_) {
        nextInterruptCheck_ = nodes_ + kInterruptInterval;
        if (interrupt_ && interrupt_())
            budget_ = 0;
    }
    return nodes_ < budget_;
}

bool ThreatSolver::findFourWin(Position &position, int maxFours, std::uint64_t nodeBudget, int &firstMove)
{
    begin(nodeBudget);
    return attack(position, maxFours, false, firstMove);
}

bool ThreatSolver::findThreatWin(Position &position, int maxThreats, std::uint64_t nodeBudget, int &firstMove)
{
    begin(nodeBudget);
    return attack(position, maxThreats, true, firstMove);
}

namespace {

// Whether side has a cell that would make an open four or a double four, in a line
// through cell: the threat a three just played at cell makes.
bool threatensDoubleFour(const Position &position, int side, int cell)
{
    const int other = otherSide(side);
    const CellLines &through = kCellLines[cell];
    for (int i = 0; i < through.count; ++i) {
        const int line = through.line[i];
        if (position.marksInLine(line, side) != kRunLength - 2 || position.marksInLine(line, other) != 0)
            continue;
        for (int gap : kLines[line])
            if (position.isEmpty(gap) && makesDoubleFour(position, side, gap))
                return true;
    }
    return false;
}

} // namespace

bool ThreatSolver::attack(Position &position, int movesLeft, bool withThrees, int &firstMove)
{
    const int side = position.sideToMove();
    const int other = otherSide(side);
    std::array<int, kCellCount> cells{};
    if (fiveCells(position, side, cells) > 0) {
        firstMove = cells[0];
        return true;
    }
    if (movesLeft <= 0 || nodes_ >= budget_ || knownFailure(position.key(), movesLeft))
        return false;
    const int blocks = fiveCells(position, other, cells);
    if (blocks >= 2)
        return false;

    MoveList moves{};
    int count = generateAttacks(position, moves, withThrees);
    if (blocks == 1) {
        // The defender's four must be blocked, and the block must itself attack, or the
        // defender is free to answer as it likes.
        const auto block = std::find_if(moves.begin(), moves.begin() + count,
                                        [&](const ScoredMove &move) { return move.cell == cells[0]; });
        const bool blockAttacks = block != moves.begin() + count;
        if (blockAttacks)
            moves[0] = *block;
        count = blockAttacks ? 1 : 0;
    }

    for (int i = 0; i < count; ++i) {
        const int cell = moves[i].cell;
        if (!spend())
            return false;
        position.play(cell);
        std::array<int, kCellCount> replies{};
        const int gaps = fiveCells(position, side, replies);
        bool wins = false;
        if (gaps >= 2) {
            // The defender has no five to play first: its fours were blocked above.
            wins = true;
        } else if (gaps == 1) {
            position.play(replies[0]);
            int unused = -1;
            wins = attack(position, movesLeft - 1, withThrees, unused);
            position.undo(replies[0]);
        } else if (withThrees && threatensDoubleFour(position, side, cell)) {
            wins = defendAgainstThree(position, movesLeft - 1);
        }
        position.undo(cell);
        if (wins) {
            firstMove = cell;
            return true;
        }
        if (nodes_ >= budget_)
            return false;
    }
    rememberFailure(position.key(), movesLeft);
    return false;
}

// The defender to move against a three: it holds if any block or counter-four does.
bool ThreatSolver::defendAgainstThree(Position &position, int threatsLeft)
{
    const int defender = position.sideToMove();
    const int attacker = otherSide(defender);
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (!position.isEmpty(cell))
            continue;
        const bool blocks = position.liveLines(attacker, cell, kRunLength - 2) > 0;
        if (!blocks && !makesFour(position, defender, cell))
            continue;
        if (!spend())
            return false;
        position.play(cell);
        int unused = -1;
        const bool attackerWins = position.winner() == kNoSide && attack(position, threatsLeft, true, unused);
        position.undo(cell);
        if (!attackerWins)
            return false;
    }
    return true;
}

} // namespace engine
