// clicktracker.h: what makes a click on the toolkit's controls: a left press, then a left release inside.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

namespace tk {

// Every control that can be clicked follows one rule, as if each control were a window
// of its own: a double click on the same control is one click, and a click on another
// control is always a click of its own. Qt pairs any two quick presses a few pixels
// apart into a double click, whichever widgets they land on, so the tracker asks which
// press came before the one Qt reports as a double click.
//
// Made as a child of its control, it takes the control's presses and releases (a
// disabled control gets none) and reports each click.
class ClickTracker : public QObject
{
    Q_OBJECT

public:
    explicit ClickTracker(QWidget *control);

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *control_;
    bool pressed_ = false;
    quint64 pressNumber_ = 0; // which press of the program this control took last
};

} // namespace tk
