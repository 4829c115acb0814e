// think_time.cpp: how long the computer thinks per move in whole games, strength by strength, played as the window plays them;
// and whether a casual player beats Začátečník.
// SPDX-License-Identifier: MIT
// Usage: think_time [games per strength] [casual games] [seed]
// The computer side is what the window runs: a fresh engine per game, kept across its
// moves, with the strength's own move time and no node limit. Its opponent is the engine
// at Pokročilý held to a node limit, so that it answers quickly and the games last, from
// a first mark of its own drawn at random near the centre. The times are wall-clock, what
// a player waits, and CPU time of the thinking thread beside them.
#include "engine/engine.h"
#include "scripted_players.h"
#include "timing.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Mark;
using engine::Strength;
using Cells = std::array<Mark, engine::kCellCount>;
using Millis = std::chrono::duration<double, std::milli>;

constexpr std::uint64_t kOpponentNodes = 20'000;

using scripted::casualMove;
using scripted::Defence;
using scripted::hasFive;
using scripted::nearCentre;
using scripted::other;

enum class Outcome { ComputerWon, Draw, ComputerLost };

struct Times {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// One game: the computer plays `computer` at `strength`; `opponent` answers for the other side.
template <typename Opponent>
Outcome playGame(Strength strength, Mark computer, std::uint64_t seed, Times &times, Opponent opponent)
{
    engine::Engine engine;
    Cells cells{};
    Mark toMove = Mark::O;
    for (int placed = 0; placed < engine::kCellCount; ++placed) {
        int cell = -1;
        if (toMove == computer) {
            engine::Request request;
            std::copy(cells.begin(), cells.end(), request.cells.begin());
            request.toMove = computer;
            request.strength = strength;
            request.moveTime = engine::moveTimeFor(strength);
            request.seed = seed;
            const double cpuStart = timing::threadCpuMillis();
            const auto start = std::chrono::steady_clock::now();
            cell = engine.play(request).cell;
            times.wall.push_back(Millis(std::chrono::steady_clock::now() - start).count());
            times.cpu.push_back(timing::threadCpuMillis() - cpuStart);
        } else {
            cell = opponent(cells, toMove, placed);
        }
        if (cell < 0 || cell >= engine::kCellCount || cells[cell] != Mark::Empty) {
            std::fprintf(stderr, "think_time: an illegal move %d\n", cell);
            std::exit(1);
        }
        cells[cell] = toMove;
        if (hasFive(cells, toMove))
            return toMove == computer ? Outcome::ComputerWon : Outcome::ComputerLost;
        toMove = other(toMove);
    }
    return Outcome::Draw;
}

} // namespace

int main(int argc, char **argv)
{
    const int games = argc > 1 ? std::atoi(argv[1]) : 10;
    const int casualGames = argc > 2 ? std::atoi(argv[2]) : 40;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;

    if (games > 0)
        std::printf("%-11s %5s %6s %7s %10s %10s %10s %10s %10s   %s\n", "strength", "games", "moves", "at cap",
                    "median ms", "p90 ms", "slowest ms", "cpu median", "cpu max", "won/drawn/lost by the computer");
    for (Strength strength : {Strength::Beginner, Strength::Advanced, Strength::Master}) {
        if (games <= 0)
            break;
        Times times;
        std::array<int, 3> outcomes{};
        for (int game = 0; game < games; ++game) {
            std::mt19937_64 random(seed * 1000 + static_cast<std::uint64_t>(game));
            engine::Engine opponentEngine;
            const auto opponent = [&](const Cells &cells, Mark mark, int placed) {
                if (placed < 2)
                    return nearCentre(cells, random);
                engine::Request request;
                std::copy(cells.begin(), cells.end(), request.cells.begin());
                request.toMove = mark;
                request.strength = Strength::Advanced;
                request.maxNodes = kOpponentNodes;
                return opponentEngine.play(request).cell;
            };
            const Mark computer = game % 2 == 0 ? Mark::O : Mark::X;
            ++outcomes[static_cast<std::size_t>(playGame(strength, computer, seed + game, times, opponent))];
        }
        // Moves that took (nearly) the whole time allowed: the search was stopped by the clock.
        const double cap = 0.95 * static_cast<double>(engine::moveTimeFor(strength).count());
        const auto atCap = std::count_if(times.wall.begin(), times.wall.end(), [cap](double ms) { return ms >= cap; });
        std::printf("%-11s %5d %6zu %7td %10.1f %10.1f %10.1f %10.1f %10.1f   %d/%d/%d\n",
                    std::string(engine::strengthName(strength)).c_str(), games, times.wall.size(), atCap,
                    timing::percentile(times.wall, 0.5), timing::percentile(times.wall, 0.9), timing::percentile(times.wall, 1.0),
                    timing::percentile(times.cpu, 0.5), timing::percentile(times.cpu, 1.0), outcomes[0], outcomes[1], outcomes[2]);
    }

    // The casual player moves first in every other game.
    for (const auto &[defence, name] : {std::pair{Defence::FivesOnly, "blocks only a five"},
                                       std::pair{Defence::OpenThreesToo, "blocks an open three too"}}) {
        if (casualGames <= 0)
            break;
        // Outcomes from the casual player's side, by who moved first.
        std::array<std::array<int, 3>, 2> casual{};
        for (int game = 0; game < casualGames; ++game) {
            std::mt19937_64 random(seed * 7919 + static_cast<std::uint64_t>(game));
            Times unused;
            const bool casualFirst = game % 2 == 0;
            const auto player = [&random, defence](const Cells &cells, Mark mark, int) {
                return casualMove(cells, mark, defence, random);
            };
            const Outcome outcome =
                playGame(Strength::Beginner, casualFirst ? Mark::X : Mark::O, seed + game, unused, player);
            ++casual[casualFirst ? 0 : 1][2 - static_cast<std::size_t>(outcome)];
        }
        std::printf("casual player (%s) against %s, won/drawn/lost: moving first %d/%d/%d, second %d/%d/%d\n", name,
                    std::string(engine::strengthName(Strength::Beginner)).c_str(), casual[0][0], casual[0][1],
                    casual[0][2], casual[1][0], casual[1][1], casual[1][2]);
    }
    return 0;
}
