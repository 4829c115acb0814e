// clicktracker.h: what makes a click on the toolkit's controls: a left press, then a left release inside.
// SPDX-License-Identifier: MIT
#pragma once

#include <QMouseEvent>
#include <QRect>

namespace tk {

class ClickTracker
{
public:
    void press(const QMouseEvent *event)
    {
        if (event->button() == Qt::LeftButton)
            pressed_ = true;
    }

    // The second press of a double click is no new click.
    void cancel() { pressed_ = false; }

    // Answers whether this release completes a click on a control covering area.
    bool release(const QMouseEvent *event, const QRect &area)
    {
        const bool wasPressed = pressed_;
        if (event->button() == Qt::LeftButton)
            pressed_ = false;
        return wasPressed && event->button() == Qt::LeftButton && area.contains(event->position().toPoint());
    }

private:
    bool pressed_ = false;
};

} // namespace tk
