// computerplayer.h: the computer opponent at the window's side: the engine thinking off the GUI thread.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/engine.h"
#include "game/game.h"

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

// The position of the game as the engine reads it, with the side to move.
engine::Request requestFor(const game::Game &game);

// One engine for the whole run and one thread that owns it, kept across moves and
// games. Everything slow happens on that thread: making the engine (allocating its
// table, on the first search asked of it) and the search itself, on a copy of the
// position. The GUI thread only hands over a request or asks
// the search to stop, and never waits for it: the engine never sees a Qt object, its
// answer comes back as a queued call, and an answer for a search that was stopped or
// replaced since is dropped there.
class ComputerPlayer : public QObject
{
    Q_OBJECT

public:
    explicit ComputerPlayer(ComputerLimits limits, QObject *parent = nullptr);
    // Stops a search under way and waits for the thread, which the engine lets go
    // within milliseconds of a stop.
    ~ComputerPlayer() override;

    void setStrength(engine::Strength strength) { strength_ = strength; }
    engine::Strength strength() const { return strength_; }

    // Starts a search for the side to move in the game as it stands, at the strength
    // set; a search under way is stopped first. The answer comes as moveChosen().
    void think(const game::Game &game);
    // The same at full strength for a little while, for the player to move: the
    // answer comes as hintFound().
    void hint(const game::Game &game);
    // Asks the search under way to stop and returns at once. No answer comes for it,
    // even one already on its way.
    void stop();
    // As a new game should: stops and draws a fresh seed. The engine has nothing to
    // forget: each of its searches starts clean.
    void forget();
    // From think() until its answer has been delivered or the search stopped.
    bool thinking() const { return searching_ == Search::Move; }
    // The same for hint().
    bool hinting() const { return searching_ == Search::Hint; }

Q_SIGNALS:
    // cell counts from 1 in reading order, as the Board does; gameNumber is the game's
    // number when the search began.
    void moveChosen(int gameNumber, int cell);
    void hintFound(int gameNumber, int cell);

private:
    enum class Search : std::uint8_t { None, Move, Hint };
    struct Job {
        engine::Request request;
        std::uint64_t ticket;
        int gameNumber;
        Search kind;
    };

    void start(Search kind, engine::Request request, int gameNumber);
    void work(std::stop_token quit);
    void deliver(std::uint64_t ticket, Search kind, int gameNumber, int engineCell);

    ComputerLimits limits_;
    engine::Strength strength_ = engine::Strength::Advanced;
    std::uint64_t seed_ = 0;
    // Each search gets a ticket; only the answer bearing the latest one is delivered.
    // Read and written on the GUI thread alone.
    std::uint64_t ticket_ = 0;
    Search searching_ = Search::None;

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
