// unit3.cpp: the High Scores window, the records of this run with their holders.
// SPDX-License-Identifier: MIT
#include "unit3.h"

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/label.h"
#include "unit1.h"

using namespace Qt::StringLiterals;

// Shows the fewest marks needed to win with O and with X, and who managed it. The constructor lays
// out placeholder texts, and FormActivate replaces them with the records in Game and moves the
// labels to suit the new texts. The two position helpers work on plain numbers and touch no
// widget.
QPointer<TForm3> Form3;

namespace {

// 200 x 150 outside, less the sizing frame and the caption bar the window was drawn with.
constexpr QSize kClientSize{192, 123};
constexpr int kCentre = 100;
constexpr int kTwoDigitLeft = 144;
constexpr int kDigitWidth = 7;

} // namespace

// An odd width leaves half a pixel over, and the extra step is taken only if the truncated half is
// odd. Width 35 gives 17, raised to 18, so the left edge is 82; width 33 gives 16, kept, so it is
// 84.
int centredLeft(int width)
{
    int half = width / 2;
    if (width % 2 != 0 && half % 2 != 0)
        ++half;
    return kCentre - half;
}

// A count of 12 goes to 144 whatever currentLeft is, while a count of 7 on a label standing at 144
// goes to 151.
int countLeft(int count, int currentLeft)
{
    return count > 9 ? kTwoDigitLeft : currentLeft + kDigitWidth;
}

TForm3::TForm3(QWidget *owner)
    : tk::Form(owner, u"High Scores"_s, kClientSize, TitleButtons::None)
{
    setObjectName(u"Form3"_s);
    setSurfaceColour(Qt::white);
    setFont(tk::font(u"MS Sans Serif"_s, 13));

    Button1 = new tk::Button(client(), QRect(56, 96, 81, 25), u"OK"_s);
    Button1->setObjectName(u"Button1"_s);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    const QColor red = colourOf(Mark::O);
    const QColor blue = colourOf(Mark::X);
    constexpr tk::FontDesign bold13{"MS Sans Serif", 13, true};
    constexpr tk::FontDesign colon{"MS Sans Serif", 16, true};
    const struct {
        tk::Label *TForm3::*member;
        tk::LabelDesign design;
    } labels[] = {
        {&TForm3::Label1, {"Label1", {8, 8}, u"Počet znaků do výtězství:"_s, {"MS Sans Serif", 11, true}, Qt::black}},
        {&TForm3::Label2, {"Label2", {32, 40}, u"O"_s, bold13, red}},
        {&TForm3::Label3, {"Label3", {33, 64}, u"X"_s, bold13, blue}},
        {&TForm3::Label4, {"Label4", {48, 37}, u":"_s, colon, red}},
        {&TForm3::Label5, {"Label5", {48, 61}, u":"_s, colon, blue}},
        {&TForm3::Label6, {"Label6", {75, 41}, u"Name1"_s, bold13, {}}},
        {&TForm3::Label7, {"Label7", {75, 65}, u"Name2"_s, bold13, {}}},
        {&TForm3::Label8, {"Label8", {144, 42}, u"0"_s, {}, {}}},
        {&TForm3::Label9, {"Label9", {144, 65}, u" 0"_s, {}, {}}},
    };
    for (const auto &row : labels)
        this->*row.member = new tk::Label(client(), row.design);

    Button1->setFocus();
    connect(this, &tk::Form::activated, this, &TForm3::FormActivate);
}

// The captions are set before anything moves, because the count positions depend on the new
// numbers and the name positions on the width of the new names.
void TForm3::FormActivate()
{
    Label6->setCaption(Game.RecordNameO);
    Label7->setCaption(Game.RecordNameX);
    Label8->setCaption(QString::number(Game.RecordO));
    Label9->setCaption(QString::number(Game.RecordX));
    // Only x changes; each label keeps its own y and so stays on the row of its mark.
    for (tk::Label *count : {Label8, Label9})
        count->move(countLeft(count->caption().toInt(), count->x()), count->y());
    for (tk::Label *name : {Label6, Label7})
        name->move(centredLeft(name->width()), name->y());
}

void TForm3::Button1Click()
{
    close();
}
