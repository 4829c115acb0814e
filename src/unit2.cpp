// unit2.cpp: the About window with the makers' credits and the web link.
// SPDX-License-Identifier: MIT
#include "unit2.h"

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"
#include "toolkit/weblauncher.h"

#include "maker.h"

#include <QPixmap>

using namespace Qt::StringLiterals;

// Shows the credits in a small window and opens the web site when the address is clicked. The
// constructor builds the labels from a table, then adds the picture and the OK button and connects
// the handlers. The link's colour follows the pointer through two handlers, one for moves over the
// label and one for moves over the surface around it. Form2 is a QPointer, so it turns null by
// itself when the window it points to is deleted.
QPointer<TForm2> Form2;

namespace {

constexpr QSize kClientSize{192, 236};
const QColor kBlue{0, 0, 255};
const QColor kBlack{0, 0, 0};

} // namespace

// Cuts at the first "://". With a five-letter scheme the separator is at index 5, so the text from
// index 8 on is returned; an address without a separator comes back whole.
QString addressWithoutScheme(const QString &address)
{
    const qsizetype separator = address.indexOf(u"://"_s);
    return separator < 0 ? address : address.mid(separator + 3);
}

TForm2::TForm2(QWidget *owner)
    : tk::Form(owner, u"About ..."_s, kClientSize, TitleButtons::None)
{
    setObjectName(u"Form2"_s);
    setSurfaceColour(Qt::white);
    setFont(tk::font(u"MS Sans Serif"_s, 11));

    constexpr tk::FontDesign bold{"MS Sans Serif", 11, true};
    const QString address = QString::fromUtf8(maker::kWebAddress);
    const struct {
        tk::Label *TForm2::*member;
        tk::LabelDesign design;
    } labels[] = {
        {&TForm2::Label1, {"Label1", {10, 8}, QString::fromUtf8(maker::kCompanyLine), bold, kBlue}},
        {&TForm2::Label8, {"Label8", {16, 24}, QString::fromUtf8(maker::kAuthorLine), bold, kBlue}},
        {&TForm2::Label2, {"Label2", {40, 40}, QString::fromUtf8(maker::kRightsLine), bold, {}}},
        {&TForm2::Label3, {"Label3", {32, 56}, QString::fromUtf8(maker::kWarningLine), bold, {}}},
        {&TForm2::Label4, {"Label4", {35, 80}, QString::fromUtf8(maker::kProductLine), bold, QColor(255, 0, 0)}},
        {&TForm2::Label5, {"Label5", {25, 144}, QString::fromUtf8(maker::kFreeLine), bold, QColor(0, 128, 0)}},
        {&TForm2::Label6, {"Label6", {36, 200}, addressWithoutScheme(address), {}, {}}},
        {&TForm2::Label7, {"Label7", {32, 216}, QString::fromUtf8(maker::kEmailAddress), {}, {}}},
    };
    // The member pointer in each row decides which field receives the label, so Label6 is set
    // before the link code below uses it.
    for (const auto &row : labels)
        this->*row.member = new tk::Label(client(), row.design);

    Image1 = new tk::Picture(client(), QRect(78, 104, 33, 33), QPixmap(u":/assets/about-icon.png"_s));
    Image1->setObjectName(u"Image1"_s);

    Button1 = new tk::Button(client(), QRect(56, 168, 75, 25), u"OK"_s);
    Button1->setObjectName(u"Button1"_s);
    Button1->setFocus();
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    Label6->setCursor(Qt::PointingHandCursor);
    connect(Label6, &tk::Label::clicked, this, &TForm2::Label6Click);
    connect(Label6, &tk::Label::mouseMoved, this, &TForm2::Label6MouseMove);
    connect(this, &tk::Form::surfaceMouseMoved, this, &TForm2::FormMouseMove);
}

void TForm2::Button1Click()
{
    close();
}

// Opens the full address from maker.h, since the text shown in Label6 has lost its scheme.
void TForm2::Label6Click()
{
    tk::openWebAddress(QString::fromUtf8(maker::kWebAddress));
}

void TForm2::Label6MouseMove()
{
    Label6->setColour(kBlue);
}

// Returns the link to black; without it the label would stay blue after the first move across it.
void TForm2::FormMouseMove()
{
    Label6->setColour(kBlack);
}
