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
    return attack(position, maxFours, firstMove);
}

bool ThreatSolver::findThreatWin(Position &position, int maxThreats, std::uint64_t nodeBudget, int &firstMove)
{
    begin(nodeBudget);
    return attackWithThrees(position, maxThreats, firstMove);
}

bool ThreatSolver::attack(Position &position, int foursLeft, int &firstMove)
{
    const int side = position.sideToMove();
    const int other = otherSide(side);
    std::array<int, kCellCount> cells{};
    if (fiveCells(position, side, cells) > 0) {
        firstMove = cells[0];
        return true;
    }
    if (foursLeft <= 0 || nodes_ >= budget_ || knownFailure(position.key(), foursLeft))
        return false;

    MoveList moves{};
    int count = 0;
    const int blocks = fiveCells(position, other, cells);
    if (blocks >= 2)
        return false;
    if (blocks == 1) {
        // The block itself must be a four, or the defender is free to answer as it likes.
        if (!makesFour(position, side, cells[0]))
            return false;
        moves[count++] = {cells[0], 0};
    } else {
        count = generateFours(position, moves);
    }

    for (int i = 0; i < count; ++i) {
        const int cell = moves[i].cell;
        spend();
        position.play(cell);
        std::array<int, kCellCount> replies{};
        const int gaps = fiveCells(position, side, replies);
        bool wins = gaps >= 2;
        if (gaps == 1) {
            position.play(replies[0]);
            int unused = -1;
            // The reply may finish a five of the defender's own only if it had a four
            // we did not block, which the checks above rule out.
            wins = position.winner() == kNoSide && attack(position, foursLeft - 1, unused);
            position.undo(replies[0]);
        }
        position.undo(cell);
        if (wins) {
            firstMove = cell;
            return true;
        }
        if (nodes_ >= budget_)
            return false;
    }
    rememberFailure(position.key(), foursLeft);
    return false;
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

bool ThreatSolver::attackWithThrees(Position &position, int threatsLeft, int &firstMove)
{
    const int side = position.sideToMove();
    const int other = otherSide(side);
    std::array<int, kCellCount> cells{};
    if (fiveCells(position, side, cells) > 0) {
        firstMove = cells[0];
        return true;
    }
    if (threatsLeft <= 0 || nodes_ >= budget_ || knownFailure(position.key(), threatsLeft))
        return false;
    const int blocks = fiveCells(position, other, cells);
    if (blocks >= 2)
        return false;

    MoveList moves{};
    int count = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (!position.isEmpty(cell) || (blocks == 1 && cell != cells[0]))
            continue;
        // A four, or a mark that lengthens two live lines of two (the shape of an open three).
        if (makesFour(position, side, cell) || position.liveLines(side, cell, kRunLength - 3) >= 2)
            moves[count++] = {cell, moveValue(position, cell)};
    }
    std::stable_sort(moves.begin(), moves.begin() + count,
                     [](const ScoredMove &a, const ScoredMove &b) { return a.score > b.score; });

    for (int i = 0; i < count; ++i) {
        const int cell = moves[i].cell;
        if (!spend())
            return false;
        position.play(cell);
        std::array<int, kCellCount> replies{};
        const int gaps = fiveCells(position, side, replies);
        bool wins = false;
        if (gaps >= 2) {
            wins = true;
        } else if (gaps == 1) {
            position.play(replies[0]);
            int unused = -1;
            wins = attackWithThrees(position, threatsLeft - 1, unused);
            position.undo(replies[0]);
        } else if (threatensDoubleFour(position, side, cell)) {
            wins = defendAgainstThree(position, threatsLeft - 1);
        }
        position.undo(cell);
        if (wins) {
            firstMove = cell;
            return true;
        }
        if (nodes_ >= budget_)
            return false;
    }
    rememberFailure(position.key(), threatsLeft);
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
        const bool attackerWins = position.winner() == kNoSide && attackWithThrees(position, threatsLeft, unused);
        position.undo(cell);
        if (!attackerWins)
            return false;
    }
    return true;
}

} // namespace engine
