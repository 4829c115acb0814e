// threats.h: the forcing-win solver: continuous fours (VCF), then fours and threes (VCT), for the side to move.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/geometry.h"
#include "engine/position.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <int N, Rule R>
class ThreatSolverOf {
public:
    using Position = PositionOf<N, R>;

    ThreatSolverOf();

    // The solvers answer the length of the shortest win they found, in plies up to and
    // including the five (a five now is 1), or 0 for none. maxMoves caps the attacker's
    // own marks, nodeBudget the marks tried; firstMove is the move to play now.

    // Fours alone, each answered by the one block it allows.
    int findFourWin(Position &position, int maxMoves, std::uint64_t nodeBudget, int &firstMove);
    // Fours and open threes, every answer to each three tried: the blocks that leave the
    // attacker no open four and every four the defender can make.
    int findThreatWin(Position &position, int maxMoves, std::uint64_t nodeBudget, int &firstMove);

    std::uint64_t nodes() const { return nodes_; }
    // Asked every so often during a solve; true ends it as a failure.
    void setInterrupt(std::function<bool()> interrupt) { interrupt_ = std::move(interrupt); }

private:
    int solve(Position &position, int maxMoves, std::uint64_t nodeBudget, bool withThrees, int &firstMove);
    bool spend();
    // The attacker to move with movesLeft of its own marks: the length of a win, or 0.
    int attack(Position &position, int movesLeft, bool withThrees, int &firstMove);
    // The defender to move against an open three: the longest it holds out, or 0 if it holds.
    int defendAgainstOpenThree(Position &position, int movesLeft);
    bool knownFailure(std::uint64_t key, int movesLeft) const;
    void rememberFailure(std::uint64_t key, int movesLeft);

    // Positions already shown not to win, by key, with the moves left they were tried with.
    struct Failure {
        std::uint64_t key;
        int movesLeft;
        // The solve that wrote it: a failure from an earlier, smaller budget means nothing now.
        std::uint32_t solve;
    };
    std::vector<Failure> failures_;
    std::uint64_t nodes_ = 0;
    std::uint64_t budget_ = 0;
    std::uint32_t solve_ = 0;
    std::uint64_t nextInterruptCheck_ = 0;
    bool interrupted_ = false;
    std::function<bool()> interrupt_;
};

using ThreatSolver = ThreatSolverOf<kBoardSize, Rule::FreeStyle>;

} // namespace engine
