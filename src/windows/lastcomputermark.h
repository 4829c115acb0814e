// lastcomputermark.h: the frame over the computer's latest mark, and what a screen reader hears of that move.
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

// A frame drawn just inside a cell's bevel, over the cell and transparent to the mouse,
// so a click still reaches the cell under it.
//
// To a screen reader it is a notification whose name is the move ("Počítač: řádek 3,
// sloupec 7"). Qt tells the reader when it appears (ObjectShow: on AT-SPI the
// "showing" state turning on), and readers speak a notification as it shows; it is
// hidden by the player's next mark, so every move of the computer is a new showing.
class LastComputerMark : public QWidget
{
    Q_OBJECT

public:
    explicit LastComputerMark(QWidget *parent);

    // Frames the cell at this rectangle of the parent in the given colour and tells the move.
    void showOver(const QRect &cell, const QColor &colour, const QString &announcement);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor colour_;
};
