// engine.cpp: turns a request into a Position and a search profile, and checks the request first.
// SPDX-License-Identifier: MIT
#include "engine/engine.h"

#include "engine/search.h"

#include <new>

namespace engine {

// One board and rule's search behind the engine's one call.
class Player {
public:
    virtual ~Player() = default;
    virtual Answer play(const Request &request, std::stop_token stop) = 0;
    virtual TranspositionTable &table() = 0;
    virtual int grid() const = 0;
    virtual Rule rule() const = 0;
};

namespace {

template <int N, Rule R>
class PlayerOn final : public Player {
public:
    explicit PlayerOn(std::size_t tableBytes)
        : search_(tableBytes)
    {
    }

    TranspositionTable &table() override { return search_.table(); }
    int grid() const override { return N; }
    Rule rule() const override { return R; }

    Answer play(const Request &request, std::stop_token stop) override
    {
        using Cells = Grid<N>;
        const auto start = std::chrono::steady_clock::now();
        const int size = request.boardSize;
        auto &position = search_.board();
        position.clear(size);
        // play() puts down the mark of the side to move, so each mark names its side first.
        for (int cell = 0; cell < size * size; ++cell) {
            if (request.cells[cell] == Mark::Empty)
                continue;
            position.setSideToMove(request.cells[cell] == Mark::O ? 0 : 1);
            position.play(Cells::cellIndex(cell % size, cell / size));
        }
        position.settleWinner();
        if (position.winner() != kNoSide || position.isFull())
            return {};
        position.setSideToMove(request.toMove == Mark::O ? 0 : 1);

        SearchLimits limits;
        limits.timed = request.moveTime.count() > 0;
        limits.deadline = start + request.moveTime;
        limits.maxNodes = request.maxNodes;
        limits.stop = std::move(stop);
        limits.seed = request.seed;
        SearchProfile profile = profileOf(request.strength);
        if (request.maxDepth > 0)
            profile.maxDepth = request.maxDepth;
        Answer answer = search_.run(position, profile, limits);
        if (answer.cell >= 0)
            answer.cell = Cells::columnOf(answer.cell) + Cells::rowOf(answer.cell) * size;
        return answer;
    }

private:
    SearchOf<N, R> search_;
};

template <int N, Rule R>
std::unique_ptr<Player> makePlayerOn(std::size_t tableBytes)
{
    return std::make_unique<PlayerOn<N, R>>(tableBytes);
}

std::unique_ptr<Player> makePlayerFor(int grid, Rule rule, std::size_t tableBytes)
{
#define ZENKOLKY_MAKE(size, kind)                                                                                                 \
    if (grid == (size) && rule == (kind))                                                                                        \
        return makePlayerOn<size, kind>(tableBytes);
    ZENKOLKY_ENGINE_BOARDS(ZENKOLKY_MAKE)
#undef ZENKOLKY_MAKE
    return nullptr;
}

// The table takes what memory there is; the rest of the search must fit beside it, so
// where it does not, the table is asked for half as much until it does.
std::unique_ptr<Player> makePlayer(int grid, Rule rule, std::size_t tableBytes)
{
    while (true) {
        try {
            return makePlayerFor(grid, rule, tableBytes);
        } catch (const std::bad_alloc &) {
            if (tableBytes == 0)
                throw;
            tableBytes /= 2;
        }
    }
}

} // namespace

Engine::Engine(std::size_t tableBytes, int boardSize, Rule rule)
    : tableBytesAsked_(tableBytes)
    , player_(makePlayer(gridFor(boardSize) != 0 ? gridFor(boardSize) : kBoardSize, rule, tableBytes))
{
}

Engine::~Engine() = default;

std::size_t Engine::tableBytes() const
{
    return player_->table().bytes();
}

Answer Engine::play(const Request &request, std::stop_token stop)
{
    const int grid = gridFor(request.boardSize);
    if (request.toMove == Mark::Empty || grid == 0)
        return {};
    if (grid != player_->grid() || request.rule != player_->rule()) {
        // The old search and its table go first, so the two are never held at once.
        player_.reset();
        player_ = makePlayer(grid, request.rule, tableBytesAsked_);
    }
    return player_->play(request, std::move(stop));
}

} // namespace engine
