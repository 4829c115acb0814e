// late_answers.cpp: how late the console program's answers come at a fixed move time, over whole games it plays against itself.
// SPDX-License-Identifier: MIT
// Usage: late_answers [games] [move time ms] [seed] [board size]
// Each side is a brain session, the very code pbrain-zenkolky runs behind its input
// thread, told what bench/match.py tells it (timeout_turn, timeout_match 0, rule 0): the
// board (10 x 10 unless told) with a random three-mark opening near its middle first,
// then the other side's moves. One session
// plays two games, as a manager's process plays a pair. An answer is timed from the line
// handed to the session to the move it writes: the pipe and the reader thread are left
// out. Beside the wall time, the thread's CPU time over the answer: an answer late on the
// wall clock but not in CPU time waited for the processor, one late in both did not look
// at the clock.
#include "brain/session.h"
#include "timing.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Mark;
using Cells = std::vector<Mark>;
using Millis = std::chrono::duration<double, std::milli>;

constexpr double kLateBy = 50.0;

int size = engine::kBoardSize;

std::string cellText(int cell)
{
    return std::to_string(cell % size) + "," + std::to_string(cell / size);
}

bool fiveThrough(const Cells &cells, int cell)
{
    const int x = cell % size;
    const int y = cell / size;
    for (const auto &[dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
        int run = 1;
        for (int sign : {1, -1})
            for (int k = 1;; ++k) {
                const int cx = x + sign * k * dx;
                const int cy = y + sign * k * dy;
                if (cx < 0 || cx >= size || cy < 0 || cy >= size || cells[cy * size + cx] != cells[cell])
                    break;
                ++run;
            }
        if (run >= 5)
            return true;
    }
    return false;
}

struct Timed {
    double wall;
    double cpu;
    int game;
    int placed;
};

struct Player {
    std::unique_ptr<brain::Session> session;
    bool told = false;
};

std::vector<std::string> say(brain::Session &session, const std::string &line)
{
    return session.handle(brain::InputLine{line, false});
}

int cellOf(const std::string &text)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return -1;
    const int x = std::atoi(text.substr(0, comma).c_str());
    const int y = std::atoi(text.substr(comma + 1).c_str());
    return x >= 0 && x < size && y >= 0 && y < size ? y * size + x : -1;
}

// One game from the opening; the answers it timed go to times.
void playGame(std::array<Player, 2> &players, int first, const std::vector<int> &opening, int moveTime, int game,
              std::vector<Timed> &times)
{
    Cells cells(static_cast<std::size_t>(size * size), Mark::Empty);
    for (std::size_t i = 0; i < opening.size(); ++i)
        cells[opening[i]] = i % 2 == 0 ? Mark::O : Mark::X;
    for (Player &player : players) {
        say(*player.session, "START " + std::to_string(size));
        say(*player.session, "INFO timeout_turn " + std::to_string(moveTime));
        say(*player.session, "INFO timeout_match 0");
        say(*player.session, "INFO rule 0");
        player.told = false;
    }
    // The opening's first mark is the first player's.
    int turn = static_cast<int>(opening.size() % 2 == 0 ? first : 1 - first);
    int last = -1;
    for (int placed = static_cast<int>(opening.size()); placed < size * size; ++placed) {
        Player &player = players[turn];
        const Mark mark = turn == first ? Mark::O : Mark::X;
        std::vector<std::string> lines;
        if (!player.told) {
            lines.push_back("BOARD");
            for (int cell = 0; cell < size * size; ++cell)
                if (cells[cell] != Mark::Empty)
                    lines.push_back(cellText(cell) + (cells[cell] == mark ? ",1" : ",2"));
            lines.push_back("DONE");
            player.told = true;
        } else {
            lines.push_back("TURN " + cellText(last));
        }
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            say(*player.session, lines[i]);
        const double cpuStart = timing::threadCpuMillis();
        const auto start = std::chrono::steady_clock::now();
        const std::vector<std::string> answer = say(*player.session, lines.back());
        times.push_back({Millis(std::chrono::steady_clock::now() - start).count(), timing::threadCpuMillis() - cpuStart, game, placed});
        // As it goes, so a run of hours stopped half way still tells what it measured.
        std::fprintf(stderr, "game %d, %d marks: %.1f ms (CPU %.1f ms)\n", game, placed, times.back().wall, times.back().cpu);
        const int cell = answer.size() == 1 ? cellOf(answer[0]) : -1;
        if (cell < 0 || cells[cell] != Mark::Empty) {
            std::fprintf(stderr, "late_answers: answer '%s' in game %d\n", answer.empty() ? "" : answer[0].c_str(), game);
            std::exit(1);
        }
        cells[cell] = mark;
        if (fiveThrough(cells, cell))
            return;
        last = cell;
        turn = 1 - turn;
    }
}

} // namespace

int main(int argc, char **argv)
{
    const int games = argc > 1 ? std::atoi(argv[1]) : 10;
    const int moveTime = argc > 2 ? std::atoi(argv[2]) : 300;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    size = argc > 4 ? std::atoi(argv[4]) : engine::kBoardSize;
    if (size < engine::kMinBoardSize || size > engine::kMaxBoardSize) {
        std::fprintf(stderr, "late_answers: the board size is %d to %d\n", engine::kMinBoardSize, engine::kMaxBoardSize);
        return 2;
    }

    std::vector<Timed> times;
    std::array<Player, 2> players;
    std::mt19937_64 random(seed);
    std::vector<int> opening;
    for (int game = 0; game < games; ++game) {
        // A fresh pair of processes for every opening, played both ways.
        if (game % 2 == 0) {
            for (Player &player : players)
                player.session = std::make_unique<brain::Session>(brain::SessionSettings{});
            // Three different cells of the 4 x 4 middle of the board.
            opening.clear();
            const int low = size / 2 - 2;
            while (opening.size() < 3) {
                const int cell = (low + static_cast<int>(random() % 4)) * size + low + static_cast<int>(random() % 4);
                if (std::find(opening.begin(), opening.end(), cell) == opening.end())
                    opening.push_back(cell);
            }
        }
        playGame(players, game % 2, opening, moveTime, game, times);
    }

    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Timed &timed : times) {
        wall.push_back(timed.wall);
        cpu.push_back(timed.cpu);
    }
    const auto late = std::count_if(wall.begin(), wall.end(), [&](double ms) { return ms > moveTime + kLateBy; });
    const auto over = std::count_if(wall.begin(), wall.end(), [&](double ms) { return ms > moveTime; });
    std::printf("%d x %d, move time %d ms, %d games, %zu answers: median %.1f ms, p99 %.1f ms, slowest %.1f ms; "
                "%td over the move time, %td over it + %.0f ms\n",
                size, size, moveTime, games, times.size(), timing::percentile(wall, 0.5), timing::percentile(wall, 0.99), timing::percentile(wall, 1.0), over, late,
                kLateBy);
    std::sort(times.begin(), times.end(), [](const Timed &a, const Timed &b) { return a.wall > b.wall; });
    std::printf("slowest answers (wall ms, CPU ms, game, marks on the Board):\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(times.size(), 8); ++i)
        std::printf("  %7.1f %7.1f  game %d, %d marks\n", times[i].wall, times[i].cpu, times[i].game, times[i].placed);
    return 0;
}
