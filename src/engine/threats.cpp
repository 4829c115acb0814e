// threats.cpp: depth-first search over fours; the defender's reply is always forced, so the tree stays narrow.
// SPDX-License-Identifier: MIT
#include "engine/threats.h"

#include "engine/movegen.h"
#include "engine/position.h"

namespace engine {

namespace {
constexpr std::size_t kFailureSlots = 1 << 14;
constexpr std::uint64_t kInterruptInterval = 1024;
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

bool ThreatSolver::findFourWin(Position &position, int maxFours, std::uint64_t nodeBudget, int &firstMove)
{
    nodes_ = 0;
    budget_ = nodeBudget;
    nextInterruptCheck_ = kInterruptInterval;
    ++solve_;
    return attack(position, maxFours, firstMove);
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
        if (++nodes_ >= nextInterruptCheck_) {
            nextInterruptCheck_ = nodes_ + kInterruptInterval;
            if (interrupt_ && interrupt_())
                budget_ = 0;
        }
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

} // namespace engine
