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
    for (int n = 1; n <= board::kCells; ++n)
        showCell(match.game(), n);
    const bool open = match.boardOpen();
    for (tk::Panel *panel : cells_)
        panel->setEnabled(open);
    showFrames(match);
}

void BoardView::showFrames(const game::Match &match)
{
    const std::optional<int> computers = match.computersLatestMark();
    const std::optional<int> framed = match.computersMarkIsLatest() ? computers : std::nullopt;
    if (framed != computersMarkShown_) {
        computersMarkShown_ = framed;
        if (framed) {
            computersMark_->showOver(cell(*framed)->geometry().translated(area_->pos()),
                                     markColour(*match.game().computerMark()),
                                     words::cellAnnouncement(words::computer(), *framed));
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
