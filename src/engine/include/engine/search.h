// search.h: iterative deepening principal variation search over threat-ordered candidates, with the threat solvers at root and leaves.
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

// How a strength searches: every knob a strength turns, by name.
struct SearchProfile {
    // Plies of the main search at most.
    int maxDepth = 2;
    // Candidates tried at a node below the root and at the root, best ordered first.
    int width = 8;
    int rootWidth = 10;
    // Marks the continuous-fours solver may try before the main search, and at each leaf
    // of the principal line.
    std::uint64_t rootFourBudget = 0;
    std::uint64_t leafFourBudget = 0;
    // Marks the fours-and-threes solver may try before the main search.
    std::uint64_t rootThreatBudget = 0;
    // Marks the same solver may try for the other side after each root move, to drop the
    // moves that lose to a threat sequence.
    std::uint64_t rootDefenceBudget = 0;
    // Picks at random, by the request's seed, among root moves scored within this much of
    // the best at the last depth finished; 0 always plays the best.
    int randomMargin = 0;
    // In how many of a hundred moves that face the other side's open three it does not see
    // the three and plays one of its own best-looking moves instead, as a beginner does.
    // Fives and the blocks of fours are never missed.
    int overlookThreePercent = 0;
    // Whether a leaf facing an open three searches the answers to it first.
    bool extendThreats = false;
    // Whether a node where the side to move can make a four with an open three, or two
    // open threes, and the other side has no four to make counts as won without a search.
    // Off for the beginner, whose play stays as it was calibrated against people.
    bool doubleThreatWins = false;
    // Whether late quiet moves are searched a ply shallower first.
    bool lateMoveReduction = false;
    // Whether quiet moves that refuted a sibling are tried early.
    bool killerMoves = false;
};

SearchProfile profileOf(Strength strength);

struct SearchLimits {
    std::chrono::steady_clock::time_point deadline;
    bool timed = false;
    std::uint64_t maxNodes = 0;
    std::stop_token stop;
    std::uint64_t seed = 0;
};

// The search on one grid under one rule; its cells are the grid's (see Grid).
template <int N, Rule R>
class SearchOf {
public:
    using Position = PositionOf<N, R>;
    using MoveList = MoveListOf<N>;
    static constexpr int kCellCount = N * N;

    // No table at all with tableBytes 0: every probe misses.
    explicit SearchOf(std::size_t tableBytes);
    // The solver's interrupt holds this Search's address.
    SearchOf(const SearchOf &) = delete;
    SearchOf &operator=(const SearchOf &) = delete;

    Answer run(Position &position, const SearchProfile &profile, const SearchLimits &limits);
    TranspositionTable &table() { return table_; }
    // Where a request is set up: made with the table, so that the memory for both is
    // found, or not, at once.
    Position &board() { return board_; }

private:
    Answer searchRoot(Answer answer);
    int dropLosingMoves(MoveList &moves, int count);
    int pvs(int depth, int alpha, int beta, int ply, bool principal);
    int leafScore(int ply, bool principal);
    // The window a node was searched with, and whether over all its moves.
    struct Proof {
        int alpha;
        int beta;
        bool allMoves;
    };
    void storeProved(int depth, int score, int ply, Bound bound, int move, const Proof &proof);
    void checkLimits();
    void spend(std::uint64_t solverNodes);
    Answer chooseAtRandom(MoveList &moves, int count, Answer best) const;

    TranspositionTable table_;
    Position board_;
    ThreatSolverOf<N, R> solver_;
    Position *position_ = nullptr;
    SearchProfile profile_{};
    SearchLimits limits_{};
    // Two quiet refutations per ply, newest first; every search starts without them.
    std::array<std::array<int, 2>, kCellCount + 1> killers_{};
    std::uint64_t nodes_ = 0;
    std::uint64_t nextCheck_ = 0;
    bool stopped_ = false;
};

// The game's own Board.
using Search = SearchOf<kBoardSize, Rule::FreeStyle>;

} // namespace engine
