// computerplayer.h: the computer opponent at the window's side: the engine thinking off the GUI thread.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/engine.h"
#include "game/game.h"

#include <QObject>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

// What holds the engine back. The program always plays with the defaults; tests set a
// node limit and no clock, so that every move is the same on every machine.
struct ComputerLimits {
    // Stands for the strength's own time per move (engine::moveTimeFor).
    static constexpr std::chrono::milliseconds kStrengthsOwnTime{-1};

    std::uint64_t maxNodes = 0;                            // 0: no node limit
    std::uint64_t seed = 0;                                // the beginner's randomness
    std::chrono::milliseconds moveTime = kStrengthsOwnTime; // 0: no clock
};

// The position of the game as the engine reads it, with the side to move.
engine::Request requestFor(const game::Game &game);

// One engine for the whole run, kept across moves so its table is allocated once (on the
// first move asked of it), and one thread that searches a copy of the position. The
// engine never sees a Qt object: the thread hands its answer back to this object's
// thread with a queued call, and an answer for a search that was stopped or replaced
// since is dropped there.
class ComputerPlayer : public QObject
{
    Q_OBJECT

public:
    explicit ComputerPlayer(ComputerLimits limits, QObject *parent = nullptr);
    // Stops and joins a search under way.
    ~ComputerPlayer() override;

    void setStrength(engine::Strength strength) { strength_ = strength; }
    engine::Strength strength() const { return strength_; }

    // Starts a search for the side to move in the game as it stands; a search under way
    // is stopped first. The answer comes as moveChosen(), tagged with the game's number.
    void think(const game::Game &game);
    // Asks the search to stop and waits for its thread: the engine answers a stop within
    // milliseconds. No moveChosen() follows for it, even one already on its way.
    void stop();
    // Drops what the engine learnt, as a new game should (stops first).
    void forget();
    // From think() until its answer has been delivered or the search stopped.
    bool thinking() const { return thinking_; }

Q_SIGNALS:
    // cell counts from 1 in reading order, as the Board does.
    void moveChosen(int gameNumber, int cell);

private:
    void deliver(std::uint64_t ticket, int gameNumber, int engineCell);

    ComputerLimits limits_;
    engine::Strength strength_ = engine::Strength::Advanced;
    std::unique_ptr<engine::Engine> engine_;
    // Each search gets a ticket; only the answer bearing the latest one is delivered.
    std::uint64_t ticket_ = 0;
    bool thinking_ = false;
    // Declared last so it is joined before the engine it uses goes.
    std::jthread worker_;
};
