// bench_game.cpp: what a five check and a move cost, through the real window, headless.
// SPDX-License-Identifier: MIT
#include "core/board.h"
#include "toolkit/application.h"
#include "toolkit/modal.h"
#include "toolkit/panel.h"
#include "testsupport.h"
#include "unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The Board with the most caption reads for O that a local search found (477 of the
// 960 possible) while holding no five of O.
const QString kWorstBoard =
    u"OXOOOOXOOOOOOOXXOOOOOOXXOOOOXOXOOOOXXOOOOOXXOOOXOXOXOOXOOXOOOOXOOOOXOOXOXXXXXXXOOOOOXOOOOXOOOXOOOOXO"_s;

TForm1 &mainWindow()
{
    static std::unique_ptr<TForm1> form = [] {
        auto created = std::make_unique<TForm1>();
        created->show();
        created->activate();
        QCoreApplication::processEvents();
        return created;
    }();
    return *form;
}

void setBoard(TForm1 &form, const QString &board)
{
    for (int n = 1; n <= board::kCells; ++n) {
        const QChar mark = board.at(n - 1);
        form.cell(n)->setCaption(mark == u'.' ? QString() : QString(mark));
    }
}

int captionReads(TForm1 &form)
{
    int reads = 0;
    const QString o = u"O"_s;
    board::firstCompleteWindow([&](int n) {
        ++reads;
        return form.cell(n)->caption() == o;
    });
    return reads;
}

// Boxes close the moment they show, so a game runs without anyone at the keyboard.
struct BoxesCloseAtOnce {
    BoxesCloseAtOnce() { previous = tk::setModalObserver([](const tk::ModalShown &shown) { tk::closeModal(shown.window); }); }
    ~BoxesCloseAtOnce() { tk::setModalObserver(std::move(previous)); }
    tk::ModalObserver previous;
};

void checkFiveO(benchmark::State &state, const QString &board)
{
    TForm1 &form = mainWindow();
    setBoard(form, board);
    state.counters["caption_reads"] = captionReads(form);
    BoxesCloseAtOnce boxes;
    for (auto _ : state)
        form.CheckFiveO();
    setBoard(form, QString(100, u'.'));
}

void BM_CheckFiveO_Empty(benchmark::State &state)
{
    checkFiveO(state, QString(100, u'.'));
}

void BM_CheckFiveO_Worst(benchmark::State &state)
{
    checkFiveO(state, kWorstBoard);
}

// The win is in the very last window, and the winner's box is closed at once: a
// full scan plus the end of the game.
void BM_CheckFiveO_WinInLastWindow(benchmark::State &state)
{
    QString board(100, u'.');
    for (int n : board::window(192))
        board[n - 1] = u'O';
    TForm1 &form = mainWindow();
    form.findChild<QLineEdit *>(u"Edit1"_s)->setText(u"Adam"_s);
    checkFiveO(state, board);
}

// A whole drawn game, click by click, through the handlers. With the last move the
// "Remíza" box is built, shown and closed at once, and that cost is in the figure;
// without it, the figure is the handlers' own work.
void BM_DrawnGame(benchmark::State &state)
{
    const bool withLastMove = state.range(0) != 0;
    TForm1 &form = mainWindow();
    form.findChild<QLineEdit *>(u"Edit1"_s)->setText(u"Adam"_s);
    form.findChild<QLineEdit *>(u"Edit2"_s)->setText(u"Eva"_s);
    QList<int> clicks = testing::fillClicks(testing::kDrawnBoard);
    if (!withLastMove)
        clicks.removeLast();
    BoxesCloseAtOnce boxes;
    for (auto _ : state) {
        state.PauseTiming();
        form.Novhra1Click();
        form.Button1Click();
        state.ResumeTiming();
        for (int cell : clicks)
            form.PanelClick(cell);
    }
    state.counters["per_move"] =
        benchmark::Counter(static_cast<double>(clicks.size()) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_CheckFiveO_Empty);
BENCHMARK(BM_CheckFiveO_Worst);
BENCHMARK(BM_CheckFiveO_WinInLastWindow);
BENCHMARK(BM_DrawnGame)->ArgName("with_last_move")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
