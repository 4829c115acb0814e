// main.cpp: starts the game: the application, the one game of the run, its main window and the event loop.
// SPDX-License-Identifier: MIT
#include "commandline.h"
#include "game/match.h"
#include "mainwindow.h"
#include "toolkit/application.h"

#include <QApplication>
#include <QElapsedTimer>

int main(int argc, char *argv[])
{
    // Help, the version and mistakes are answered before any window system is touched.
    if (const std::optional<int> status = cli::answerCommandLine(argc, argv))
        return *status;
    cli::ignoreUnusableScale();
    cli::watchForNoDisplay(argc, argv);
    QApplication app(argc, argv);
    cli::stopWatchingForNoDisplay();
    tk::setUpApplication(programIcon());
    // Lets the desktop tie the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.orvsoftware.zenkolky"));
    // Made once: the records it keeps last exactly as long as the program runs. Its clock
    // times each mark for the games it saves.
    QElapsedTimer clock;
    clock.start();
    game::Match match(defaultOpponent(), [&clock] { return clock.elapsed(); });
    // Made first of all windows, the main window lowers the scale until it fits the screen.
    MainWindow window(match);
    cli::reportLoweredScale(window.scaleFit());
    window.show();
    // Without a window manager nobody activates the window, and the game starts there.
    window.activate();
    return app.exec();
}
