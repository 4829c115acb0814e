// engine.cpp: turns a request into a Position and a search profile, and checks the request first.
// SPDX-License-Identifier: MIT
#include "engine/engine.h"

#include "engine/search.h"

#include <new>

namespace engine {

namespace {

// The table takes what memory there is; the rest of the search must fit beside it, so
// where it does not, the table is asked for half as much until it does.
std::unique_ptr<Search> makeSearch(std::size_t tableBytes)
{
    while (true) {
        try {
            return std::make_unique<Search>(tableBytes);
        } catch (const std::bad_alloc &) {
            if (tableBytes == 0)
                throw;
            tableBytes /= 2;
        }
    }
}

} // namespace

Engine::Engine(std::size_t tableBytes)
    : search_(makeSearch(tableBytes))
{
}

Engine::~Engine() = default;

std::size_t Engine::tableBytes() const
{
    return search_->table().bytes();
}

void Engine::warmUp()
{
    TranspositionTable &table = search_->table();
    while (!table.warm())
        table.warmStep();
}

Answer Engine::play(const Request &request, std::stop_token stop)
{
    if (request.toMove == Mark::Empty)
        return {};
    const auto start = std::chrono::steady_clock::now();
    Position &position = search_->board();
    position.clear();
    // play() puts down the mark of the side to move, so each mark names its side first.
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (request.cells[cell] == Mark::Empty)
            continue;
        position.setSideToMove(request.cells[cell] == Mark::O ? 0 : 1);
        position.play(cell);
    }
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
    return search_->run(position, profile, limits);
}

} // namespace engine
