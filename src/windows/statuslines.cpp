// statuslines.cpp: the status column during a game: whose turn it is, the player lines and the mark counters.
// SPDX-License-Identifier: MIT
#include "statuslines.h"

#include "markcolours.h"
#include "toolkit/accessible.h"
#include "toolkit/label.h"

using namespace Qt::StringLiterals;
using game::Mark;

namespace {

constexpr tk::FontDesign kHeading{"Times New Roman", 16, true};
constexpr tk::FontDesign kSymbol{"MS Sans Serif", 13, true};

// The player line under "Hráči:", with the makers' joke titles.
QString playerLine(Mark mark, const QString &name)
{
    switch (game::titleOf(name)) {
    case game::Title::Super:
        return symbolOf(mark) + u"=Super a nej "_s + name;
    case game::Title::Brother:
        return symbolOf(mark) + u"=Ten nej nej "_s + name;
    case game::Title::None:
        break;
    }
    return symbolOf(mark) + u" = "_s + name;
}

} // namespace

StatusLines::StatusLines(QWidget *surface)
    : QObject(surface)
{
    const QColor red = markColour(Mark::O);
    const QColor blue = markColour(Mark::X);
    struct Placed {
        tk::Label **label;
        tk::LabelDesign design;
    };
    // Hidden until the first game's names are confirmed.
    const Placed labels[] = {
        {&turnHeading_, {"turnHeading", {456, 168}, u"Na řadě je:"_s, kHeading, {}, false}},
        {&turnIndicator_, {"turnIndicator", {546, 171}, u"O"_s, kSymbol, red, false}},
        {nullptr, {"playersHeading", {456, 192}, u"Hráči:"_s, kHeading, {}, false}},
        {&playerLines_[slot(Mark::O)], {"playerLineO", {456, 216}, u"Player 1"_s, kHeading, red, false}},
        {&playerLines_[slot(Mark::X)], {"playerLineX", {456, 240}, u"Player 2"_s, kHeading, blue, false}},
        {nullptr, {"countsHeading", {456, 264}, u"Počet znaků:"_s, kHeading, {}, false}},
        {nullptr, {"counterCaptionO", {552, 264}, u"O ="_s, kSymbol, red, false}},
        {&counters_[slot(Mark::O)], {"markCounterO", {584, 264}, u"0"_s, kSymbol, {}, false}},
        {nullptr, {"counterCaptionX", {554, 280}, u"X ="_s, kSymbol, blue, false}},
        {&counters_[slot(Mark::X)], {"markCounterX", {584, 280}, u"0"_s, kSymbol, {}, false}},
    };
    for (const Placed &placed : labels) {
        auto *label = new tk::Label(surface, placed.design);
        if (placed.label)
            *placed.label = label;
        labels_.push_back(label);
    }
}

void StatusLines::setShown(bool shown)
{
    for (tk::Label *label : labels_)
        label->setVisible(shown);
}

void StatusLines::showPlaceholders()
{
    playerLines_[slot(Mark::O)]->setCaption(u"O Hráč 1"_s);
    playerLines_[slot(Mark::X)]->setCaption(u"X Hráč 2"_s);
}

void StatusLines::showNames(const game::Game &game)
{
    for (Mark mark : {Mark::O, Mark::X})
        playerLines_[slot(mark)]->setCaption(playerLine(mark, game.name(mark)));
}

void StatusLines::show(const game::Game &game)
{
    const Mark next = game.toMove();
    turnIndicator_->setCaption(symbolOf(next));
    turnIndicator_->setColour(markColour(next));
    // The mark alone, out of its place under the heading, would tell a listener nothing.
    tk::setAccessibleName(turnIndicator_, turnHeading_->caption() + u' ' + symbolOf(next));
    for (Mark mark : {Mark::O, Mark::X}) {
        const QString count = QString::number(game.marksPlaced(mark));
        counters_[slot(mark)]->setCaption(count);
        tk::setAccessibleName(counters_[slot(mark)], u"Počet znaků %1: %2"_s.arg(symbolOf(mark), count));
    }
}
