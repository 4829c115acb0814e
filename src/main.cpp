// main.cpp: starts the game: the application, the one game of the run, its main window and the event loop.
// SPDX-License-Identifier: MIT
#include "game/game.h"
#include "mainwindow.h"
#include "toolkit/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tk::setUpApplication(programIcon());
    // Lets the desktop tie the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.orvsoftware.Zenkolky"));
    // Made once: the records it keeps last exactly as long as the program runs.
    game::Game game;
    MainWindow window(game);
    window.show();
    // Without a window manager nobody activates the window, and the game starts there.
    window.activate();
    return app.exec();
}
