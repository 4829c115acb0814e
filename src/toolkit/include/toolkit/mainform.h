// mainform.h: the program's main window: a plain top-level window of fixed client area, below a menu bar.
// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/screenfit.h"
#include "toolkit/window.h"

class QMenuBar;

namespace tk {

class WindowFrame;

// The window the program runs in, owned by nobody. Closing it ends the program, and no
// key closes it. Made while the program has no other window, it first lowers the program's
// scale until it fits the screen's work area, menu bar and frame included (screenfit.h);
// every window made after it is drawn at that scale.
class MainForm : public QWidget
{
    Q_OBJECT

public:
    using TitleButtons = tk::TitleButtons;

    MainForm(const QString &caption, QSize clientSize, TitleButtons buttons);

    ClientArea *client() const;
    QMenuBar *menuBar();
    // Asks for the focus and counts as the first activation at once (see Form::activated).
    void activate();
    // What fitting the window to its screen did to the program's scale.
    ScaleFit scaleFit() const { return scaleFit_; }

signals:
    // The window became the active window for the first time.
    void activated();

private:
    ScaleFit scaleFit_;
    WindowFrame *frame_;
};

} // namespace tk
