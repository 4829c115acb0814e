// mainform.cpp: the program's main window: a plain top-level window of fixed client area, below a menu bar.
// SPDX-License-Identifier: MIT
#include "toolkit/mainform.h"

#include "screenfitting.h"
#include "windowframe.h"

namespace tk {

MainForm::MainForm(const QString &caption, QSize clientSize, TitleButtons buttons)
    : QWidget(nullptr, WindowFrame::flagsFor(buttons, false))
    , scaleFit_(fitScaleToScreen(clientSize, WindowFrame::flagsFor(buttons, false), buttons))
    , frame_(new WindowFrame(this, clientSize, buttons, [this] { emit activated(); }))
{
    setWindowTitle(caption);
}

ClientArea *MainForm::client() const
{
    return frame_->client();
}

QMenuBar *MainForm::menuBar()
{
    return frame_->menuBar();
}

void MainForm::activate()
{
    frame_->activate();
}

} // namespace tk
