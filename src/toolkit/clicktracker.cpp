// clicktracker.cpp: what makes a click on the toolkit's controls, and which control took the program's last press.
// SPDX-License-Identifier: MIT
#include "clicktracker.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace tk {

namespace {

// Counts the presses the window system delivers to any window of the program, before Qt
// hands them to a widget. The press Qt turns into a double click is counted too, although
// no widget sees it as a press.
class PressCounter : public QObject
{
public:
    quint64 count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWindowType())
            ++count;
        return false;
    }
};

quint64 pressesSoFar()
{
    static QPointer<PressCounter> counter;
    if (!counter && QCoreApplication::instance()) {
        counter = new PressCounter;
        counter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(counter);
    }
    return counter ? counter->count : 0;
}

} // namespace

ClickTracker::ClickTracker(QWidget *control)
    : QObject(control)
    , control_(control)
{
    pressesSoFar();
    control->installEventFilter(this);
}

bool ClickTracker::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled control leaves its mouse events to the window under it, as Qt does.
    if (watched != control_ || !control_->isEnabled())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonDblClick:
        // The press that made this double click is counted already: the one before it is
        // its first half, and when that was here, this is no press of its own.
        if (pressNumber_ != 0 && pressNumber_ + 1 == pressesSoFar()) {
            pressNumber_ = pressesSoFar();
            pressed_ = false;
            break;
        }
        [[fallthrough]];
    case QEvent::MouseButtonPress:
        pressNumber_ = pressesSoFar();
        if (mouse->button() == Qt::LeftButton)
            pressed_ = true;
        break;
    case QEvent::MouseButtonRelease: {
        const bool click = pressed_ && mouse->button() == Qt::LeftButton
            && control_->rect().contains(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton)
            pressed_ = false;
        event->accept();
        // Nothing of this object is touched after the click: it may have closed the window.
        if (click)
            emit clicked();
        return true;
    }
    default:
        return false;
    }
    event->accept();
    return true;
}

} // namespace tk
