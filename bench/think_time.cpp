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

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <time.h>

namespace {

using engine::Mark;
using engine::Strength;
using Cells = std::array<Mark, engine::kCellCount>;
using Millis = std::chrono::duration<double, std::milli>;

constexpr std::uint64_t kOpponentNodes = 20'000;

Mark other(Mark mark)
{
    return mark == Mark::O ? Mark::X : Mark::O;
}

bool hasFive(const Cells &cells, Mark mark)
{
    return std::any_of(engine::kLines.begin(), engine::kLines.end(), [&](const engine::Line &line) {
        return std::all_of(line.begin(), line.end(), [&](int cell) { return cells[cell] == mark; });
    });
}

double cpuMillis()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// A random free cell of the 4 x 4 middle of the Board, -1 when it is full.
int nearCentre(const Cells &cells, std::mt19937_64 &random)
{
    std::vector<int> free;
    for (int y = 3; y <= 6; ++y)
        for (int x = 3; x <= 6; ++x)
            if (cells[engine::cellIndex(x, y)] == Mark::Empty)
                free.push_back(engine::cellIndex(x, y));
    return free.empty() ? -1 : free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(random)];
}

// Whether a mark on the empty cell would stand in an unbroken four with both ends free.
bool makesOpenFour(const Cells &cells, int cell, Mark mark)
{
    const int x = engine::columnOf(cell);
    const int y = engine::rowOf(cell);
    const auto at = [&](int cx, int cy) {
        return cx >= 0 && cx < engine::kBoardSize && cy >= 0 && cy < engine::kBoardSize
                   ? cells[engine::cellIndex(cx, cy)]
                   : other(mark); // off the Board counts as a blocked end
    };
    for (const auto &[dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
        int back = 1;
        while (at(x - back * dx, y - back * dy) == mark)
            ++back;
        int ahead = 1;
        while (at(x + ahead * dx, y + ahead * dy) == mark)
            ++ahead;
        if (back + ahead - 1 == 4 && at(x - back * dx, y - back * dy) == Mark::Empty
            && at(x + ahead * dx, y + ahead * dy) == Mark::Empty)
            return true;
    }
    return false;
}

enum class Defence { FivesOnly, OpenThreesToo };

// The casual player: five if it can, the block of a five the other side could make next,
// with OpenThreesToo also the cell where the other side would make an open four; else the
// cell that lengthens its own longest live line most. It never looks further.
int casualMove(const Cells &cells, Mark me, Defence defence, std::mt19937_64 &random)
{
    const auto completes = [&cells](int cell, Mark mark) {
        for (int l = 0; l < engine::kCellLines[cell].count; ++l) {
            const engine::Line &line = engine::kLines[engine::kCellLines[cell].line[l]];
            if (std::count_if(line.begin(), line.end(), [&](int c) { return cells[c] == mark; }) == 4)
                return true;
        }
        return false;
    };
    std::vector<int> free;
    for (int cell = 0; cell < engine::kCellCount; ++cell)
        if (cells[cell] == Mark::Empty)
            free.push_back(cell);
    std::shuffle(free.begin(), free.end(), random);
    for (Mark mark : {me, other(me)})
        for (int cell : free)
            if (completes(cell, mark))
                return cell;
    if (defence == Defence::OpenThreesToo)
        for (int cell : free)
            if (makesOpenFour(cells, cell, other(me)))
                return cell;
    int best = -1;
    int bestLength = -1;
    for (int cell : free) {
        int length = 0;
        for (int l = 0; l < engine::kCellLines[cell].count; ++l) {
            const engine::Line &line = engine::kLines[engine::kCellLines[cell].line[l]];
            if (std::any_of(line.begin(), line.end(), [&](int c) { return cells[c] == other(me); }))
                continue;
            length = std::max<int>(length, static_cast<int>(std::count_if(line.begin(), line.end(),
                                                                           [&](int c) { return cells[c] == me; })));
        }
        if (length > bestLength) {
            best = cell;
            bestLength = length;
        }
    }
    // No live line of its own: somewhere in the middle, as people start.
    const int middle = bestLength == 0 ? nearCentre(cells, random) : -1;
    return middle >= 0 ? middle : best;
}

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
            request.cells = cells;
            request.toMove = computer;
            request.strength = strength;
            request.moveTime = engine::moveTimeFor(strength);
            request.seed = seed;
            const double cpuStart = cpuMillis();
            const auto start = std::chrono::steady_clock::now();
            cell = engine.play(request).cell;
            times.wall.push_back(Millis(std::chrono::steady_clock::now() - start).count());
            times.cpu.push_back(cpuMillis() - cpuStart);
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

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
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
                request.cells = cells;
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
                    percentile(times.wall, 0.5), percentile(times.wall, 0.9), percentile(times.wall, 1.0),
                    percentile(times.cpu, 0.5), percentile(times.cpu, 1.0), outcomes[0], outcomes[1], outcomes[2]);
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
