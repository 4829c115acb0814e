// bench_engine.cpp: the engine's node signature at a fixed depth, its speed, and how long the forcing-win table takes.
// SPDX-License-Identifier: MIT
// Usage: bench_engine [depth] [--expect TOTAL] [--size N]. The total nodes change only when the search's behaviour
// does: a change detector, not a measure of strength, so a new total is taken only with
// the match that decided the change (docs/benchmarks.md). Nodes per second and the times
// are figures of this machine at this moment. With --expect, it stops after the signature
// and fails when the total is not the one given. With --size, the same games are played
// in the middle of a board of that size (free-style), each size with a signature of its own.
#include "engine/engine.h"
#include "fourwin_positions.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include <time.h>

namespace {

// Games cut off after a few moves, O first, as "x,y" moves.
constexpr const char *kGames[] = {
    "4,4",
    "4,4 5,5",
    "4,4 5,5 4,5 4,3",
    "4,4 5,4 5,5 3,3 6,6 7,7",
    "4,4 5,5 3,5 5,3 5,4 3,4 6,3",
    "4,5 5,5 4,4 4,6 3,5 5,3 5,6 2,4",
    "5,5 4,4 6,4 4,6 4,5 6,6 5,6 5,4 3,5",
    "4,4 4,5 5,5 3,3 6,6 7,7 5,4 5,3 6,5 7,6 3,4",
    "2,2 7,7 3,3 6,6 2,3 7,6 3,2 6,7 4,4",
    "4,4 5,5 5,4 6,4 4,5 4,6 3,6 6,3 6,5 7,2",
};

engine::Request requestOf(const char *game, int size)
{
    engine::Request request;
    request.boardSize = size;
    const int shift = (size - engine::kBoardSize) / 2;
    std::istringstream moves(game);
    std::string move;
    engine::Mark mark = engine::Mark::O;
    while (moves >> move) {
        const int x = move[0] - '0' + shift;
        const int y = move[2] - '0' + shift;
        request.cells[y * size + x] = mark;
        mark = mark == engine::Mark::O ? engine::Mark::X : engine::Mark::O;
    }
    request.toMove = mark;
    return request;
}

// The machine is shared, so the wall clock says more about the others than about the
// search; the thread's own CPU time is what the search cost.
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char **argv)
{
    const int depth = argc > 1 ? std::atoi(argv[1]) : 6;
    bool checking = false;
    unsigned long long expected = 0;
    int size = engine::kBoardSize;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--expect") {
            checking = true;
            expected = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (std::string(argv[i]) == "--size") {
            size = std::atoi(argv[i + 1]);
        }
    }
    if (size < engine::kBoardSize || size > engine::kMaxBoardSize) {
        std::fprintf(stderr, "bench_engine: --size takes %d to %d\n", engine::kBoardSize, engine::kMaxBoardSize);
        return 2;
    }
    std::uint64_t total = 0;
    double seconds = 0;
    // One engine for all, as in a game: every search starts from the same state anyway,
    // and a first search untimed brings the table's pages in, as earlier moves of a game do.
    engine::Engine engine(engine::kDefaultTableBytes, size);
    engine::Request warmUp = requestOf(kGames[0], size);
    warmUp.maxDepth = depth;
    engine.play(warmUp);
    for (const char *game : kGames) {
        engine::Request request = requestOf(game, size);
        request.maxDepth = depth;
        const double start = cpuSeconds();
        const engine::Answer answer = engine.play(request);
        seconds += cpuSeconds() - start;
        total += answer.nodes;
        std::printf("%-44s move %d,%d score %8d depth %2d nodes %10llu\n", game, answer.cell % size, answer.cell / size, answer.score, answer.depth, static_cast<unsigned long long>(answer.nodes));
    }
    std::printf("%sdepth %d: total nodes %llu, %.0f nodes/s, %.2f s of CPU time\n",
                size == engine::kBoardSize ? "" : (std::to_string(size) + " x " + std::to_string(size) + ", ").c_str(), depth,
                static_cast<unsigned long long>(total), total / seconds, seconds);
    if (checking) {
        if (total == expected)
            return 0;
        std::printf("the signature was %llu: play has changed; a new one needs a match that decides the change\n", expected);
        return 1;
    }
    if (size != engine::kBoardSize)
        return 0;

    double solveSeconds = 0;
    for (const fourwins::FourWin &win : fourwins::kFourWins) {
        engine::Engine engine;
        engine::Request request;
        std::string board;
        for (const char *row : win.rows)
            board += row;
        for (int cell = 0; cell < engine::kCellCount; ++cell)
            request.cells[cell] = board[cell] == 'O' ? engine::Mark::O : board[cell] == 'X' ? engine::Mark::X : engine::Mark::Empty;
        const double start = cpuSeconds();
        const engine::Answer answer = engine.play(request);
        const double spent = cpuSeconds() - start;
        solveSeconds += spent;
        std::printf("forcing win of %d fours: move %d,%d score %d nodes %llu in %.3f ms\n", win.fours,
                    answer.cell % engine::kBoardSize, answer.cell / engine::kBoardSize, answer.score,
                    static_cast<unsigned long long>(answer.nodes), spent * 1000);
    }
    std::printf("forcing-win table: %.3f ms of CPU time\n", solveSeconds * 1000);
    return 0;
}
