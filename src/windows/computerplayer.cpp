// computerplayer.cpp: the computer opponent at the window's side: the engine thinking off the GUI thread.
// SPDX-License-Identifier: MIT
#include "computerplayer.h"

#include <QMetaObject>

namespace {

engine::Mark engineMark(game::Mark mark)
{
    return mark == game::Mark::O ? engine::Mark::O : engine::Mark::X;
}

} // namespace

ComputerPlayer::ComputerPlayer(ComputerLimits limits, QObject *parent)
    : QObject(parent)
    , limits_(limits)
{
}

ComputerPlayer::~ComputerPlayer()
{
    stop();
}

engine::Request requestFor(const game::Game &game)
{
    engine::Request request;
    // The engine indexes cells as the shared lines do.
    for (int cell = 1; cell <= board::kCells; ++cell) {
        if (const std::optional<game::Mark> mark = game.at(cell))
            request.cells[static_cast<std::size_t>(board::indexOf(cell))] = engineMark(*mark);
    }
    request.toMove = engineMark(game.toMove());
    return request;
}

void ComputerPlayer::think(const game::Game &game)
{
    stop();
    // Made on the first move asked of it, so a run of two-player games never pays for its table.
    if (!engine_)
        engine_ = std::make_unique<engine::Engine>();
    engine::Request request = requestFor(game);
    const int gameNumber = game.gameNumber();
    request.strength = strength_;
    request.maxNodes = limits_.maxNodes;
    request.seed = limits_.seed;
    request.moveTime =
        limits_.moveTime == ComputerLimits::kStrengthsOwnTime ? engine::moveTimeFor(strength_) : limits_.moveTime;
    const std::uint64_t ticket = ++ticket_;
    thinking_ = true;
    worker_ = std::jthread([this, request, ticket, gameNumber, &engine = *engine_](std::stop_token stop) {
        const engine::Answer answer = engine.play(request, stop);
        if (stop.stop_requested())
            return;
        // Posting is the only thing this thread does with Qt; the answer is read on the GUI thread.
        QMetaObject::invokeMethod(
            this, [this, ticket, gameNumber, cell = answer.cell] { deliver(ticket, gameNumber, cell); },
            Qt::QueuedConnection);
    });
}

void ComputerPlayer::stop()
{
    // A new ticket turns away an answer already posted by the search that ends here.
    ++ticket_;
    thinking_ = false;
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

void ComputerPlayer::forget()
{
    stop();
    if (engine_)
        engine_->forget();
}

void ComputerPlayer::deliver(std::uint64_t ticket, int gameNumber, int engineCell)
{
    if (ticket != ticket_)
        return;
    thinking_ = false;
    // The thread has posted its last word; joining it now costs nothing.
    if (worker_.joinable())
        worker_.join();
    if (engineCell >= 0)
        Q_EMIT moveChosen(gameNumber, engineCell + 1);
}
