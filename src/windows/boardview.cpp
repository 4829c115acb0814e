// boardview.cpp: the Board as the main window shows it: the hundred cells and the frames over the computer's mark and the hint.
// SPDX-License-Identifier: MIT
#include "boardview.h"

#include "boardlayout.h"
#include "cellframe.h"
#include "markcolours.h"
#include "toolkit/accessible.h"
#include "toolkit/application.h"
#include "toolkit/group.h"
#include "toolkit/panel.h"
#include "words.h"

#include <QKeyEvent>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;
using game::Mark;

namespace {

// What a screen reader says of a cell: its place, then what it holds.
QString cellName(int cell, std::optional<Mark> mark)
{
    return words::cellPlace(cell) + u": "_s + (mark ? symbolOf(*mark) : u"prázdné"_s);
}

const QString kHint = u"Rada"_s;

} // namespace

BoardView::BoardView(QWidget *surface)
    : QObject(surface)
{
    const QFont cellFont = tk::font(u"Times New Roman"_s, 21, true);
    // A reader walks the cells row by row, as one object.
    area_ = new tk::Group(surface, QRect(boardlayout::kOrigin, boardlayout::kOrigin, boardlayout::kExtent,
                                         boardlayout::kExtent), u"Hrací plocha"_s);
    area_->setObjectName(u"board"_s);
    for (int n = 1; n <= board::kCells; ++n) {
        auto *panel = new tk::Panel(area_, QRect(boardlayout::cellLeft(n) - boardlayout::kOrigin,
                                                 boardlayout::cellTop(n) - boardlayout::kOrigin,
                                                 boardlayout::kCellExtent, boardlayout::kCellExtent));
        panel->setObjectName(u"cell"_s + QString::number(n));
        panel->setFont(cellFont);
        panel->setCaptionColour(Qt::black);
        panel->setEnabled(false);
        tk::setAccessibleName(panel, cellName(n, std::nullopt));
        connect(panel, &tk::Panel::clicked, this, [this, n] { Q_EMIT cellClicked(n); });
        cells_[static_cast<std::size_t>(n - 1)] = panel;
    }
    // Over the Board and its cells, siblings of the Board so a reader's walk of the
    // cells stays a hundred long.
    computersMark_ = new CellFrame(surface, u"lastComputerMark"_s, CellFrame::Line::Solid);
    hintFrame_ = new CellFrame(surface, u"hintFrame"_s, CellFrame::Line::Dashed);
    area_->installEventFilter(this);
    // A click, by the mouse or a reader's press, puts the keyboard cursor away.
    for (tk::Panel *panel : cells_)
        connect(panel, &tk::Panel::clicked, this, &BoardView::hideCursor);
}

void BoardView::showCell(const game::Game &game, int number)
{
    tk::Panel *panel = cell(number);
    const std::optional<Mark> mark = game.at(number);
    panel->setCaption(mark ? symbolOf(*mark) : QString());
    if (mark)
        panel->setCaptionColour(markColour(*mark));
    tk::setAccessibleName(panel, cellName(number, mark));
}

void BoardView::show(const game::Match &match)
{
    showBoard(match);
    showFrames(match, false);
}

void BoardView::showBoard(const game::Match &match)
{
    for (int n = 1; n <= board::kCells; ++n)
        showCell(match.game(), n);
    const bool open = match.boardOpen();
    for (tk::Panel *panel : cells_)
        panel->setEnabled(open);
    if (!open)
        hideCursor();
    // A new game puts the cursor back in the middle; the computer's move takes it along.
    const std::optional<int> computers = match.computersLatestMark();
    if (match.phase() == game::Match::Phase::NamesEntry) {
        cursorCell_ = kCursorStart;
    } else if (computers && computers != cursorFollowed_ && match.computersMarkIsLatest()) {
        hideCursor();
        cursorCell_ = *computers;
    }
    cursorFollowed_ = computers;
}

void BoardView::showTakenBack(const game::Match &match)
{
    showBoard(match);
    showFrames(match, true);
}

QString takenBackText(const game::Match &match, const std::vector<int> &cleared)
{
    // The latest first: the player's own mark is the last one cleared, and any before it
    // the computer's answer to it.
    const std::optional<Mark> computer = match.game().computerMark();
    QStringList marks;
    for (auto played = cleared.rbegin(); played != cleared.rend(); ++played) {
        const Mark mark = played == cleared.rbegin() && computer ? opponentOf(*computer) : computer.value_or(Mark::O);
        marks << symbolOf(mark) + u", "_s + words::cellPlace(*played);
    }
    return u"Vráceno: "_s + marks.join(u" a "_s);
}

void BoardView::showFrames(const game::Match &match, bool quietly)
{
    const std::optional<int> computers = match.computersLatestMark();
    const std::optional<int> framed = match.computersMarkIsLatest() ? computers : std::nullopt;
    if (framed != computersMarkShown_) {
        computersMarkShown_ = framed;
        if (framed) {
            const QRect over = cell(*framed)->geometry().translated(area_->pos());
            const QColor colour = markColour(*match.game().computerMark());
            const QString name = words::cellAnnouncement(words::computer(), *framed);
            if (quietly)
                computersMark_->showAgainOver(over, colour, name);
            else
                computersMark_->showOver(over, colour, name);
        } else {
            computersMark_->hide();
        }
    }
    // Hidden by the player's next mark, the frame keeps the move's name for the Board's
    // description; a take-back or a new game that leaves no computer's mark clears it.
    if (!framed)
        computersMark_->setAccessibleName(computers ? words::cellAnnouncement(words::computer(), *computers)
                                                    : QString());

    const std::optional<int> hint = match.hint();
    if (hint != hintShown_) {
        hintShown_ = hint;
        if (hint)
            hintFrame_->showOver(cell(*hint)->geometry().translated(area_->pos()),
                                 markColour(match.game().toMove()), words::cellAnnouncement(kHint, *hint));
        else
            hintFrame_->hide();
    }
    // The hint while it stands, else the computer's latest move.
    area_->setAccessibleDescription((hint ? hintFrame_ : computersMark_)->accessibleName());
}

bool BoardView::cursorShown() const
{
    return cell(cursorCell_)->cursorShown();
}

void BoardView::moveCursor(int number)
{
    if (number != cursorCell_)
        cell(cursorCell_)->setCursorShown(false);
    cursorCell_ = number;
    cell(cursorCell_)->setCursorShown(true);
}

void BoardView::hideCursor()
{
    cell(cursorCell_)->setCursorShown(false);
}

bool BoardView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == area_ && event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        // Keys with Ctrl or Alt belong to the window's commands; the keypad's arrows are arrows.
        if (!(press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            && takeKey(press->key()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool BoardView::takeKey(int key)
{
    const int row = board::rowOf(cursorCell_);
    const int column = board::columnOf(cursorCell_);
    std::optional<int> to;
    bool place = false;
    switch (key) {
    case Qt::Key_Left:
        to = board::cellAt(row, std::max(1, column - 1));
        break;
    case Qt::Key_Right:
        to = board::cellAt(row, std::min(board::kSize, column + 1));
        break;
    case Qt::Key_Up:
        to = board::cellAt(std::max(1, row - 1), column);
        break;
    case Qt::Key_Down:
        to = board::cellAt(std::min(board::kSize, row + 1), column);
        break;
    case Qt::Key_Home:
        to = board::cellAt(row, 1);
        break;
    case Qt::Key_End:
        to = board::cellAt(row, board::kSize);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        place = true;
        break;
    default:
        return false;
    }
    // Only while the Board takes marks; the key is the Board's all the same.
    if (!cell(cursorCell_)->isEnabled())
        return true;
    if (!cursorShown()) {
        moveCursor(cursorCell_);
        return true;
    }
    if (place)
        Q_EMIT cellClicked(cursorCell_);
    else
        moveCursor(*to);
    return true;
}
