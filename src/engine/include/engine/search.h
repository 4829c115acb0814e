// search.h: iterative deepening principal variation search over threat-ordered candidates.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/engine.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/threats.h"
#include "engine/tt.h"

#include <chrono>
#include <cstdint>
#include <stop_token>

namespace engine {

// How a strength searches.
struct SearchProfile {
    int maxDepth;
    // Candidates tried at a node below the root, best ordered first.
    int width;
    // Marks the continuous-fours solver may try before the main search, and at each leaf.
    std::uint64_t rootFourBudget;
    std::uint64_t leafFourBudget;
    // Marks the fours-and-threes solver may try before the main search.
    std::uint64_t rootThreatBudget;
    // The beginner picks at random among root moves within this much of the best; 0 never.
    int randomMargin;
    int rootWidth;
};

SearchProfile profileOf(Strength strength);

struct SearchLimits {
    std::chrono::steady_clock::time_point deadline;
    bool timed = false;
    std::uint64_t maxNodes = 0;
    std::stop_token stop;
    std::uint64_t seed = 0;
};

class Search {
public:
    explicit Search(std::size_t tableBytes);

    Answer run(Position &position, const SearchProfile &profile, const SearchLimits &limits);
    TranspositionTable &table() { return table_; }

private:
    int pvs(int depth, int alpha, int beta, int ply, bool principal);
    int leafScore(int ply);
    void checkLimits();
    bool spend(std::uint64_t solverNodes);
    Answer chooseAtRandom(MoveList &moves, int count, Answer best);

    TranspositionTable table_;
    ThreatSolver solver_;
    Position *position_ = nullptr;
    SearchProfile profile_{};
    SearchLimits limits_{};
    std::uint64_t nodes_ = 0;
    std::uint64_t nextCheck_ = 0;
    bool stopped_ = false;
};

} // namespace engine
