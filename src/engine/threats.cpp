// threats.cpp: depth-first search over fours and threes read off the threat classes; the defender's answers are few, so the tree stays narrow.
// SPDX-License-Identifier: MIT
#include "engine/threats.h"

#include "engine/movegen.h"
#include "engine/position.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::size_t kFailureSlots = 1 << 14;
constexpr std::uint64_t kInterruptInterval = 64;
} // namespace

template <int N, Rule R>
ThreatSolverOf<N, R>::ThreatSolverOf()
    : failures_(kFailureSlots, Failure{0, -1, 0})
{
}

template <int N, Rule R>
bool ThreatSolverOf<N, R>::knownFailure(std::uint64_t key, int movesLeft) const
{
    const Failure &slot = failures_[key & (kFailureSlots - 1)];
    return slot.key == key && slot.solve == solve_ && slot.movesLeft >= movesLeft;
}

template <int N, Rule R>
void ThreatSolverOf<N, R>::rememberFailure(std::uint64_t key, int movesLeft)
{
    failures_[key & (kFailureSlots - 1)] = {key, movesLeft, solve_};
}

// Counts one mark tried; says whether the solve may go on.
template <int N, Rule R>
bool ThreatSolverOf<N, R>::spend()
{
    if (++nodes_ >= nextInterruptCheck_) {
        nextInterruptCheck_ = nodes_ + kInterruptInterval;
        if (interrupt_ && interrupt_())
            interrupted_ = true;
    }
    return !interrupted_ && nodes_ < budget_;
}

template <int N, Rule R>
int ThreatSolverOf<N, R>::findFourWin(Position &position, int maxMoves, std::uint64_t nodeBudget, int &firstMove)
{
    return solve(position, maxMoves, nodeBudget, false, firstMove);
}

template <int N, Rule R>
int ThreatSolverOf<N, R>::findThreatWin(Position &position, int maxMoves, std::uint64_t nodeBudget, int &firstMove)
{
    return solve(position, maxMoves, nodeBudget, true, firstMove);
}

template <int N, Rule R>
int ThreatSolverOf<N, R>::solve(Position &position, int maxMoves, std::uint64_t nodeBudget, bool withThrees, int &firstMove)
{
    nodes_ = 0;
    budget_ = nodeBudget;
    nextInterruptCheck_ = kInterruptInterval;
    // Asked before the first mark too: a solve begun after the stop or the deadline, one of
    // many in a row, must not add its own interval to the time already over.
    interrupted_ = interrupt_ && interrupt_();
    ++solve_;
    int move = -1;
    int length = attack(position, maxMoves, withThrees, move);
    if (length == 0)
        return 0;
    firstMove = move;
    // Some win exists; a shorter one, if any, shows up with fewer marks allowed. Failures
    // remembered so far hold for these smaller allowances too.
    for (int moves = 1; moves < (length + 1) / 2 && moves < maxMoves; ++moves) {
        const int shorter = attack(position, moves, withThrees, move);
        if (shorter != 0) {
            firstMove = move;
            return shorter;
        }
        if (interrupted_ || nodes_ >= budget_)
            break;
    }
    return length;
}

template <int N, Rule R>
int ThreatSolverOf<N, R>::attack(Position &position, int movesLeft, bool withThrees, int &firstMove)
{
    const int side = position.sideToMove();
    const int other = otherSide(side);
    if (!isEmptySet(position.fiveCells(side))) {
        firstMove = firstCell(position.fiveCells(side));
        return 1;
    }
    if (movesLeft <= 0 || interrupted_ || nodes_ >= budget_ || knownFailure(position.key(), movesLeft))
        return 0;
    const auto &blocks = position.fiveCells(other);
    if (cellCount(blocks) >= 2)
        return 0;

    // Only the first count entries are ever read.
    MoveListOf<N> moves;
    int count = generateAttacks(position, moves, withThrees);
    if (!isEmptySet(blocks)) {
        // The defender's four must be blocked, and the block must itself attack, or the
        // defender is free to answer as it likes.
        const int block = firstCell(blocks);
        const auto found = std::find_if(moves.begin(), moves.begin() + count, [&](const ScoredMove &move) { return move.cell == block; });
        const bool blockAttacks = found != moves.begin() + count;
        if (blockAttacks)
            moves[0] = *found;
        count = blockAttacks ? 1 : 0;
    }

    for (int i = 0; i < count; ++i) {
        const int cell = moves[i].cell;
        if (!spend())
            return 0;
        const Threat made = position.threat(side, cell);
        position.play(cell);
        int length = 0;
        const auto &gaps = position.fiveCells(side);
        if (cellCount(gaps) >= 2) {
            // The defender has no five to play first: its fours were blocked above.
            length = 3;
        } else if (!isEmptySet(gaps)) {
            const int reply = firstCell(gaps);
            position.play(reply);
            int unused = -1;
            const int rest = position.winner() == kNoSide ? attack(position, movesLeft - 1, withThrees, unused) : 0;
            position.undo(reply);
            length = rest != 0 ? rest + 2 : 0;
        } else if (withThrees && made != Threat::None && !isEmptySet(position.cellsWith(side, Threat::OpenFour))) {
            const int rest = defendAgainstOpenThree(position, movesLeft - 1);
            length = rest != 0 ? rest + 1 : 0;
        }
        position.undo(cell);
        if (length != 0) {
            firstMove = cell;
            return length;
        }
        if (interrupted_ || nodes_ >= budget_)
            return 0;
    }
    rememberFailure(position.key(), movesLeft);
    return 0;
}

template <int N, Rule R>
int ThreatSolverOf<N, R>::defendAgainstOpenThree(Position &position, int movesLeft)
{
    MoveListOf<N> answers;
    const int count = defenceMoves(position, answers);
    int longest = 0;
    for (int i = 0; i < count; ++i) {
        const int cell = answers[i].cell;
        if (!spend())
            return 0;
        position.play(cell);
        int unused = -1;
        const int length = position.winner() == kNoSide ? attack(position, movesLeft, true, unused) : 0;
        position.undo(cell);
        if (length == 0)
            return 0;
        longest = std::max(longest, length + 1);
    }
    // No answer at all: the open four comes next move, the five after it.
    return count == 0 ? 4 : longest;
}

#define ZENKOLKY_INSTANTIATE(size, rule) template class ThreatSolverOf<size, rule>;
ZENKOLKY_ENGINE_BOARDS(ZENKOLKY_INSTANTIATE)
#undef ZENKOLKY_INSTANTIATE

} // namespace engine
