// calibrate.cpp: how the three strengths fare against players that stand for people, and each against the one below.
// SPDX-License-Identifier: MIT
// Usage: calibrate [--games N] [--seed S] [--move-time MS] [--nodes N] [--only NAME]
// Matches, each of N games (100 by default) with the sides alternating, the first-named
// player moving first in the even games:
//   careless (blocks only a five) and casual (blocks an open three too, else lengthens
//   its own longest line) against Začátečník, Pokročilý and Mistr;
//   Pokročilý against Začátečník, Mistr against Pokročilý.
// The engine plays as the window does: a fresh seed each game and the strength's own
// time per move, unless --move-time or --nodes say otherwise (--nodes alone turns the
// clock off, so a run repeats exactly). --only runs the matches whose name contains NAME.
#include "engine/engine.h"
#include "scripted_players.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

using engine::Mark;
using engine::Strength;
using scripted::Cells;

struct Options {
    int games = 100;
    std::uint64_t seed = 1;
    std::optional<std::chrono::milliseconds> moveTime;
    std::uint64_t nodes = 0;
    std::string only;
};

// One side of a match: a name and, for each game, a fresh player that answers a move.
using Player = std::function<int(const Cells &, Mark)>;
struct Side {
    std::string name;
    std::function<Player(std::uint64_t gameSeed)> forGame;
};

Side scriptedSide(const char *name, scripted::Defence defence)
{
    return {name, [defence](std::uint64_t gameSeed) -> Player {
                auto random = std::make_shared<std::mt19937_64>(gameSeed);
                return [random, defence](const Cells &cells, Mark me) {
                    return scripted::casualMove(cells, me, defence, *random);
                };
            }};
}

Side engineSide(Strength strength, const Options &options)
{
    return {std::string(engine::strengthName(strength)), [strength, &options](std::uint64_t gameSeed) -> Player {
                // One engine for the game, as the window keeps its engine across the moves.
                auto engine = std::make_shared<engine::Engine>();
                return [engine, strength, gameSeed, &options](const Cells &cells, Mark me) {
                    engine::Request request;
                    std::copy(cells.begin(), cells.end(), request.cells.begin());
                    request.toMove = me;
                    request.strength = strength;
                    request.seed = gameSeed;
                    request.maxNodes = options.nodes;
                    request.moveTime = options.moveTime ? *options.moveTime
                        : options.nodes != 0          ? std::chrono::milliseconds(0)
                                                      : engine::moveTimeFor(strength);
                    return engine->play(request).cell;
                };
            }};
}

// printf pads by bytes; the names are UTF-8.
std::string padded(std::string text, std::size_t width)
{
    const auto letters = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    return text.append(letters < width ? width - letters : 0, ' ');
}

// 0: the first player won, 1: a draw, 2: the second won.
int playGame(const Player &first, const Player &second)
{
    Cells cells{};
    Mark toMove = Mark::O;
    for (int placed = 0; placed < engine::kCellCount; ++placed) {
        const int cell = (toMove == Mark::O ? first : second)(cells, toMove);
        if (cell < 0 || cell >= engine::kCellCount || cells[cell] != Mark::Empty) {
            std::fprintf(stderr, "calibrate: an illegal move %d\n", cell);
            std::exit(1);
        }
        cells[cell] = toMove;
        if (scripted::hasFive(cells, toMove))
            return toMove == Mark::O ? 0 : 2;
        toMove = scripted::other(toMove);
    }
    return 1;
}

// Won, drawn, lost from the first-named side's view, by who moved first.
void playMatch(const Side &a, const Side &b, const Options &options, std::uint64_t matchSeed)
{
    std::array<std::array<int, 3>, 2> tally{};
    for (int game = 0; game < options.games; ++game) {
        const std::uint64_t gameSeed = matchSeed * 100'003 + static_cast<std::uint64_t>(game);
        const Player playerA = a.forGame(gameSeed);
        const Player playerB = b.forGame(gameSeed ^ 0x9e3779b97f4a7c15ULL);
        const bool aFirst = game % 2 == 0;
        const int result = aFirst ? playGame(playerA, playerB) : 2 - playGame(playerB, playerA);
        ++tally[aFirst ? 0 : 1][static_cast<std::size_t>(result)];
    }
    const auto total = [&tally](std::size_t i) { return tally[0][i] + tally[1][i]; };
    std::printf("%s against %s %3d games: won %3d, drawn %3d, lost %3d (%5.1f %% won; first %d/%d/%d, "
                "second %d/%d/%d)\n",
                padded(a.name, 10).c_str(), padded(b.name, 11).c_str(), options.games, total(0), total(1), total(2),
                100.0 * total(0) / options.games, tally[0][0], tally[0][1], tally[0][2], tally[1][0], tally[1][1],
                tally[1][2]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const auto value = [&](const char *name) -> const char * {
            if (std::strcmp(argv[i], name) != 0 || i + 1 >= argc)
                return nullptr;
            return argv[++i];
        };
        if (const char *v = value("--games"))
            options.games = std::max(1, std::atoi(v));
        else if (const char *v = value("--seed"))
            options.seed = std::strtoull(v, nullptr, 10);
        else if (const char *v = value("--move-time"))
            options.moveTime = std::chrono::milliseconds(std::atoi(v));
        else if (const char *v = value("--nodes"))
            options.nodes = std::strtoull(v, nullptr, 10);
        else if (const char *v = value("--only"))
            options.only = v;
        else {
            std::fprintf(stderr, "usage: calibrate [--games N] [--seed S] [--move-time MS] [--nodes N] [--only NAME]\n");
            return 2;
        }
    }
    std::printf("command:");
    for (int i = 0; i < argc; ++i)
        std::printf(" %s", argv[i]);
    std::printf("\nmove time: %s\n", options.moveTime ? (std::to_string(options.moveTime->count()) + " ms").c_str()
                                     : options.nodes ? "none, a node limit"
                                                     : "each strength's own");

    const Side careless = scriptedSide("careless", scripted::Defence::FivesOnly);
    const Side casual = scriptedSide("casual", scripted::Defence::OpenThreesToo);
    const Side beginner = engineSide(Strength::Beginner, options);
    const Side advanced = engineSide(Strength::Advanced, options);
    const Side master = engineSide(Strength::Master, options);
    const std::pair<const Side *, const Side *> matches[] = {
        {&careless, &beginner}, {&careless, &advanced}, {&careless, &master}, {&casual, &beginner},
        {&casual, &advanced},   {&casual, &master},     {&advanced, &beginner}, {&master, &advanced},
    };
    std::uint64_t matchSeed = options.seed;
    for (const auto &[a, b] : matches) {
        ++matchSeed;
        if (!options.only.empty() && (a->name + " " + b->name).find(options.only) == std::string::npos)
            continue;
        playMatch(*a, *b, options, matchSeed);
    }
    return 0;
}
