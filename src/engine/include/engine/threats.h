// threats.h: the forcing-win solver: continuous fours (VCF), then fours and threes (VCT), for the side to move.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/geometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Position;

class ThreatSolver {
public:
    ThreatSolver();

    // Whether the side to move wins by fours alone, each answered by the one block it
    // allows, within maxFours of its own marks and nodeBudget marks tried. On success,
    // firstMove is the move to play now.
    bool findFourWin(Position &position, int maxFours, std::uint64_t nodeBudget, int &firstMove);

    // Whether the side to move wins by fours and open threes, every defence against each
    // three tried: the blocks in its lines of three and every four the defender can make.
    bool findThreatWin(Position &position, int maxThreats, std::uint64_t nodeBudget, int &firstMove);

    std::uint64_t nodes() const { return nodes_; }
    // Asked every so often during a solve; true ends it as a failure.
    void setInterrupt(std::function<bool()> interrupt) { interrupt_ = std::move(interrupt); }

private:
    void begin(std::uint64_t nodeBudget);
    bool spend();
    // The attacker to move: fours only, or fours and threes; movesLeft of its own marks.
    bool attack(Position &position, int movesLeft, bool withThrees, int &firstMove);
    bool defendAgainstThree(Position &position, int threatsLeft);
    bool knownFailure(std::uint64_t key, int foursLeft) const;
    void rememberFailure(std::uint64_t key, int foursLeft);

    // Positions already shown not to win, by key, with the depth they were tried at.
    struct Failure {
        std::uint64_t key;
        int foursLeft;
        // The solve that wrote it: a failure from an earlier, smaller budget means nothing now.
        std::uint32_t solve;
    };
    std::vector<Failure> failures_;
    std::uint64_t nodes_ = 0;
    std::uint64_t budget_ = 0;
    std::uint32_t solve_ = 0;
    std::uint64_t nextInterruptCheck_ = 0;
    std::function<bool()> interrupt_;
};

} // namespace engine
