// highscoreswindow.cpp: the High Scores window, the records of this run with their holders.
// SPDX-License-Identifier: MIT
#include "highscoreswindow.h"

#include "markcolours.h"
#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/label.h"

using namespace Qt::StringLiterals;
using game::Mark;

namespace {

// 200 x 150 outside, less the sizing frame and the caption bar the window was drawn with.
constexpr QSize kClientSize{192, 123};
constexpr int kCentre = 100;
constexpr int kTwoDigitLeft = 144;
constexpr int kDigitWidth = 7;

} // namespace

int centredLeft(int width)
{
    int half = width / 2;
    if (width % 2 != 0 && half % 2 != 0)
        ++half;
    return kCentre - half;
}

int countLeft(int count, int currentLeft)
{
    return count > 9 ? kTwoDigitLeft : currentLeft + kDigitWidth;
}

HighScoresWindow::HighScoresWindow(QWidget *owner, const game::Record &recordO, const game::Record &recordX)
    : tk::Form(owner, u"High Scores"_s, kClientSize, TitleButtons::None)
    , records_{recordO, recordX}
{
    setObjectName(u"highScoresWindow"_s);
    client()->setSurfaceColour(Qt::white);
    setFont(tk::font(u"MS Sans Serif"_s, 13));

    auto *ok = new tk::Button(client(), QRect(56, 96, 81, 25), u"OK"_s);
    ok->setObjectName(u"okButton"_s);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    const QColor red = markColour(Mark::O);
    const QColor blue = markColour(Mark::X);
    constexpr tk::FontDesign bold13{"MS Sans Serif", 13, true};
    constexpr tk::FontDesign colon{"MS Sans Serif", 16, true};
    const struct {
        tk::Label **slot;
        tk::LabelDesign design;
    } labels[] = {
        {nullptr, {"heading", {8, 8}, u"Počet znaků do výtězství:"_s, {"MS Sans Serif", 11, true}, Qt::black}},
        {nullptr, {"markO", {32, 40}, u"O"_s, bold13, red}},
        {nullptr, {"markX", {33, 64}, u"X"_s, bold13, blue}},
        {nullptr, {"colonO", {48, 37}, u":"_s, colon, red}},
        {nullptr, {"colonX", {48, 61}, u":"_s, colon, blue}},
        {&holders_[0], {"recordHolderO", {75, 41}, u"Name1"_s, bold13, {}}},
        {&holders_[1], {"recordHolderX", {75, 65}, u"Name2"_s, bold13, {}}},
        {&counts_[0], {"recordO", {144, 42}, u"0"_s, {}, {}}},
        {&counts_[1], {"recordX", {144, 65}, u" 0"_s, {}, {}}},
    };
    for (const auto &row : labels) {
        auto *label = new tk::Label(client(), row.design);
        if (row.slot)
            *row.slot = label;
    }

    ok->setFocus();
    // The records are read when the window first comes up, as the player opens it.
    connect(this, &tk::Form::activated, this, &HighScoresWindow::showRecords);
}

void HighScoresWindow::showRecords()
{
    for (std::size_t side = 0; side < records_.size(); ++side) {
        const game::Record &record = records_[side];
        tk::Label *count = counts_[side];
        tk::Label *holder = holders_[side];
        const QString nobody = side == 0 ? u"None1"_s : u"None2"_s;
        holder->setCaption(record.holder.isEmpty() ? nobody : record.holder);
        count->setCaption(QString::number(record.marks));
        count->move(countLeft(record.marks, count->x()), count->y());
        holder->move(centredLeft(holder->width()), holder->y());
    }
}
