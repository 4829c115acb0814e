// windowframe.h: the frame's side of every top-level window of the toolkit, kept apart from what the window is.
// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/window.h"

#include <QObject>

#include <functional>

class QMenuBar;
class QVBoxLayout;

namespace tk {

// Watches one top-level window, whatever Qt class it is: lays it out round its client
// area at a fixed size, tells the window manager its title-bar buttons and places it by
// its frame as it is first shown, reports its first activation, and takes back a size or
// a maximised state the window system forced on it.
class WindowFrame : public QObject
{
public:
    // owned: the window stands over an owner, and the window manager is told so.
    static Qt::WindowFlags flagsFor(TitleButtons buttons, bool owned);

    // firstActivation runs once, the first time the window becomes the active one.
    WindowFrame(QWidget *window, QSize clientSize, TitleButtons buttons, std::function<void()> firstActivation);

    ClientArea *client() const { return client_; }
    QMenuBar *menuBar();
    // Asks for the focus and counts as the first activation at once: a window shown is
    // a window activated. The window system's own activation, arriving later, is then
    // only the focus.
    void activate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void noteActivation();

    QWidget *window_;
    ClientArea *client_;
    QVBoxLayout *layout_;
    QMenuBar *menuBar_ = nullptr;
    TitleButtons buttons_;
    std::function<void()> firstActivation_;
    bool activated_ = false;
    bool placed_ = false;
};

} // namespace tk
