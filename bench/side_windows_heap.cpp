// side_windows_heap.cpp: the game's live heap over many About and High Scores openings and many whole games.
// SPDX-License-Identifier: MIT
// Usage: side_windows_heap [ROUNDS] [STEP]   (default 10000 rounds, a line every 1000)
// Each round opens About and High Scores from the main window, and plays one game to a
// win (a box) and a new game. Every box and window is closed as soon as it is on screen
// and drawn.
// Prints the heap in use (mallinfo2) after each STEP rounds. On X11 as a player has it:
//   bash tests/e2e/with_xvfb.sh build/bench/side_windows_heap 10000 1000
#include "game/game.h"
#include "mainwindow.h"
#include "toolkit/application.h"
#include "toolkit/modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

#include <malloc.h>

#include <array>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr std::array kWin{1, 11, 2, 12, 3, 13, 4, 14, 5};

std::size_t liveHeap()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return mallinfo2().uordblks;
}

void playOneGame(MainWindow &window)
{
    window.findChild<QLineEdit *>(u"nameFieldO"_s)->setText(u"Eva"_s);
    window.findChild<QLineEdit *>(u"nameFieldX"_s)->setText(u"Adam"_s);
    window.confirmNames();
    for (int cell : kWin)
        window.playCell(cell);
    window.newGame();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    const int step = argc > 2 ? QByteArray(argv[2]).toInt() : 1000;
    if (rounds <= 0 || step <= 0) {
        std::fputs("usage: side_windows_heap [ROUNDS] [STEP]\n", stderr);
        return 2;
    }
    tk::setUpApplication(programIcon());
    // Closed once on screen and drawn, as a player sees it: drawing is where the style
    // fills its pixmap cache.
    const tk::ModalObserverScope closeOnceDrawn([](const tk::ModalShown &shown) {
        const QPointer<QWidget> window = shown.window;
        while (window && !(window->windowHandle() && window->windowHandle()->isExposed()))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        if (!window)
            return;
        window->repaint();
        tk::closeModal(window);
    });
    game::Match match(defaultOpponent());
    const game::Game &game = match.game();
    MainWindow window(match);
    window.show();
    window.activate();

    std::printf("%8s %14s %18s\n", "rounds", "live_heap_KiB", "bytes_per_round");
    std::size_t start = liveHeap();
    std::printf("%8d %14zu %18s\n", 0, start / 1024, "");
    std::size_t previous = start;
    for (int round = 1; round <= rounds; ++round) {
        window.showAbout();
        window.showHighScores();
        playOneGame(window);
        if (round % step == 0) {
            const std::size_t now = liveHeap();
            std::printf("%8d %14zu %18.1f\n", round, now / 1024,
                        (static_cast<double>(now) - static_cast<double>(previous)) / step);
            std::fflush(stdout);
            previous = now;
        }
    }
    return 0;
}
