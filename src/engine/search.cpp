// search.cpp: forced replies first, then the threat solvers, then alpha-beta with a table over threat-ordered, defence-only-when-threatened move lists.
// SPDX-License-Identifier: MIT
#include "engine/search.h"

#include "engine/check.h"
#include "engine/evaluate.h"
#include "engine/zobrist.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kInfinity = kWin + 1;
// Clock reads are not free: look at it every this many nodes (well under a millisecond).
constexpr std::uint64_t kCheckInterval = 256;
constexpr int kMaxFoursInSolver = 40;
constexpr int kMaxFoursAtLeaf = 12;
constexpr int kMaxThreatsInSolver = 8;
// The other side's threat sequences a root move must survive may run longer than our own.
constexpr int kMaxThreatsInDefence = 12;
constexpr std::uint64_t kQuickDefenceLook = 200;
// Moves from this one on in a node's list may be searched one ply shallower first.
constexpr int kLateMove = 3;
// Extensions stop this deep, so a chain of threats cannot run the search away.
constexpr int kMaxPly = 60;
// A beginner who overlooks a three plays one of its own few best-looking moves.
constexpr int kOverlookChoices = 3;
constexpr std::uint64_t kOverlookStream = 0x9e3779b97f4a7c15;

// Win scores count plies from the root; the table holds them counted from the node.
int toTable(int score, int ply)
{
    if (score >= kWinBound)
        return score + ply;
    if (score <= -kWinBound)
        return score - ply;
    return score;
}

int fromTable(int score, int ply)
{
    if (score >= kWinBound)
        return score - ply;
    if (score <= -kWinBound)
        return score + ply;
    return score;
}

template <typename Moves>
void moveToFront(Moves &moves, int count, int cell)
{
    for (int i = 0; i < count; ++i)
        if (moves[i].cell == cell) {
            std::rotate(moves.begin(), moves.begin() + i, moves.begin() + i + 1);
            return;
        }
}

} // namespace

SearchProfile profileOf(Strength strength)
{
    switch (strength) {
    case Strength::Beginner:
        return {.maxDepth = 1, .width = 8, .rootWidth = 10, .randomMargin = 3'000, .overlookThreePercent = 85};
    case Strength::Advanced:
        return {.maxDepth = 4,
                .width = 10,
                .rootWidth = kMaxCellCount,
                .rootFourBudget = 2'000,
                .randomMargin = 150,
                .doubleThreatWins = true};
    case Strength::Master:
        break;
    }
    return {.maxDepth = kMaxPly,
            .width = 14,
            .rootWidth = kMaxCellCount,
            .rootFourBudget = 200'000,
            .leafFourBudget = 20,
            .rootThreatBudget = 5'000,
            .rootDefenceBudget = 60'000,
            .extendThreats = true,
            .doubleThreatWins = true,
            .lateMoveReduction = true,
            .killerMoves = true};
}

template <int N, Rule R>
SearchOf<N, R>::SearchOf(std::size_t tableBytes)
    : table_(tableBytes == 0 ? TranspositionTable() : TranspositionTable(tableBytes))
{
    // The solvers stop with the search: on time, on the stop token and within the node limit.
    solver_.setInterrupt([this] {
        checkLimits();
        return stopped_;
    });
}

template <int N, Rule R>
void SearchOf<N, R>::checkLimits()
{
    // The node limit holds to the node, so a limit gives the same answer on any machine.
    nextCheck_ = nodes_ + kCheckInterval;
    if (limits_.maxNodes != 0)
        nextCheck_ = std::min(nextCheck_, limits_.maxNodes);
    if ((limits_.maxNodes != 0 && nodes_ >= limits_.maxNodes) || limits_.stop.stop_requested()
        || (limits_.timed && std::chrono::steady_clock::now() >= limits_.deadline))
        stopped_ = true;
}

// Counts the solver's marks as nodes.
template <int N, Rule R>
void SearchOf<N, R>::spend(std::uint64_t solverNodes)
{
    nodes_ += solverNodes;
    if (nodes_ >= nextCheck_)
        checkLimits();
}

// Only the leaves of the principal line look for a win by fours: everywhere else the look
// cost most of the nodes and played worse for it.
template <int N, Rule R>
int SearchOf<N, R>::leafScore(int ply, bool principal)
{
    if (principal && profile_.leafFourBudget > 0) {
        int unused = -1;
        const int length = solver_.findFourWin(*position_, kMaxFoursAtLeaf, profile_.leafFourBudget, unused);
        spend(solver_.nodes());
        if (length > 0)
            return winIn(ply + length);
    }
    return evaluate(*position_);
}

template <int N, Rule R>
int SearchOf<N, R>::pvs(int depth, int alpha, int beta, int ply, bool principal)
{
    check([&] { return alpha < beta; }, "alpha < beta");
    check([&] { return principal || beta == alpha + 1; }, "a null window off the principal line");
    if (++nodes_ >= nextCheck_)
        checkLimits();
    if (stopped_)
        return 0;
    Position &position = *position_;
    const int side = position.sideToMove();
    const int other = otherSide(side);
    if (!isEmptySet(position.fiveCells(side)))
        return winIn(ply + 1);
    if (position.isFull())
        return 0;
    const auto &threats = position.fiveCells(other);
    const int threatCount = cellCount(threats);
    if (threatCount >= 2)
        return lossIn(ply + 2);
    if (threatCount == 0 && !isEmptySet(position.cellsWith(side, Threat::OpenFour)))
        return winIn(ply + 3);
    if (profile_.doubleThreatWins && threatCount == 0 && winsByTwoThreats(position))
        return winIn(ply + 5);
    if (threatCount == 0 && depth <= 0) {
        if (!(profile_.extendThreats && ply < kMaxPly && facesOpenThree(position)))
            return leafScore(ply, principal);
        // An open three against us makes the static score meaningless: search the answers.
        depth = 1;
    }

    // No line of play from here can beat a win already found nearer the root.
    alpha = std::max(alpha, lossIn(ply + 2));
    beta = std::min(beta, winIn(ply + 1));
    if (alpha >= beta)
        return alpha;

    int tableMove = -1;
    if (const TableEntry *entry = table_.probe(position.key())) {
        tableMove = entry->move;
        const int score = fromTable(entry->score, ply);
        if (!principal && entry->depth >= depth
            && (entry->bound == Bound::Exact || (entry->bound == Bound::Lower && score >= beta)
                || (entry->bound == Bound::Upper && score <= alpha)))
            return score;
    }

    MoveList moves;
    int count = 0;
    bool allMoves = true;
    int childDepth = depth - 1;
    if (threatCount == 1) {
        // A four must be blocked; the reply costs no depth.
        moves[count++] = {firstCell(threats), 0};
        childDepth = depth;
    } else {
        count = generateMoves(position, moves);
        if (count == 0)
            return lossIn(ply + 4);
        for (int i = 0; i < count; ++i) {
            ScoredMove &move = moves[i];
            if (move.cell == tableMove)
                move.score = stageFloor(MoveStage::TableMove);
            else if (profile_.killerMoves && move.score < stageFloor(MoveStage::Killer)
                     && (move.cell == killers_[ply][0] || move.cell == killers_[ply][1]))
                move.score = stageFloor(MoveStage::Killer) + (move.cell == killers_[ply][0] ? 1 : 0);
        }
        sortBest<N>(moves, count);
        allMoves = count <= profile_.width;
        count = std::min(count, profile_.width);
    }

    // A move that makes or stops no threat, searched before the position changes.
    std::array<bool, kCellCount> quiet;
    for (int i = 0; i < count; ++i)
        quiet[i] = position.threat(side, moves[i].cell) == Threat::None && position.threat(other, moves[i].cell) == Threat::None
            && moves[i].cell != tableMove;
    const int alphaAtStart = alpha;
    int best = -kInfinity;
    int bestMove = moves[0].cell;
    for (int i = 0; i < count; ++i) {
        const int cell = moves[i].cell;
        position.play(cell);
        int score;
        if (i == 0) {
            score = -pvs(childDepth, -beta, -alpha, ply + 1, principal);
        } else {
            // Late quiet moves first get a shallower look, and a full one only if they surprise.
            const bool reduce = profile_.lateMoveReduction && i >= kLateMove && childDepth >= 2 && quiet[i];
            score = -pvs(childDepth - (reduce ? 1 : 0), -alpha - 1, -alpha, ply + 1, false);
            if (reduce && score > alpha)
                score = -pvs(childDepth, -alpha - 1, -alpha, ply + 1, false);
            if (score > alpha && score < beta)
                score = -pvs(childDepth, -beta, -alpha, ply + 1, true);
        }
        position.undo(cell);
        if (stopped_)
            return 0;
        if (score > best) {
            best = score;
            bestMove = cell;
            alpha = std::max(alpha, score);
            if (alpha >= beta) {
                if (quiet[i] && killers_[ply][0] != cell) {
                    killers_[ply][1] = killers_[ply][0];
                    killers_[ply][0] = cell;
                }
                break;
            }
        }
    }
    // No five comes sooner than the next ply, no loss before the one after.
    check([&] { return best >= lossIn(ply + 2) && best <= winIn(ply + 1); }, "a score inside its bounds");
    // Over a few of the moves, a score is only what one of them reaches: a lower bound,
    // and nothing at all when none of them reached alpha.
    if (allMoves) {
        const Bound bound = best >= beta ? Bound::Lower : best > alphaAtStart ? Bound::Exact : Bound::Upper;
        storeProved(depth, best, ply, bound, bestMove, {alphaAtStart, beta, allMoves});
    } else if (best > alphaAtStart) {
        storeProved(depth, best, ply, Bound::Lower, bestMove, {alphaAtStart, beta, allMoves});
    }
    return best;
}

// What a node proved with the window it had: an exact score or an upper bound only over
// all its moves, a lower bound only from a move that reached past alpha.
template <int N, Rule R>
void SearchOf<N, R>::storeProved(int depth, int score, int ply, Bound bound, int move, const Proof &proof)
{
    check([&] { return bound != Bound::Exact || (proof.allMoves && proof.alpha < score && score < proof.beta); },
          "an exact entry only for a score inside the window over all moves");
    check([&] { return bound != Bound::Upper || (proof.allMoves && score <= proof.alpha); },
          "an upper bound only for a node that failed low over all its moves");
    check([&] { return bound != Bound::Lower || score >= proof.beta || (!proof.allMoves && score > proof.alpha); },
          "a lower bound only from a move that reached past alpha");
    table_.store(position_->key(), depth, toTable(score, ply), bound, move);
}

template <int N, Rule R>
Answer SearchOf<N, R>::chooseAtRandom(MoveList &moves, int count, Answer best) const
{
    best.score = -kInfinity;
    for (int i = 0; i < count; ++i)
        best.score = std::max(best.score, moves[i].score);
    std::uint64_t state = limits_.seed ^ position_->key();
    int near = 0;
    for (int i = 0; i < count; ++i)
        if (moves[i].score >= best.score - profile_.randomMargin)
            moves[near++] = moves[i];
    if (near > 0) {
        const int pick = static_cast<int>(splitMix64(state) % static_cast<std::uint64_t>(near));
        best.cell = moves[pick].cell;
        best.score = moves[pick].score;
    }
    return best;
}

template <int N, Rule R>
Answer SearchOf<N, R>::run(Position &position, const SearchProfile &profile, const SearchLimits &limits)
{
    position_ = &position;
    profile_ = profile;
    limits_ = limits;
    nodes_ = 0;
    stopped_ = false;
    for (auto &killers : killers_)
        killers = {-1, -1};
    checkLimits();
    table_.newSearch();

    const int side = position.sideToMove();
    const int other = otherSide(side);
    // A five now, the block of the other side's four, or an open four: no search can do better.
    if (!isEmptySet(position.fiveCells(side)))
        return {firstCell(position.fiveCells(side)), winIn(1), 1, 1};
    if (const auto &fives = position.fiveCells(other); !isEmptySet(fives))
        return {firstCell(fives), cellCount(fives) >= 2 ? lossIn(2) : 0, 1, 1};
    if (const auto &openFours = position.cellsWith(side, Threat::OpenFour); !isEmptySet(openFours))
        return {firstCell(openFours), winIn(3), 1, 1};

    const auto budgetOf = [&](std::uint64_t budget) {
        return limits.maxNodes != 0 ? std::min(budget, limits.maxNodes / 2) : budget;
    };
    int winning = -1;
    int length = 0;
    if (profile.rootFourBudget > 0) {
        length = solver_.findFourWin(position, kMaxFoursInSolver, budgetOf(profile.rootFourBudget), winning);
        spend(solver_.nodes());
    }
    if (length == 0 && !stopped_ && profile.rootThreatBudget > 0) {
        length = solver_.findThreatWin(position, kMaxThreatsInSolver, budgetOf(profile.rootThreatBudget), winning);
        spend(solver_.nodes());
    }
    if (length > 0)
        return {winning, winIn(length), 1, nodes_};
    return searchRoot(Answer{});
}

// A move after which the other side wins by fours and threes is no move at all, unless
// every move is one. The main search would see such a win only plies too late.
template <int N, Rule R>
int SearchOf<N, R>::dropLosingMoves(MoveList &moves, int count)
{
    Position &position = *position_;
    const std::uint64_t total = limits_.maxNodes != 0 ? std::min(profile_.rootDefenceBudget, limits_.maxNodes / 4) : profile_.rootDefenceBudget;
    // Where the other side has a threat sequence even if we pass, every move gets a share
    // of the budget for a deep look; elsewhere a quick one is enough.
    const int side = position.sideToMove();
    position.setSideToMove(otherSide(side));
    int unusedFirst = -1;
    const int theirs = solver_.findThreatWin(position, kMaxThreatsInDefence, total / 4, unusedFirst);
    spend(solver_.nodes());
    position.setSideToMove(side);
    const std::uint64_t budget = theirs > 0 ? std::max<std::uint64_t>(total / static_cast<std::uint64_t>(count), kQuickDefenceLook)
                                               : kQuickDefenceLook;
    MoveList kept;
    int keptCount = 0;
    for (int i = 0; i < count && !stopped_; ++i) {
        position.play(moves[i].cell);
        int unused = -1;
        const int length = position.winner() == kNoSide ? solver_.findThreatWin(position, kMaxThreatsInDefence, budget, unused) : 0;
        spend(solver_.nodes());
        position.undo(moves[i].cell);
        if (length == 0)
            kept[keptCount++] = moves[i];
    }
    if (stopped_ || keptCount == 0)
        return count;
    moves = kept;
    return keptCount;
}

template <int N, Rule R>
Answer SearchOf<N, R>::searchRoot(Answer answer)
{
    Position &position = *position_;
    MoveList moves;
    if (profile_.overlookThreePercent > 0 && facesOpenThree(position)) {
        // Its own draw, apart from the one chooseAtRandom() makes.
        std::uint64_t state = (limits_.seed ^ position.key()) + kOverlookStream;
        if (splitMix64(state) % 100 < static_cast<std::uint64_t>(profile_.overlookThreePercent)) {
            const int count = std::min(ownMoves(position, moves), kOverlookChoices);
            if (count > 0) {
                const int pick = static_cast<int>(splitMix64(state) % static_cast<std::uint64_t>(count));
                return {moves[pick].cell, 0, 1, nodes_};
            }
        }
    }
    int count = generateMoves(position, moves);
    if (count == 0) {
        // Nothing answers the other side's three: lose as late as the Board allows.
        for (int cell = 0; cell < kCellCount; ++cell)
            if (position.isEmpty(cell))
                moves[count++] = {cell, moveValue(position, cell)};
        std::stable_sort(moves.begin(), moves.begin() + count, [](const ScoredMove &a, const ScoredMove &b) { return a.score > b.score; });
    }
    count = std::min(count, profile_.rootWidth);
    if (profile_.rootDefenceBudget > 0)
        count = dropLosingMoves(moves, count);
    answer.cell = moves[0].cell;
    answer.score = 0;
    // Before the first probe, the table's memory, a step at a time within the limits: a
    // search stopped here plays the best-ordered move left.
    while (!table_.warm() && !stopped_) {
        table_.warmStep();
        checkLimits();
    }

    const bool exactScores = profile_.randomMargin > 0;
    // The scores of the last depth searched to its end: a stopped depth's are not comparable.
    MoveList finished = moves;
    int finishedCount = 0;
    for (int depth = 1; depth <= profile_.maxDepth && !stopped_; ++depth) {
        int alpha = -kInfinity;
        int best = -kInfinity;
        int bestCell = -1;
        for (int i = 0; i < count; ++i) {
            const int cell = moves[i].cell;
            position.play(cell);
            int score;
            if (i == 0 || exactScores) {
                score = -pvs(depth - 1, -kInfinity, exactScores ? kInfinity : -alpha, 1, true);
            } else {
                score = -pvs(depth - 1, -alpha - 1, -alpha, 1, false);
                if (score > alpha)
                    score = -pvs(depth - 1, -kInfinity, -alpha, 1, true);
            }
            position.undo(cell);
            if (stopped_)
                break;
            moves[i].score = score;
            if (score > best) {
                best = score;
                bestCell = cell;
                alpha = std::max(alpha, score);
            }
        }
        // A move searched to the end of this depth beats the last depth's choice: the
        // last choice was searched first, so any later one that stood out did so against it.
        if (bestCell >= 0) {
            answer.cell = bestCell;
            answer.score = best;
        }
        if (stopped_)
            break;
        answer.depth = depth;
        moveToFront(moves, count, bestCell);
        finished = moves;
        finishedCount = count;
        if (isWinScore(best))
            break;
    }
    answer.nodes = nodes_;
    if (exactScores && finishedCount > 0)
        answer = chooseAtRandom(finished, finishedCount, answer);
    return answer;
}

#define ZENKOLKY_INSTANTIATE(size, rule) template class SearchOf<size, rule>;
ZENKOLKY_ENGINE_BOARDS(ZENKOLKY_INSTANTIATE)
#undef ZENKOLKY_INSTANTIATE

} // namespace engine
