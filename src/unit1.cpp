// unit1.cpp: the main window, the Board and every rule of the game.
// SPDX-License-Identifier: MIT
#include "unit1.h"

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/modal.h"
#include "toolkit/panel.h"
#include "toolkit/weblauncher.h"
#include "unit2.h"
#include "unit3.h"
#include "unit4.h"

#include "maker.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

// Holds the shared game state and runs a two-player marking game in one window. The constructor
// places the widgets and wires their signals to the handlers. Novhra1Click clears the board and
// brings back the name panel, Button1Click accepts two names and enables the cells, and PanelClick
// places a mark, counts it and then looks for a win or a draw. The checks read the board back from
// the cells' captions, so a caption must be set before they run. The records in Game outlast a new
// game and feed the High Scores window.
GameState Game;

namespace {

const QString kTimes = u"Times New Roman"_s;
constexpr QSize kClientSize{614, 433};
constexpr int kNameLength = 10;
const QColor kGreen{0, 128, 0};

constexpr tk::FontDesign kWindowFont{};
constexpr tk::FontDesign kHeading{"Times New Roman", 16, true};
constexpr tk::FontDesign kSymbol{"MS Sans Serif", 13, true};

} // namespace

// Registers one resource file per size so that QIcon can choose a close match; size 64 loads
// :/assets/zenkolky-64.png.
QIcon programIcon()
{
    QIcon icon;
    for (int size : {32, 64, 128})
        icon.addFile(u":/assets/zenkolky-%1.png"_s.arg(size), QSize(size, size));
    return icon;
}

QString captionOf(Mark mark)
{
    return mark == Mark::O ? u"O"_s : u"X"_s;
}

QColor colourOf(Mark mark)
{
    return mark == Mark::O ? QColor(255, 0, 0) : QColor(0, 0, 255);
}

// The joke lists are tried before the plain form, which also differs in its spacing: for Mark::O,
// "Orv" gives "O=Super a nej Orv" and "Eva" gives "O = Eva".
QString playerLine(Mark mark, const QString &name)
{
    static const QStringList superNames{u"ZeVRIKek"_s, u"Orv"_s};
    static const QStringList brotherNames{u"bráška"_s, u"Bráška"_s, u"Bláska"_s, u"bláska"_s};
    // QStringList::contains compares whole strings, case-sensitively: exactly as intended.
    if (superNames.contains(name))
        return captionOf(mark) + u"=Super a nej "_s + name;
    if (brotherNames.contains(name))
        return captionOf(mark) + u"=Ten nej nej "_s + name;
    return captionOf(mark) + u" = "_s + name;
}

TForm1::TForm1()
    : tk::Form(nullptr, u"Orv Software CZ  Zenkolky ver. 1.4"_s, kClientSize, TitleButtons::MinimiseAndClose)
{
    setObjectName(u"Form1"_s);
    setFont(tk::font(kTimes, 11));
    buildLayout();
    buildMenu();
    connect(this, &tk::Form::activated, this, &TForm1::FormActivate);
    connect(this, &tk::Form::surfaceMouseMoved, this, &TForm1::FormMouseMove);
}

void TForm1::buildLayout()
{
    QWidget *surface = client();
    const QFont cellFont = tk::font(kTimes, 21, true);
    // Cells are numbered from 1 but stored from 0, so cell 1 sits in cells_[0]; cell() applies the
    // same shift when reading.
    for (int n = 1; n <= board::kCells; ++n) {
        auto *panel = new tk::Panel(surface, QRect(board::cellLeft(n), board::cellTop(n),
                                                   board::kCellExtent, board::kCellExtent));
        panel->setObjectName(u"Panel"_s + QString::number(n));
        panel->setFont(cellFont);
        panel->setCaptionColour(Qt::black);
        // Cells start disabled so that no mark can be placed before Button1Click has accepted both
        // names.
        panel->setEnabled(false);
        // n is captured by value because the loop variable no longer exists when a click arrives.
        connect(panel, &tk::Panel::clicked, this, [this, n] { PanelClick(n); });
        cells_[static_cast<std::size_t>(n - 1)] = panel;
    }

    Panel101 = new tk::Panel(surface, QRect(448, 54, 139, 105));
    Panel101->setObjectName(u"Panel101"_s);
    Edit1 = new tk::Edit(Panel101, QRect(64, 32, 65, 22), kNameLength);
    Edit1->setObjectName(u"Edit1"_s);
    Edit2 = new tk::Edit(Panel101, QRect(64, 56, 65, 22), kNameLength);
    Edit2->setObjectName(u"Edit2"_s);
    Button1 = new tk::Button(Panel101, QRect(48, 82, 41, 17), u"OK"_s);
    Button1->setObjectName(u"Button1"_s);
    Button1->setFont(tk::font(kTimes, 11, true));
    // The focus chain is built from pairs, so the pair that ends in Edit2 has to come before the
    // one that starts there.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    Panel102 = new tk::Panel(surface, QRect(424, 312, 185, 9));
    Panel102->setObjectName(u"Panel102"_s);

    const QColor red = colourOf(Mark::O);
    const QColor blue = colourOf(Mark::X);
    const QString company = QString::fromUtf8(maker::kCompanyCredit);
    const QString author = QString::fromUtf8(maker::kAuthorCredit);
    const QString licence = QString::fromUtf8(maker::kLicenceWord);
    const QString address = QString::fromUtf8(maker::kWebAddress);
    struct Placed {
        tk::Label *TForm1::*member;
        bool inNamesPanel;
        tk::LabelDesign design;
    };
    // The rows ending in false are the same ten labels that statusLabels returns and Button1Click
    // shows. Another label of that kind needs a row here, an entry there and a hide() in
    // Novhra1Click.
    const Placed labels[] = {
        {&TForm1::Label5, true, {"Label5", {8, 8}, u"Zadejte svá jména:"_s, {"Times New Roman", 13, true}, {}}},
        {&TForm1::Label6, true, {"Label6", {40, 34}, u"O"_s, kSymbol, red}},
        {&TForm1::Label7, true, {"Label7", {41, 58}, u"X"_s, kSymbol, blue}},
        {&TForm1::Label10, false, {"Label10", {456, 168}, u"Na řadě je:"_s, kHeading, {}, false}},
        {&TForm1::Label11, false, {"Label11", {546, 171}, u"O"_s, kSymbol, red, false}},
        {&TForm1::Label13, false, {"Label13", {456, 192}, u"Hráči:"_s, kHeading, {}, false}},
        {&TForm1::Label8, false, {"Label8", {456, 216}, u"Player 1"_s, kHeading, red, false}},
        {&TForm1::Label9, false, {"Label9", {456, 240}, u"Player 2"_s, kHeading, blue, false}},
        {&TForm1::Label1, false, {"Label1", {456, 264}, u"Počet znaků:"_s, kHeading, {}, false}},
        {&TForm1::Label2, false, {"Label2", {552, 264}, u"O ="_s, kSymbol, red, false}},
        {&TForm1::Label4, false, {"Label4", {584, 264}, u"0"_s, kSymbol, {}, false}},
        {&TForm1::Label3, false, {"Label3", {554, 280}, u"X ="_s, kSymbol, blue, false}},
        {&TForm1::Label12, false, {"Label12", {584, 280}, u"0"_s, kSymbol, {}, false}},
        {&TForm1::Label14, false, {"Label14", {445, 336}, company, kWindowFont, {}}},
        {&TForm1::Label15, false, {"Label15", {449, 352}, author, kWindowFont, {}}},
        {&TForm1::Label16, false, {"Label16", {480, 376}, licence, {"Times New Roman", 13, true}, kGreen}},
        {&TForm1::Label17, false, {"Label17", {447, 400}, address, kWindowFont, {}}},
    };
    // Each new label is stored through its member pointer. Panel101 must already exist, since it
    // is the parent of Label5 to Label7, which therefore show and hide with it.
    for (const Placed &placed : labels)
        this->*placed.member = new tk::Label(placed.inNamesPanel ? static_cast<QWidget *>(Panel101) : surface,
                                             placed.design);

    Label17->setCursor(Qt::PointingHandCursor);
    connect(Label17, &tk::Label::clicked, this, &TForm1::Label17Click);
    connect(Label17, &tk::Label::mouseMoved, this, &TForm1::Label17MouseMove);

    Edit1->setFocus();
}

void TForm1::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(u"MainMenu1"_s);
    Soubor1 = bar->addMenu(u"&Soubor"_s);
    Soubor1->setObjectName(u"Soubor1"_s);
    Novhra1 = Soubor1->addAction(u"&Nová hra"_s);
    Novhra1->setObjectName(u"Novhra1"_s);
    Zavt1 = Soubor1->addAction(u"&Zavřít"_s);
    Zavt1->setObjectName(u"Zavt1"_s);
    // This action sits on the bar itself, not in a drop-down menu, so choosing it triggers the
    // handler at once.
    Highscores1 = bar->addAction(u"&High Scores"_s);
    Highscores1->setObjectName(u"Highscores1"_s);
    About1 = bar->addAction(u"About ..."_s);
    About1->setObjectName(u"About1"_s);
    connect(Novhra1, &QAction::triggered, this, &TForm1::Novhra1Click);
    connect(Zavt1, &QAction::triggered, this, &TForm1::Zavt1Click);
    connect(Highscores1, &QAction::triggered, this, &TForm1::Highscores1Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
}

tk::Edit *TForm1::nameField(Mark mark) const
{
    return mark == Mark::O ? Edit1 : Edit2;
}

// The label numbers do not follow the marks in order, so PanelClick goes through this mapping to
// update the right count.
tk::Label *TForm1::counter(Mark mark) const
{
    return mark == Mark::O ? Label4 : Label12;
}

std::array<tk::Label *, 10> TForm1::statusLabels() const
{
    return {Label8, Label9, Label10, Label11, Label13, Label4, Label12, Label1, Label2, Label3};
}

// Puts Game into its starting state, records included. A record of 0 means no win with that mark
// yet, which Win relies on, and the None names fill the holder's place until then.
void TForm1::FormActivate()
{
    Game.EggWinner = 0;
    Game.GameOver = false;
    Game.MarksO = 0;
    Game.MarksX = 0;
    Game.RecordO = 0;
    Game.RecordX = 0;
    Game.RecordNameX = u"None2"_s;
    Game.RecordNameO = u"None1"_s;
    Game.XMovesNext = false;
}

void TForm1::Zavt1Click()
{
    close();
}

// Goes back to name entry with an empty, disabled board and O to move. The records are left alone
// so they carry over between games, and so is the text in both edits, so the same players need not
// type their names again.
void TForm1::Novhra1Click()
{
    Game.GameOver = false;
    // JokeNameStep sets this to 1 for "Orv" but does not clear it for "ZeVRIKek", so a leftover 1
    // would give the later winner the wrong message.
    Game.EggWinner = 0;
    Game.XMovesNext = false;
    Game.MarksO = 0;
    Game.MarksX = 0;
    Label10->hide();
    Label11->setCaption(captionOf(Mark::O));
    Label11->setColour(colourOf(Mark::O));
    Label11->hide();
    Label8->setCaption(u"O Hráč 1"_s);
    Label9->setCaption(u"X Hráč 2"_s);
    for (tk::Label *label : {Label8, Label9, Label4, Label12, Label13, Label1, Label2, Label3})
        label->hide();
    Label4->setCaption(u"0"_s);
    Label12->setCaption(u"0"_s);
    for (tk::Panel *panel : cells_)
        panel->setCaption(QString());
    Panel101->show();
    DisableCells();
}

void TForm1::Button1Click()
{
    Game.NameX = Edit2->text();
    Game.NameO = Edit1->text();
    // Leaving here keeps the name panel up and the cells disabled, so the players can fill in the
    // missing name and press OK again.
    if (Game.NameX.isEmpty() || Game.NameO.isEmpty()) {
        tk::showError(u"Musíte zadat svá jména"_s);
        return;
    }
    Panel101->hide();
    Label8->setCaption(playerLine(Mark::O, Game.NameO));
    Label9->setCaption(playerLine(Mark::X, Game.NameX));
    for (tk::Label *label : statusLabels())
        label->show();
    EnableCells();
}

void TForm1::EnableCells()
{
    for (tk::Panel *panel : cells_)
        panel->setEnabled(true);
}

void TForm1::DisableCells()
{
    for (tk::Panel *panel : cells_)
        panel->setEnabled(false);
}

void TForm1::PanelClick(int number)
{
    tk::Panel *target = cell(number);
    // A click on a taken cell is dropped before the turn flips, so the same player is still to
    // move.
    if (!target->caption().isEmpty())
        return;
    const Mark mover = Game.XMovesNext ? Mark::X : Mark::O;
    const Mark next = mover == Mark::O ? Mark::X : Mark::O;
    Game.XMovesNext = !Game.XMovesNext;
    target->setCaption(captionOf(mover));
    target->setCaptionColour(colourOf(mover));
    Label11->setCaption(captionOf(next));
    Label11->setColour(colourOf(next));
    // The reference makes the increment land in Game. It has to happen before CheckFive, because
    // Win compares this count, winning mark included, with the record.
    std::int32_t &marks = mover == Mark::O ? Game.MarksO : Game.MarksX;
    ++marks;
    counter(mover)->setCaption(QString::number(marks));
    // The win check goes first: if the mark that fills the board also wins, Win sets GameOver and
    // CheckDraw then stays silent.
    CheckFive(mover);
    CheckDraw();
}

// Passes the board code a predicate that takes a cell number counted from 1 and compares that
// cell's caption with the mark's letter. Only the mark just placed needs checking, as a move
// cannot complete a line for the other player.
void TForm1::CheckFive(Mark mark)
{
    const QString wanted = captionOf(mark);
    const auto holdsMark = [this, &wanted](int n) { return cell(n)->caption() == wanted; };
    if (board::firstCompleteWindow(holdsMark))
        Win(mark);
}

void TForm1::Win(Mark mark)
{
    // The edits keep their text while Panel101 is hidden, so this is still the name accepted by
    // Button1Click.
    const QString winner = nameField(mark)->text();
    tk::showMessage(u"Výtězem je: "_s + winner);
    DisableCells();
    Game.GameOver = true;
    const std::int32_t marks = mark == Mark::O ? Game.MarksO : Game.MarksX;
    std::int32_t &record = mark == Mark::O ? Game.RecordO : Game.RecordX;
    QString &holder = mark == Mark::O ? Game.RecordNameO : Game.RecordNameX;
    // Fewer marks is better, and 0 stands for no record. Against a record of 7, a win with 5 marks
    // stores 5 and the new holder; another win with 5 changes nothing, so the earlier holder
    // stays.
    if (marks < record || record == 0) {
        record = marks;
        holder = winner;
    }
    // Comes last because it may open a modal window, by which time the board is locked and the
    // record stored.
    JokeNameStep(this, winner);
}

void TForm1::CheckDraw()
{
    if (Game.GameOver)
        return;
    // One empty cell is enough to rule out a draw, so the scan stops at the first it finds.
    for (const tk::Panel *panel : cells_) {
        if (panel->caption().isEmpty())
            return;
    }
    tk::showMessage(u"Remíza"_s);
    DisableCells();
}

void TForm1::Label17Click()
{
    tk::openWebAddress(QString::fromUtf8(maker::kWebAddress));
}

void TForm1::Label17MouseMove()
{
    Label17->setColour(QColor(0, 0, 255));
}

// Undoes the blue set by Label17MouseMove once the pointer moves over the window surface around
// the link.
void TForm1::FormMouseMove()
{
    Label17->setColour(QColor(0, 0, 0));
}

void TForm1::About1Click()
{
    Form2 = new TForm2(this);
    tk::showModal(Form2);
}

void TForm1::Highscores1Click()
{
    // A fresh window is built for each request and fills in its figures from Game when it is
    // activated.
    Form3 = new TForm3(this);
    tk::showModal(Form3);
}
