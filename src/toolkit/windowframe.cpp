// windowframe.cpp: the frame's side of every top-level window of the toolkit, kept apart from what the window is.
// SPDX-License-Identifier: MIT
#include "windowframe.h"

#include "windowsystem.h"

#include <QEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tk {

Qt::WindowFlags WindowFrame::flagsFor(TitleButtons buttons, bool owned)
{
    // Qt marks only dialogs as transient for their owner (WM_TRANSIENT_FOR on X11): the
    // window manager then keeps them with the owner and does not offer them apart.
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | fixedSizeWindowFlags();
    if (buttons != TitleButtons::None)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons == TitleButtons::MinimiseAndClose)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

WindowFrame::WindowFrame(QWidget *window, QSize clientSize, TitleButtons buttons, std::function<void()> firstActivation)
    : QObject(window)
    , window_(window)
    , client_(new ClientArea(window, clientSize))
    , layout_(new QVBoxLayout(window))
    , buttons_(buttons)
    , firstActivation_(std::move(firstActivation))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The layout pins the window to the client area plus the menu bar: no resizing.
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    layout_->addWidget(client_);
    window->installEventFilter(this);
}

QMenuBar *WindowFrame::menuBar()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(window_);
        // The bar belongs to the window on every desktop, as the layout expects.
        menuBar_->setNativeMenuBar(false);
        layout_->setMenuBar(menuBar_);
    }
    return menuBar_;
}

void WindowFrame::activate()
{
    window_->activateWindow();
    noteActivation();
}

void WindowFrame::noteActivation()
{
    if (activated_)
        return;
    activated_ = true;
    firstActivation_();
}

bool WindowFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // The window exists but is not mapped yet: the window manager reads the hints as it takes it on.
        announceTitleButtons(window_, buttons_);
        if (!placed_ && !event->spontaneous()) {
            placed_ = true;
            window_->adjustSize();
            centreOnScreen(window_);
        }
        break;
    case QEvent::WindowActivate:
        noteActivation();
        break;
    case QEvent::Resize: {
        // The size hints say the window cannot change size, and any window manager holds to
        // them; without one, another program may still resize it. Take the size back.
        const QSize fixed = window_->minimumSize();
        if (event->spontaneous() && fixed == window_->maximumSize()
            && static_cast<QResizeEvent *>(event)->size() != fixed)
            window_->resize(fixed);
        break;
    }
    case QEvent::WindowStateChange:
        // Title bars that Qt draws itself (Wayland's, where the compositor draws none) offer
        // maximise whatever the flags say. A window of fixed size takes no such state: it
        // goes back to normal, and the compositor places it as a normal window again.
        if (window_->windowState() & Qt::WindowMaximized) {
            QTimer::singleShot(0, window_, [window = window_] {
                window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
            });
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace tk
