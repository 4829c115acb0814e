// computerplayer.h: the computer opponent at the window's side: the engine thinking off the GUI thread.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/engine.h"
#include "game/match.h"

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

// What holds the engine back. The program always plays with the defaults; tests set a
// node limit, no clock and a seed, so that every move is the same on every machine.
struct ComputerLimits {
    // Stands for the strength's own time per move (engine::moveTimeFor), and half a
    // second for a hint.
    static constexpr std::chrono::milliseconds kStrengthsOwnTime{-1};

    std::uint64_t maxNodes = 0;                            // 0: no node limit
    // The randomness of the lower strengths; none: a fresh seed for every game, so the
    // same moves of the player do not always meet the same answers.
    std::optional<std::uint64_t> seed;
    std::chrono::milliseconds moveTime = kStrengthsOwnTime; // 0: no clock
};

// The position the match asks about, as the engine reads it.
engine::Request requestFor(const game::ComputerRequest &asked);

// The computer the match asks, with one engine for the whole run and one thread that owns
// it, kept across moves and games. Everything slow happens on that thread: making the
// engine (allocating its table, on the first search asked of it) and the search itself,
// on a copy of the position. The GUI thread only hands over a request or asks the search
// to stop, and never waits for it: the engine never sees a Qt object, and its answer
// comes back as a queued answered() with the request's ticket, for the match to take or
// turn away.
class ComputerPlayer : public QObject, public game::ComputerOpponent
{
    Q_OBJECT

public:
    explicit ComputerPlayer(ComputerLimits limits, QObject *parent = nullptr);
    // Stops a search under way and waits for the thread, which the engine lets go
    // within milliseconds of a stop.
    ~ComputerPlayer() override;

    // A move at the request's strength, or a hint at full strength for a little while.
    void ask(const game::ComputerRequest &request) override;
    // Asks the search under way to stop and returns at once; a stopped search posts nothing.
    void stop() override;
    void newGame() override;

Q_SIGNALS:
    // On the GUI thread; cell counts from 1 in reading order, as the Board does.
    void answered(std::uint64_t ticket, int cell);

private:
    struct Job {
        engine::Request request;
        std::uint64_t ticket;
    };

    void work(std::stop_token quit);

    ComputerLimits limits_;
    std::uint64_t seed_ = 0;

    // Shared with the thread, under the mutex.
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<Job> pending_;
    std::stop_source searchStop_;

    // Made and used on the thread alone.
    std::unique_ptr<engine::Engine> engine_;
    // Declared last, so it goes first, before anything it uses.
    std::jthread worker_;
};
