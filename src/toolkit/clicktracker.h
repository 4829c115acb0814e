// clicktracker.h: what makes a click on the toolkit's controls: a left press, then a left release inside.
// SPDX-License-Identifier: MIT
#pragma once

#include <QMouseEvent>
#include <QRect>

namespace tk {

// Every control that can be clicked follows one rule, as each control of the desktop the
// game was made for is a window of its own: a double click on the same control is one
// click, and a click on another control is always a click of its own. Qt pairs any two
// quick presses a few pixels apart into a double click, whichever widgets they land on,
// so the tracker asks which press came before the one Qt reports as a double click.
class ClickTracker
{
public:
    ClickTracker();

    void press(const QMouseEvent *event);
    // Qt's double click: the second half of one on this control, or the first press here.
    void doubleClick(const QMouseEvent *event);
    // Answers whether this release completes a click on a control covering area.
    bool release(const QMouseEvent *event, const QRect &area);

private:
    bool pressed_ = false;
    quint64 pressNumber_ = 0; // which press of the program this control took last
};

} // namespace tk
