// boardview.h: the Board as the main window shows it: the hundred cells and the frames over the computer's mark and the hint.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/match.h"

#include <QObject>

#include <array>

class CellFrame;
class QWidget;
namespace tk {
class Panel;
} // namespace tk

// Shows the match's Board and hands every click on a cell on; it decides nothing.
class BoardView : public QObject
{
    Q_OBJECT

public:
    // The cells and the frames go onto the window's surface, the Board's place in its design.
    explicit BoardView(QWidget *surface);

    tk::Panel *cell(int number) const { return cells_[static_cast<std::size_t>(number - 1)]; }
    // The one object a reader finds the cells in, and the holder of the keys during play.
    QWidget *area() const { return area_; }

    // Everything the Board shows of the match: the marks, whether it takes clicks, the
    // frames and what a reader is told of them.
    void show(const game::Match &match);
    void showCell(const game::Game &game, int number);

Q_SIGNALS:
    void cellClicked(int cell);

private:
    void showFrames(const game::Match &match);

    QWidget *area_ = nullptr;
    std::array<tk::Panel *, board::kCells> cells_{};
    CellFrame *computersMark_ = nullptr;
    CellFrame *hintFrame_ = nullptr;
    // What each frame stands over, so it is announced only when that changes.
    std::optional<int> computersMarkShown_;
    std::optional<int> hintShown_;
};
