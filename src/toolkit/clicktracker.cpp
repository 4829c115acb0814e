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
    explicit PressCounter(QObject *parent)
        : QObject(parent)
    {
    }

    quint64 count() const { return count_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWindowType())
            ++count_;
        return false;
    }

private:
    quint64 count_ = 0;
};

PressCounter *pressCounter()
{
    static QPointer<PressCounter> counter;
    if (!counter && QCoreApplication::instance()) {
        counter = new PressCounter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(counter);
    }
    return counter;
}

quint64 pressesSoFar()
{
    const PressCounter *counter = pressCounter();
    return counter ? counter->count() : 0;
}

} // namespace

ClickTracker::ClickTracker(QWidget *control)
    : QObject(control)
    , control_(control)
{
    pressCounter();
    control->installEventFilter(this);
}

bool ClickTracker::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled control leaves its mouse events to the window under it, as Qt does.
    if (watched != control_ || !control_->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        press(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonDblClick:
        doubleClick(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        event->accept();
        // Nothing of this object is touched after the click: it may have closed the window.
        if (release(static_cast<QMouseEvent *>(event)))
            emit clicked();
        return true;
    default:
        return false;
    }
    event->accept();
    return true;
}

void ClickTracker::press(const QMouseEvent *event)
{
    pressNumber_ = pressesSoFar();
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void ClickTracker::doubleClick(const QMouseEvent *event)
{
    // The press that made this double click is counted already: the one before it is its first half.
    const bool firstHalfWasHere = pressNumber_ != 0 && pressNumber_ + 1 == pressesSoFar();
    if (firstHalfWasHere) {
        pressNumber_ = pressesSoFar();
        pressed_ = false;
        return;
    }
    press(event);
}

bool ClickTracker::release(const QMouseEvent *event)
{
    const bool wasPressed = pressed_;
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    return wasPressed && event->button() == Qt::LeftButton && control_->rect().contains(event->position().toPoint());
}

} // namespace tk
