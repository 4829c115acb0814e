// cellframe.h: a frame over one cell, the computer's latest mark or the hint, and what a screen reader hears of it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>

// A frame drawn just inside a cell's bevel, over the cell and transparent to the mouse,
// so a click still reaches the cell under it. The computer's latest mark has a solid
// frame; the hint, a dashed one, so the two never look alike even in one colour.
//
// To a screen reader it is a notification whose name is what it shows ("Počítač: řádek
// 3, sloupec 7", "Rada: řádek 3, sloupec 7"). Qt tells the reader when it appears
// (ObjectShow: on AT-SPI the "showing" state turning on), and readers speak a
// notification as it shows; it is hidden before it moves, so every showing is heard.
class CellFrame : public QWidget
{
    Q_OBJECT

public:
    enum class Line : std::uint8_t { Solid, Dashed };

    CellFrame(QWidget *parent, const QString &objectName, Line line);

    // Frames the cell at this rectangle of the parent in the given colour and tells it.
    void showOver(const QRect &cell, const QColor &colour, const QString &announcement);
    // The same for a frame that comes back over a mark a reader was told of before: it
    // shows without a name, so nothing is heard, and takes its name once up.
    void showAgainOver(const QRect &cell, const QColor &colour, const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor colour_;
    Line line_;
};
