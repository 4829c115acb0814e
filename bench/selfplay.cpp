// selfplay.cpp: games of Mistr against itself at fixed nodes from random openings, the positions the static score is fitted on.
// SPDX-License-Identifier: MIT
//
// Usage: selfplay [--games N] [--nodes N] [--seed S] [--threads T]
// Prints one game a line, as eval_features reads them: the winning side (0 moved first,
// 1 second, -1 a draw), then the cells in the order they were played. Each game opens
// with two to six random marks near the centre, and each side gets its own node limit
// between half and twice --nodes, so that not every game ends as the opening decides.
// The same options print the same games, whatever --threads.
#include "engine/engine.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Mark;

struct Options {
    int games = 1000;
    std::uint64_t nodes = 3000;
    std::uint64_t seed = 1;
    int threads = 1;
};

constexpr int kMinOpening = 2;
constexpr int kMaxOpening = 6;
// The random marks go in the middle six by six cells.
constexpr int kOpeningFrom = 2;
constexpr int kOpeningTo = 8;

// The request's cells, the game's 10 x 10 in their first hundred.
bool fiveAt(const std::array<Mark, engine::kMaxCellCount> &cells, int cell)
{
    const engine::CellLines &through = engine::kCellLines[static_cast<std::size_t>(cell)];
    return std::any_of(through.line.begin(), through.line.begin() + through.count, [&](int line) {
        const engine::Line &cellsOfLine = engine::kLines[static_cast<std::size_t>(line)];
        return std::all_of(cellsOfLine.begin(), cellsOfLine.end(), [&](int c) { return cells[static_cast<std::size_t>(c)] == cells[static_cast<std::size_t>(cell)]; });
    });
}

std::string playGame(engine::Engine &engine, const Options &options, int game)
{
    std::mt19937_64 random(options.seed * 1'000'003 + static_cast<std::uint64_t>(game));
    std::vector<int> centre;
    for (int y = kOpeningFrom; y < kOpeningTo; ++y)
        for (int x = kOpeningFrom; x < kOpeningTo; ++x)
            centre.push_back(engine::cellIndex(x, y));
    std::shuffle(centre.begin(), centre.end(), random);
    const int openingMarks = std::uniform_int_distribution<int>(kMinOpening, kMaxOpening)(random);
    std::uniform_real_distribution<double> factor(0.5, 2.0);
    const std::array<std::uint64_t, 2> nodes{static_cast<std::uint64_t>(static_cast<double>(options.nodes) * factor(random)),
                                             static_cast<std::uint64_t>(static_cast<double>(options.nodes) * factor(random))};

    engine::Request request;
    std::vector<int> played;
    int winner = -1;
    for (int turn = 0; turn < engine::kCellCount; ++turn) {
        const int side = turn % 2;
        request.toMove = side == 0 ? Mark::O : Mark::X;
        int cell = -1;
        if (turn < openingMarks) {
            cell = centre[static_cast<std::size_t>(turn)];
        } else {
            request.maxNodes = nodes[static_cast<std::size_t>(side)];
            cell = engine.play(request).cell;
            if (cell < 0)
                break;
        }
        request.cells[static_cast<std::size_t>(cell)] = request.toMove;
        played.push_back(cell);
        if (fiveAt(request.cells, cell)) {
            winner = side;
            break;
        }
    }
    std::string line = std::to_string(winner);
    for (int cell : played)
        line += ' ' + std::to_string(cell);
    return line;
}

Options parse(int argc, char **argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char *value = argv[i + 1];
        if (std::strcmp(argv[i], "--games") == 0)
            options.games = std::atoi(value);
        else if (std::strcmp(argv[i], "--nodes") == 0)
            options.nodes = std::strtoull(value, nullptr, 10);
        else if (std::strcmp(argv[i], "--seed") == 0)
            options.seed = std::strtoull(value, nullptr, 10);
        else if (std::strcmp(argv[i], "--threads") == 0)
            options.threads = std::max(1, std::atoi(value));
        else {
            std::fprintf(stderr, "usage: selfplay [--games N] [--nodes N] [--seed S] [--threads T]\n");
            std::exit(2);
        }
    }
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);
    std::vector<std::string> lines(static_cast<std::size_t>(std::max(0, options.games)));
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t)
        threads.emplace_back([&] {
            // A small table: positions of a game at a few thousand nodes fill little of it.
            engine::Engine engine(std::size_t{8} << 20);
            for (int game = next++; game < options.games; game = next++) {
                lines[static_cast<std::size_t>(game)] = playGame(engine, options, game);
                if ((game + 1) % 1000 == 0)
                    std::fprintf(stderr, "selfplay: %d games\n", game + 1);
            }
        });
    for (auto &thread : threads)
        thread.join();
    for (const auto &line : lines)
        std::printf("%s\n", line.c_str());
    return 0;
}
