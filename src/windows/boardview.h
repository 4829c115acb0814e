// boardview.h: the Board as the main window shows it: the hundred cells and the frames over the computer's mark and the hint.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/match.h"

#include <QObject>

#include <array>
#include <vector>

class CellFrame;
class QWidget;
namespace tk {
class Panel;
} // namespace tk

// What a reader hears of a take-back: "Vráceno: O, řádek 5, sloupec 5 a X, řádek 6, sloupec 6".
QString takenBackText(const game::Match &match, const std::vector<int> &cleared);

// Shows the match's Board and hands every click on a cell on; it decides nothing.
//
// While the Board holds the keys and takes marks, a keyboard cursor goes from cell to
// cell: the arrows (the keypad's too) move it, Home and End to the ends of its row, and
// Space or Enter places the mark under it as a click would. The first key only shows it
// where it stands: on the middle cell of row 5, column 5 as a game starts, on the
// computer's latest mark once it has played. A click puts it away again, so a player of
// the mouse never sees it.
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
    // The same after a take-back: the computer's older frame comes back without a reader
    // being told of its move again.
    void showTakenBack(const game::Match &match);
    // Where the keyboard cursor stands, shown or not.
    int cursorCell() const { return cursorCell_; }
    bool cursorShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void cellClicked(int cell);

private:
    // The cells, whether they take clicks, and where the keyboard cursor stands.
    void showBoard(const game::Match &match);
    void showCell(const game::Game &game, int number);
    void showFrames(const game::Match &match, bool quietly);
    void moveCursor(int cell);
    void hideCursor();
    // The key's work on the Board; false for a key the Board leaves to others.
    bool takeKey(int key);

    QWidget *area_ = nullptr;
    std::array<tk::Panel *, board::kCells> cells_{};
    CellFrame *computersMark_ = nullptr;
    CellFrame *hintFrame_ = nullptr;
    // What each frame stands over, so it is announced only when that changes.
    std::optional<int> computersMarkShown_;
    std::optional<int> hintShown_;
    // The keyboard cursor: where it is, and the computer's mark it went to last.
    int cursorCell_ = kCursorStart;
    std::optional<int> cursorFollowed_;
    static constexpr int kCursorStart = board::cellAt(5, 5);
};
