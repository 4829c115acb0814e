// main.cpp: starts the game: the application, its main window and the event loop.
// SPDX-License-Identifier: MIT
#include "toolkit/application.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tk::setUpApplication(programIcon());
    // Lets the desktop tie the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.orvsoftware.Zenkolky"));
    TForm1 Form1;
    Form1.show();
    // Without a window manager nobody activates the window, and the game starts there.
    Form1.activate();
    return app.exec();
}
