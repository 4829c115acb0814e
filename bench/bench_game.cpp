// bench_game.cpp: what a five check and a move cost: in the game alone, and through the real window, headless.
// SPDX-License-Identifier: MIT
#include "boards.h"
#include "game/board.h"
#include "game/game.h"
#include "mainwindow.h"
#include "toolkit/application.h"
#include "toolkit/modal.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Cells = std::array<char, board::kCells>;

// The Board with the most cell reads for O that a local search found (477 of the
// 960 possible) while holding no five of O.
constexpr char kWorstBoard[] =
    "OXOOOOXOOOOOOOXXOOOOOOXXOOOOXOXOOOOXXOOOOOXXOOOXOXOXOOXOOXOOOOXOOOOXOOXOXXXXXXXOOOOOXOOOOXOOOXOOOOXO";

// A full Board on which neither mark has five anywhere.
constexpr char kDrawnBoard[] =
    "OOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXX";

Cells cellsOf(const char *board)
{
    Cells cells{};
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = board[i];
    return cells;
}

// The drawn Board as O and X take turns filling it, O first.
std::vector<int> drawnGameClicks()
{
    std::vector<int> o;
    std::vector<int> x;
    for (int n = 1; n <= board::kCells; ++n)
        (kDrawnBoard[n - 1] == 'O' ? o : x).push_back(n);
    std::vector<int> clicks;
    for (std::size_t i = 0; i < o.size(); ++i) {
        clicks.push_back(o[i]);
        clicks.push_back(x[i]);
    }
    return clicks;
}

void fullScan(benchmark::State &state, const Cells &cells)
{
    const auto holdsO = [&cells](int n) { return cells[static_cast<std::size_t>(n - 1)] == 'O'; };
    int reads = 0;
    testing::firstCompleteLine([&](int n) { return ++reads, holdsO(n); });
    state.counters["cell_reads"] = reads;
    for (auto _ : state)
        benchmark::DoNotOptimize(testing::firstCompleteLine(holdsO));
}

void BM_FullScan_Empty(benchmark::State &state)
{
    fullScan(state, cellsOf(std::string(100, '.').c_str()));
}

void BM_FullScan_Worst(benchmark::State &state)
{
    fullScan(state, cellsOf(kWorstBoard));
}

// The check the game makes after each move: only the windows through the cell played.
void BM_CheckThroughCell_Worst(benchmark::State &state)
{
    const Cells cells = cellsOf(kWorstBoard);
    const auto holdsO = [&cells](int n) { return cells[static_cast<std::size_t>(n - 1)] == 'O'; };
    int cell = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board::completesFive(cell, holdsO));
        cell = cell % board::kCells + 1;
    }
}

// A whole drawn game in the game alone, without any window.
void BM_GameDrawnGame(benchmark::State &state)
{
    const std::vector<int> clicks = drawnGameClicks();
    for (auto _ : state) {
        game::Game game;
        game.confirmNames(u"Adam"_s, u"Eva"_s);
        for (int cell : clicks)
            benchmark::DoNotOptimize(game.place(cell));
    }
    state.counters["per_move"] = benchmark::Counter(static_cast<double>(clicks.size()) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Boxes close the moment they show, so a game runs without anyone at the keyboard.
struct BoxesCloseAtOnce {
    tk::ModalObserverScope scope{[](const tk::ModalShown &shown) { tk::closeModal(shown.window); }};
};

// A whole drawn game, click by click, through the main window's handler. With the last
// move the "Remíza" box is built, shown and closed at once, and that cost is in the
// figure; without it, the figure is a move's own handler time.
void BM_WindowDrawnGame(benchmark::State &state)
{
    static game::Match match(defaultOpponent());
    static MainWindow window(match);
    window.show();
    window.activate();
    QCoreApplication::processEvents();

    const bool withLastMove = state.range(0) != 0;
    std::vector<int> clicks = drawnGameClicks();
    if (!withLastMove)
        clicks.pop_back();
    BoxesCloseAtOnce boxes;
    for (auto _ : state) {
        state.PauseTiming();
        window.newGame();
        window.findChild<QLineEdit *>(u"nameFieldO"_s)->setText(u"Adam"_s);
        window.findChild<QLineEdit *>(u"nameFieldX"_s)->setText(u"Eva"_s);
        window.confirmNames();
        state.ResumeTiming();
        for (int cell : clicks)
            window.playCell(cell);
    }
    state.counters["per_move"] = benchmark::Counter(static_cast<double>(clicks.size()) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_FullScan_Empty);
BENCHMARK(BM_FullScan_Worst);
BENCHMARK(BM_CheckThroughCell_Worst);
BENCHMARK(BM_GameDrawnGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowDrawnGame)->ArgName("with_last_move")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
    // Offscreen remarks on every box it cannot hint to a window manager; not our figures.
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    tk::setUpApplication(programIcon());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
