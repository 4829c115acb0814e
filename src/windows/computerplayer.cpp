// computerplayer.cpp: the computer opponent at the window's side: the engine thinking off the GUI thread.
// SPDX-License-Identifier: MIT
#include "computerplayer.h"

#include <QMetaObject>
#include <QRandomGenerator>

using namespace std::chrono_literals;

namespace {

// A hint is the engine's best at full strength within what a player waits for gladly.
constexpr std::chrono::milliseconds kHintTime = 500ms;

engine::Mark engineMark(game::Mark mark)
{
    return mark == game::Mark::O ? engine::Mark::O : engine::Mark::X;
}

} // namespace

ComputerPlayer::ComputerPlayer(ComputerLimits limits, QObject *parent)
    : QObject(parent)
    , limits_(limits)
    , seed_(limits.seed.value_or(QRandomGenerator::global()->generate64()))
    , worker_([this](std::stop_token quit) { work(std::move(quit)); })
{
}

ComputerPlayer::~ComputerPlayer()
{
    stop();
    worker_.request_stop();
    worker_.join();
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
    engine::Request request = requestFor(game);
    request.strength = strength_;
    request.moveTime =
        limits_.moveTime == ComputerLimits::kStrengthsOwnTime ? engine::moveTimeFor(strength_) : limits_.moveTime;
    start(Search::Move, request, game.gameNumber());
}

void ComputerPlayer::hint(const game::Game &game)
{
    engine::Request request = requestFor(game);
    request.strength = engine::Strength::Master;
    request.moveTime = limits_.moveTime == ComputerLimits::kStrengthsOwnTime ? kHintTime : limits_.moveTime;
    start(Search::Hint, request, game.gameNumber());
}

void ComputerPlayer::start(Search kind, engine::Request request, int gameNumber)
{
    stop();
    request.maxNodes = limits_.maxNodes;
    request.seed = seed_;
    searching_ = kind;
    {
        const std::lock_guard lock(mutex_);
        pending_ = Job{request, ticket_, gameNumber, kind};
    }
    wake_.notify_one();
}

void ComputerPlayer::stop()
{
    // A new ticket turns away an answer already posted by the search that ends here.
    ++ticket_;
    searching_ = Search::None;
    const std::lock_guard lock(mutex_);
    pending_.reset();
    searchStop_.request_stop();
    searchStop_ = std::stop_source();
}

void ComputerPlayer::forget()
{
    stop();
    seed_ = limits_.seed.value_or(QRandomGenerator::global()->generate64());
}

void ComputerPlayer::work(std::stop_token quit)
{
    for (;;) {
        std::optional<Job> job;
        std::stop_token searchStop;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, quit, [this] { return pending_.has_value(); }))
                return;
            job = std::exchange(pending_, std::nullopt);
            searchStop = searchStop_.get_token();
        }
        // Made on the first search asked of it, here and not on the GUI thread: its table
        // is the one large allocation of the run, and a run of two-player games never pays it.
        if (!engine_)
            engine_ = std::make_unique<engine::Engine>();
        const engine::Answer answer = engine_->play(job->request, searchStop);
        if (searchStop.stop_requested())
            continue;
        // Posting is the only thing this thread does with Qt; the answer is read on the GUI thread.
        QMetaObject::invokeMethod(
            this,
            [this, ticket = job->ticket, kind = job->kind, gameNumber = job->gameNumber, cell = answer.cell] {
                deliver(ticket, kind, gameNumber, cell);
            },
            Qt::QueuedConnection);
    }
}

void ComputerPlayer::deliver(std::uint64_t ticket, Search kind, int gameNumber, int engineCell)
{
    if (ticket != ticket_)
        return;
    searching_ = Search::None;
    if (engineCell < 0)
        return;
    if (kind == Search::Move)
        Q_EMIT moveChosen(gameNumber, board::cellOf(engineCell));
    else
        Q_EMIT hintFound(gameNumber, board::cellOf(engineCell));
}
