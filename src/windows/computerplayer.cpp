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

engine::Request requestFor(const game::ComputerRequest &asked)
{
    engine::Request request;
    // The engine indexes cells as the shared lines do, one less than the Board's numbers.
    for (std::size_t index = 0; index < asked.cells.size(); ++index) {
        if (const std::optional<game::Mark> mark = asked.cells[index])
            request.cells[index] = engineMark(*mark);
    }
    request.toMove = engineMark(asked.toMove);
    return request;
}

void ComputerPlayer::ask(const game::ComputerRequest &asked)
{
    stop();
    engine::Request request = requestFor(asked);
    const bool hint = asked.task == game::ComputerRequest::Task::Hint;
    request.strength = hint ? engine::Strength::Master : static_cast<engine::Strength>(asked.strength);
    if (limits_.moveTime != ComputerLimits::kStrengthsOwnTime)
        request.moveTime = limits_.moveTime;
    else
        request.moveTime = hint ? kHintTime : engine::moveTimeFor(request.strength);
    request.maxNodes = limits_.maxNodes;
    request.seed = seed_;
    {
        const std::lock_guard lock(mutex_);
        pending_ = Job{request, asked.ticket};
    }
    wake_.notify_one();
}

void ComputerPlayer::stop()
{
    const std::lock_guard lock(mutex_);
    pending_.reset();
    searchStop_.request_stop();
    searchStop_ = std::stop_source();
}

void ComputerPlayer::newGame()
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
        if (searchStop.stop_requested() || answer.cell < 0)
            continue;
        // Posting is the only thing this thread does with Qt; the answer is read on the GUI thread.
        QMetaObject::invokeMethod(
            this, [this, ticket = job->ticket, cell = board::cellOf(answer.cell)] { Q_EMIT answered(ticket, cell); },
            Qt::QueuedConnection);
    }
}
