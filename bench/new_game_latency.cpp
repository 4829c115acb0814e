// new_game_latency.cpp: how long the real main window keeps the player waiting when a game against Mistr starts and when "Nová hra" comes while it thinks.
// SPDX-License-Identifier: MIT
// Usage: new_game_latency [rounds]   (QT_QPA_PLATFORM=offscreen for no display)
// The window is the program's own, with the program's own limits (Mistr thinks up to its
// full move time). Each round confirms the name, so the computer as O starts thinking,
// lets it think for a while, then chooses "Nová hra" as the menu does. Two figures per
// round, both from the command to the moment the window has handled it and repainted:
// OK to the Board unlocked, and "Nová hra" to a fresh Board with the names panel up.
#include "game/game.h"
#include "mainwindow.h"
#include "toolkit/application.h"
#include "toolkit/modal.h"
#include "toolkit/panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

void clickChild(QWidget *window, const char *name)
{
    if (auto *button = window->findChild<QAbstractButton *>(QLatin1String(name)))
        button->click();
}

// Runs the event loop until the condition holds; the milliseconds it took.
template <typename Done>
double waitFor(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Keeps the event loop running for this long, as a player looking at the Board does.
void idle(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

void report(const char *what, const std::vector<double> &times)
{
    std::printf("%-52s %8.1f %8.1f %8.1f\n", what, percentile(times, 0.5), percentile(times, 0.9),
                percentile(times, 1.0));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tk::setUpApplication(programIcon());
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    game::Match match(defaultOpponent());
    const game::Game &game = match.game();
    MainWindow window(match);
    window.show();
    window.activate();
    idle(200);

    // Computer as O at Mistr, chosen in the opponent window as a player would.
    tk::ModalObserverScope chooser([](const tk::ModalShown &shown) {
        for (const char *name : {"opponentComputer", "computerPlaysO", "strengthMaster", "okButton"})
            clickChild(shown.window, name);
    });
    window.findChild<QAction *>(u"computerGameAction"_s)->trigger();
    waitFor([&game] { return game.computerMark().has_value(); });
    window.findChild<QLineEdit *>(u"nameFieldX"_s)->setText(u"Eva"_s);

    auto *ok = window.findChild<QAbstractButton *>(u"confirmNamesButton"_s);
    QWidget *namesPanel = window.findChild<QWidget *>(u"namesPanel"_s);
    QAction *newGame = window.findChild<QAction *>(u"newGameAction"_s);
    std::vector<double> confirmed;
    std::vector<double> renewed;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        ok->click();
        window.repaint();
        confirmed.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (!(window.match().searching() == game::ComputerRequest::Task::Move)) {
            std::fprintf(stderr, "new_game_latency: the computer is not thinking after OK\n");
            return 1;
        }
        // Later and later into the search, so the table holds more each round.
        idle(50 + 40 * (round % 10));
        clock.restart();
        newGame->trigger();
        waitFor([&] { return namesPanel->isVisible() && window.cell(1)->isVisible(); });
        window.repaint();
        renewed.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (game.lastMove() || (window.match().searching() == game::ComputerRequest::Task::Move)) {
            std::fprintf(stderr, "new_game_latency: the Board is not fresh after \"Nová hra\"\n");
            return 1;
        }
    }
    std::printf("new_game_latency %d (%s)\n%-52s %8s %8s %8s\n", rounds, qPrintable(QGuiApplication::platformName()),
                "milliseconds", "median", "p90", "slowest");
    report("OK, Mistr as O starts: to the Board unlocked", confirmed);
    report("\"Nová hra\" while Mistr thinks: to a fresh Board", renewed);
    return 0;
}
