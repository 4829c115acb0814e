// winnerwindow.h: the Winner window, the makers' joke for two player names.
// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/form.h"

// Opened after a win by one of the joke names; its picture names the child of fortune.
// Nothing in it takes the focus, so no key ends it: only its close box, the system menu
// or Alt+F4 do.
class WinnerWindow : public tk::Form
{
    Q_OBJECT

public:
    // childOfFortune: what a click on the picture says.
    WinnerWindow(QWidget *owner, const QString &childOfFortune);

    void pictureClicked();

private:
    QString childOfFortune_;
};
