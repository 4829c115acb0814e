// windows.cpp: a layer probe that includes the main window's header and reads what only the windows' library defines.
// SPDX-License-Identifier: MIT
#include "mainwindow.h"

int main()
{
    return MainWindow::staticMetaObject.className()[0];
}
