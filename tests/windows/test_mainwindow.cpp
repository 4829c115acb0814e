// test_mainwindow.cpp: the main window as it starts, the names panel, a new game and closing.
// SPDX-License-Identifier: MIT
#include "testsupport.h"
#include "version/version.h"

#include "namefield.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using game::Mark;
using game::Phase;

namespace {

// An invalid colour serves as the marker; layout() replaces it by the application palette's text
// colour when it compares.
const QColor kWindowText = QColor(); // the palette's colour
const QColor kRed{255, 0, 0};
const QColor kBlue{0, 0, 255};
const QColor kGreen{0, 128, 0};

// The ten labels beside the Board that are hidden during names entry and shown during a game. A
// misspelt name gives a null entry, which the callers would dereference.
QList<QWidget *> statusLabels(MainWindow &form)
{
    QList<QWidget *> labels;
    for (const char *name : {"turnHeading", "turnIndicator", "playersHeading", "playerLineO", "playerLineX",
                             "countsHeading", "counterCaptionO", "markCounterO", "counterCaptionX", "markCounterX"})
        labels.append(form.findChild<QWidget *>(QLatin1String(name)));
    return labels;
}

} // namespace

// Tests that need the main window start a new one each, so no game, name or record passes from one
// test to the next. The tests of the name field alone do without it.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testing::setUpGameApplication(); }

    void layout_data();
    void layout();
    void windowAsItStarts();
    void menu();
    void cellsAreNamedAndPlacedByTheirRule();
    void gameIsNeverReset();

    void missingNames_data();
    void missingNames();
    void playerLines_data();
    void playerLines();
    void okStartsTheGame();
    void nameFieldTakesTenCharacters();
    void codePointLimit_data();
    void codePointLimit();
    void editTakesNoEleventhCharacter();
    void pasteAcrossTheLimitKeepsWholeCharacters();

    void newGame_data();
    void newGame();
    void closeEndsTheProgram();
    void keysDoWhatTheMenuDoes_data();
    void keysDoWhatTheMenuDoes();
    void keysDoNothingUnderABox_data();
    void keysDoNothingUnderABox();
};

// The tag of each row is the object name of the control it describes, and layout() finds the
// control by it. A tag is therefore more than a title and must be changed together with the name
// in the window.
void TestMainWindow::layout_data()
{
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<bool>("sizedToText");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("visible");

    const QString times = u"Times New Roman"_s;
    const QString sans = u"MS Sans Serif"_s;
    const QString client = u"client"_s;
    const QString names = u"namesPanel"_s;
    // name, parent, design rectangle, whether it sizes itself, font, colour, visible
    QTest::newRow("namesPanel") << client << QRect(448, 54, 139, 105) << false << times << 11 << false << kWindowText << true;
    // Rectangles are relative to the parent. The panel stands at (448, 54) in the client, so this
    // prompt at (8, 8) appears at (456, 62) there.
    QTest::newRow("namesPrompt") << names << QRect(8, 8, 100, 15) << true << times << 13 << true << kWindowText << true;
    QTest::newRow("nameMarkO") << names << QRect(40, 34, 12, 16) << true << sans << 13 << true << kRed << true;
    QTest::newRow("nameMarkX") << names << QRect(41, 58, 10, 16) << true << sans << 13 << true << kBlue << true;
    QTest::newRow("nameFieldO") << names << QRect(64, 32, 65, 22) << false << times << 11 << false << kWindowText << true;
    QTest::newRow("nameFieldX") << names << QRect(64, 56, 65, 22) << false << times << 11 << false << kWindowText << true;
    QTest::newRow("confirmNamesButton") << names << QRect(48, 82, 41, 17) << false << times << 11 << true << kWindowText << true;
    // From here to the counters the last column is false: the labels are in place from the start
    // but stay hidden until the names are confirmed.
    QTest::newRow("turnHeading") << client << QRect(456, 168, 75, 19) << true << times << 16 << true << kWindowText << false;
    QTest::newRow("turnIndicator") << client << QRect(546, 171, 12, 16) << true << sans << 13 << true << kRed << false;
    QTest::newRow("playersHeading") << client << QRect(456, 192, 42, 19) << true << times << 16 << true << kWindowText << false;
    QTest::newRow("playerLineO") << client << QRect(456, 216, 55, 19) << true << times << 16 << true << kRed << false;
    QTest::newRow("playerLineX") << client << QRect(456, 240, 55, 19) << true << times << 16 << true << kBlue << false;
    QTest::newRow("countsHeading") << client << QRect(456, 264, 85, 19) << true << times << 16 << true << kWindowText << false;
    QTest::newRow("counterCaptionO") << client << QRect(552, 264, 24, 16) << true << sans << 13 << true << kRed << false;
    QTest::newRow("markCounterO") << client << QRect(584, 264, 9, 16) << true << sans << 13 << true << kWindowText << false;
    QTest::newRow("counterCaptionX") << client << QRect(554, 280, 22, 16) << true << sans << 13 << true << kBlue << false;
    QTest::newRow("markCounterX") << client << QRect(584, 280, 9, 16) << true << sans << 13 << true << kWindowText << false;
    QTest::newRow("separator") << client << QRect(424, 312, 185, 9) << false << times << 11 << false << kWindowText << true;
    QTest::newRow("companyCredit") << client << QRect(445, 336, 143, 14) << true << times << 11 << false << kWindowText << true;
    QTest::newRow("authorCredit") << client << QRect(449, 352, 133, 14) << true << times << 11 << false << kWindowText << true;
    QTest::newRow("licenceWord") << client << QRect(480, 376, 68, 15) << true << times << 13 << true << kGreen << true;
    QTest::newRow("webLink") << client << QRect(447, 400, 138, 14) << true << times << 11 << false << kWindowText << true;
}

void TestMainWindow::layout()
{
    QFETCH(QString, parentName);
    QFETCH(QRect, design);
    QFETCH(bool, sizedToText);
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(bool, visible);

    auto form = testing::startMainWindow();
    // The current row's tag is the control's object name. A missing control stops this row at the
    // check below and leaves the other rows to run.
    auto *control = form->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    testing::checkGeometry(control, design, sizedToText);
    QCOMPARE(control->font().family(), face);
    QCOMPARE(control->font().pixelSize(), pixels);
    QCOMPARE(control->font().bold(), bold);
    // The palette is asked here, at run time, so the test follows the colours of the system it
    // runs on.
    const QColor expectedColour = colour.isValid() ? colour : QApplication::palette().color(QPalette::WindowText);
    QCOMPARE(control->palette().color(QPalette::WindowText), expectedColour);
    // Asks whether the control would be seen if the form were shown, which depends on the control
    // and the parents between, not on the form's own state.
    QCOMPARE(control->isVisibleTo(form.get()), visible);
    QVERIFY(control->isEnabled());
}

void TestMainWindow::windowAsItStarts()
{
    auto form = testing::startMainWindow();
    // The version is taken from the program's own constant, so a new version needs no change here.
    // The two blanks before the name belong to the title.
    QCOMPARE(form->windowTitle(), u"Orv Software CZ  Zenkolky ver. "_s + QLatin1String(version::kVersion));
    // The size of the client area alone; the menu bar lies above it and comes on top of this
    // height.
    QCOMPARE(form->client()->size(), QSize(614, 433));
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what makes the window fixed.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->font().family(), u"Times New Roman"_s);
    QCOMPARE(form->font().pixelSize(), 11);
    QVERIFY(testing::allCellsEnabled(*form, false));
    QCOMPARE(testing::boardPicture(*form), QString(100, QLatin1Char('.')));
    for (QWidget *label : statusLabels(*form))
        QVERIFY2(!label->isVisibleTo(form.get()), qPrintable(label->objectName()));
    QVERIFY(form->findChild<QWidget *>(u"namesPanel"_s)->isVisible());
    // Focus arrives only once the window system has activated the window, so this comparison is
    // retried instead of made once.
    QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QWidget *>(u"nameFieldO"_s));
    QVERIFY(form->findChild<QLineEdit *>(u"nameFieldO"_s)->text().isEmpty());
    QVERIFY(form->findChild<QLineEdit *>(u"nameFieldX"_s)->text().isEmpty());

    // Only the two fields and OK take the focus, in that order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"nameFieldX"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"confirmNamesButton"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"nameFieldO"_s);

    // A click on the locked Board does nothing.
    testing::clickCell(*form, 55);
    QCOMPARE(form->cell(55)->caption(), QString());
    // The locked Board must keep the click from the game itself as well, not merely leave the cell
    // undrawn.
    QCOMPARE(form->game().marksPlaced(Mark::O), 0);
}

void TestMainWindow::menu()
{
    auto form = testing::startMainWindow();
    QMenuBar *bar = form->findChild<QMenuBar *>(u"menuBar"_s);
    QVERIFY(bar);
    QStringList top;
    for (QAction *action : bar->actions())
        top.append(action->text());
    // The order counts as well as the texts, since the checks at the end of this test reach the
    // second and third entries by position.
    QCOMPARE(top, (QStringList{u"&Soubor"_s, u"&High Scores"_s, u"About ..."_s}));
    QMenu *file = form->findChild<QMenu *>(u"fileMenu"_s);
    QVERIFY(file);
    QStringList commands;
    // Joins each action's name and text, as in "quitAction=&Zavřít", so one comparison covers
    // names, captions and their order.
    for (QAction *action : file->actions())
        commands.append(action->objectName() + u'=' + action->text());
    QCOMPARE(commands, (QStringList{u"newGameAction=&Nová hra"_s, u"computerGameAction=Hra proti &počítači…"_s,
                                    u"saveGameAction=&Uložit hru…"_s, u"openGameAction=&Otevřít hru…"_s,
                                    u"takeBackAction=&Vrátit tah"_s, u"hintAction=&Rada"_s, u"quitAction=&Zavřít"_s}));
    // A menu shows an action's shortcut beside its caption; the keys live apart.
    for (QAction *action : form->findChildren<QAction *>())
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
    // High Scores and About sit on the bar as commands of their own, without a menu below them.
    QCOMPARE(bar->actions().at(1)->objectName(), u"highScoresAction"_s);
    QCOMPARE(bar->actions().at(2)->objectName(), u"aboutAction"_s);
    // The client starts directly under the menu bar. A point in the client therefore has to be
    // mapped before it can be used as a point in the form.
    QCOMPARE(form->client()->y(), bar->height());
}

void TestMainWindow::cellsAreNamedAndPlacedByTheirRule()
{
    auto form = testing::startMainWindow();
    for (int n = 1; n <= 100; ++n) {
        // The object name "cell57" and the number given to cell(57) must lead to the same panel,
        // because other tests find cells both ways.
        auto *panel = form->findChild<tk::Panel *>(u"cell"_s + QString::number(n));
        QVERIFY(panel);
        QCOMPARE(panel, form->cell(n));
        // Cells are numbered row by row from 1. Cell 57 gives 56 / 10 + 1 = 6 for the row and 56 %
        // 10 + 1 = 7 for the column.
        const int row = (n - 1) / 10 + 1;
        const int column = (n - 1) % 10 + 1;
        // Measured in the client's coordinates, whatever the cell's direct parent is. Cell 57 lies
        // at x = 16 + 40 * 6 = 256 and y = 16 + 40 * 5 = 216. The step of 40 is one less than the
        // size of 41, so neighbours share a line of pixels.
        QCOMPARE(QRect(panel->mapTo(form->client(), QPoint(0, 0)), panel->size()),
                 QRect(16 + 40 * (column - 1), 16 + 40 * (row - 1), 41, 41));
        QCOMPARE(panel->font().family(), u"Times New Roman"_s);
        QCOMPARE(panel->font().pixelSize(), 21);
        QVERIFY(panel->font().bold());
        // A cell never takes the focus itself, so clicking one does not pull the keyboard away
        // from the widget that has it.
        QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    }
}

// The game is made once per run: boxes, side windows and the focus coming back
// never give it its starting values again.
void TestMainWindow::gameIsNeverReset()
{
    auto form = testing::startMainWindow();
    QCOMPARE(form->game().record(Mark::O).holder, QString());
    QCOMPARE(form->game().record(Mark::X).holder, QString());

    // Created before the first box can open. It also keeps the list of boxes that is checked
    // further down.
    testing::ModalRecorder boxes;
    testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14, 5})
        testing::clickCell(*form, cell);
    // From here on the methods are called directly and not through the menu. The click that
    // follows meets a locked Board and must leave no trace.
    form->newGame();
    testing::clickCell(*form, 55);
    // An empty field for O makes the confirmation below fail, which is how the error box is
    // brought up.
    form->findChild<QLineEdit *>(u"nameFieldO"_s)->clear();
    // An error box closing.
    form->confirmNames();
    // A plain box closing.
    tk::showMessage(form.get(), u"Remíza"_s);
    // Both side windows opened and closed.
    form->showAbout();
    form->showHighScores();
    // The last two entries are the About and High Scores windows. They carry no message, so they
    // are recorded with empty texts, but they still count in the order.
    QCOMPARE(boxes.texts(), (QStringList{u"Výtězem je: Eva"_s, u"Musíte zadat svá jména"_s, u"Remíza"_s, QString(),
                                         QString()}));
    QTRY_VERIFY(form->isActiveWindow());
    // Switching to another window and back.
    QWidget other;
    other.show();
    other.activateWindow();
    // Each change of window is waited for. Without the wait the next step could begin before the
    // focus had really moved, and the test would pass without having tried anything.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Minimised and restored.
    form->showMinimized();
    form->showNormal();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    // The record from the win at the beginning has to survive the new game, the boxes, the side
    // windows, the changes of focus and the minimising.
    QCOMPARE(form->game().record(Mark::O).marks, 5);
    QCOMPARE(form->game().record(Mark::O).holder, u"Eva"_s);
    QCOMPARE(form->game().record(Mark::X).holder, QString());
    QCOMPARE(form->game().phase(), Phase::NamesEntry);
    // The name from the last successful confirmation is still there: neither the new game nor the
    // refused confirmation has overwritten it.
    QCOMPARE(form->game().name(Mark::X), u"Adam"_s);
}

void TestMainWindow::missingNames_data()
{
    QTest::addColumn<QString>("nameO");
    QTest::addColumn<QString>("nameX");
    QTest::newRow("both empty") << QString() << QString();
    QTest::newRow("O empty") << QString() << u"Eva"_s;
    QTest::newRow("X empty") << u"Adam"_s << QString();
}

void TestMainWindow::missingNames()
{
    QFETCH(QString, nameO);
    QFETCH(QString, nameX);
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    testing::enterNames(*form, nameO, nameX);
    // One box, also when both names are missing; the two fields are not complained of one by one.
    QCOMPARE(boxes.seen().size(), 1);
    const testing::SeenModal &box = boxes.seen().front();
    QCOMPARE(box.kind, tk::ModalKind::Error);
    QCOMPARE(box.caption, u"Error"_s);
    QCOMPARE(box.text, u"Musíte zadat svá jména"_s);
    QCOMPARE(form->game().phase(), Phase::NamesEntry);
    // The names are taken together or not at all. With "Adam" and an empty field the game must not
    // have kept "Adam" either.
    QVERIFY(form->game().name(Mark::O).isEmpty());
    QVERIFY(form->game().name(Mark::X).isEmpty());
    QVERIFY(form->findChild<QWidget *>(u"namesPanel"_s)->isVisible());
    QVERIFY(testing::allCellsEnabled(*form, false));
    for (QWidget *label : statusLabels(*form))
        QVERIFY(!label->isVisible());
}

// Most names get the plain form, mark, blank, equals sign, blank, name. A few exact names get a
// phrase instead, and then there are no blanks around the equals sign. The rows below the first
// ones try near misses of those names.
void TestMainWindow::playerLines_data()
{
    QTest::addColumn<QString>("nameO");
    QTest::addColumn<QString>("nameX");
    QTest::addColumn<QString>("lineO");
    QTest::addColumn<QString>("lineX");
    QTest::newRow("plain names") << u"Adam"_s << u"Eva"_s << u"O = Adam"_s << u"X = Eva"_s;
    // Each line is decided by its own name alone, so the two players can have different phrases at
    // once.
    QTest::newRow("Orv and bráška") << u"Orv"_s << u"bráška"_s << u"O=Super a nej Orv"_s << u"X=Ten nej nej bráška"_s;
    QTest::newRow("ZeVRIKek for X") << u"Bláska"_s << u"ZeVRIKek"_s << u"O=Ten nej nej Bláska"_s
                                    << u"X=Super a nej ZeVRIKek"_s;
    QTest::newRow("Bráška and bláska") << u"Bráška"_s << u"bláska"_s << u"O=Ten nej nej Bráška"_s
                                       << u"X=Ten nej nej bláska"_s;
    // The comparison heeds case: neither "orv" nor "ORV" is taken for "Orv".
    QTest::newRow("small orv") << u"orv"_s << u"ORV"_s << u"O = orv"_s << u"X = ORV"_s;
    QTest::newRow("no accents") << u"braska"_s << u"BRÁŠKA"_s << u"O = braska"_s << u"X = BRÁŠKA"_s;
    // Blanks are neither trimmed for the comparison nor for the display. After "X =" come two
    // blanks, one from the pattern and one from the name itself.
    QTest::newRow("trailing blank") << u"Orv "_s << u" ZeVRIKek"_s << u"O = Orv "_s << u"X =  ZeVRIKek"_s;
    // One letter or accent that differs is enough for the plain line: "Zevrikek" is not
    // "ZeVRIKek", and "bláška" is not "bláska".
    QTest::newRow("zevrikek") << u"Zevrikek"_s << u"bláška"_s << u"O = Zevrikek"_s << u"X = bláška"_s;
    // A name of blanks only is not a missing name: the game starts and no error box appears.
    QTest::newRow("blanks only") << u"   "_s << u" "_s << u"O =    "_s << u"X =  "_s;
    QTest::newRow("same name twice") << u"Orv"_s << u"Orv"_s << u"O=Super a nej Orv"_s << u"X=Super a nej Orv"_s;
    QTest::newRow("markup") << u"<b>x</b>"_s << u"&amp;"_s << u"O = <b>x</b>"_s << u"X = &amp;"_s;
    QTest::newRow("ten letters") << u"Přemyslova"_s << u"Žluťoučký"_s << u"O = Přemyslova"_s << u"X = Žluťoučký"_s;
}

void TestMainWindow::playerLines()
{
    QFETCH(QString, nameO);
    QFETCH(QString, nameX);
    QFETCH(QString, lineO);
    QFETCH(QString, lineX);
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    testing::enterNames(*form, nameO, nameX);
    QVERIFY(boxes.seen().isEmpty());
    auto *shownO = form->findChild<tk::Label *>(u"playerLineO"_s);
    auto *shownX = form->findChild<tk::Label *>(u"playerLineX"_s);
    QCOMPARE(shownO->caption(), lineO);
    QCOMPARE(shownX->caption(), lineX);
    QCOMPARE(shownO->textFormat(), Qt::PlainText);
    // The label is exactly as wide as its text and keeps its left edge, so a longer name grows to
    // the right and nothing else moves.
    QCOMPARE(shownO->width(), shownO->fontMetrics().horizontalAdvance(lineO));
    QCOMPARE(shownO->x(), 456);
    QCOMPARE(form->game().name(Mark::O), nameO);
    QCOMPARE(form->game().name(Mark::X), nameX);
}

void TestMainWindow::okStartsTheGame()
{
    auto form = testing::startMainWindow();
    testing::enterNames(*form, u"Adam"_s, u"Eva"_s);
    QVERIFY(!form->findChild<QWidget *>(u"namesPanel"_s)->isVisible());
    for (QWidget *label : statusLabels(*form))
        QVERIFY2(label->isVisible(), qPrintable(label->objectName()));
    // The Board is unlocked by the confirmation, not by the first move.
    QVERIFY(testing::allCellsEnabled(*form, true));
    auto *indicator = form->findChild<tk::Label *>(u"turnIndicator"_s);
    QCOMPARE(indicator->caption(), u"O"_s);
    QCOMPARE(indicator->colour(), kRed);
    // The counters show "0" at the start; they are not left blank until a mark is placed.
    QCOMPARE(form->findChild<tk::Label *>(u"markCounterO"_s)->caption(), u"0"_s);
    QCOMPARE(form->findChild<tk::Label *>(u"markCounterX"_s)->caption(), u"0"_s);
}

void TestMainWindow::nameFieldTakesTenCharacters()
{
    auto form = testing::startMainWindow();
    auto *fieldO = form->findChild<NameField *>(u"nameFieldO"_s);
    // The name has twelve letters; the field takes ten and ignores the last two, without removing
    // any that were there before.
    testing::typeText(fieldO, u"Žluťoučkýkůň"_s);
    QCOMPARE(fieldO->text(), u"Žluťoučkýk"_s);
}

// The columns are the text before an edit, the text and cursor just after it, and then what must
// be kept and where the cursor must end. Cursor positions count UTF-16 units, whereas the limit of
// ten counts characters, so the two differ as soon as an emoji is present.
void TestMainWindow::codePointLimit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCursor");
    const QString emoji = u"😀"_s; // two UTF-16 units, one character
    QTest::newRow("fits") << u"abcdefghi"_s << u"abcdefghij"_s << 10 << u"abcdefghij"_s << 10;
    QTest::newRow("eleventh typed at the end") << u"abcdefghij"_s << u"abcdefghijk"_s << 11 << u"abcdefghij"_s << 10;
    // The X went in at position 3 of a full field. It is that letter which is taken out again, not
    // the j at the end, and the cursor steps back from 4 to 3.
    QTest::newRow("eleventh typed in the middle") << u"abcdefghij"_s << u"abcXdefghij"_s << 4 << u"abcdefghij"_s << 3;
    QTest::newRow("paste cut to fit") << u"abcdef"_s << u"abcdef123456"_s << 12 << u"abcdef1234"_s << 10;
    // Eight digits were pasted between "ab" and "cd". Four characters are there already, so six
    // digits fit; the tail "cd" is kept and the cursor stands after the last digit kept, 2 + 6 =
    // 8.
    QTest::newRow("paste in the middle cut") << u"abcd"_s << u"ab12345678cd"_s << 10 << u"ab123456cd"_s << 8;
    // Ten emoji fill the field exactly, although they are 20 UTF-16 units long, which is why the
    // cursor is at 20.
    QTest::newRow("emoji count as one") << QString() << QString(emoji.repeated(10)) << 20 << QString(emoji.repeated(10)) << 20;
    QTest::newRow("emoji across the limit") << u"abcdefghi"_s << QString(u"abcdefghi"_s + emoji + emoji) << 13
                                            << QString(u"abcdefghi"_s + emoji) << 11;
    QTest::newRow("czech letters") << u"ěščřžýáíéů"_s << u"ěščřžýáíéůú"_s << 11 << u"ěščřžýáíéů"_s << 10;
    // The texts alone do not tell which a is new; the cursor at 1 does. Three characters are under
    // the limit, so nothing changes.
    QTest::newRow("same letter typed again") << u"aa"_s << u"aaa"_s << 1 << u"aaa"_s << 1;
    // The two emoji share their first UTF-16 unit and differ only in the second. A comparison unit
    // by unit would see half a character changed, so the edit has to be widened to whole
    // characters. The number of characters stays ten and the new emoji is accepted.
    QTest::newRow("one emoji replaced by its neighbour") << QString(u"abcdefghi"_s + emoji) << u"abcdefghi😃"_s << 11
                                                         << u"abcdefghi😃"_s << 11;
    // The accent is drawn on the j but is a code point of its own, the eleventh, so it is refused
    // and the letter stays as it was.
    QTest::newRow("accent typed on the tenth letter") << u"abcdefghij"_s << u"abcdefghij́"_s << 11 << u"abcdefghij"_s
                                                      << 10;
    // The old and the new text have nothing in common to keep, so the first ten characters of the
    // new one remain. The tab lies beyond them and is cut off with the rest.
    QTest::newRow("whole text set at once") << u"Eva"_s << u"Přemyslovec\tIII"_s << 15 << u"Přemyslove"_s << 10;
    // A screen reader's insertion sets the whole text and leaves the cursor at the end.
    QTest::newRow("whole text set, inserted into a full field") << u"abcdefghij"_s << u"abcXYZdefghij"_s << 13
                                                                << u"abcdefghij"_s << 3;
    // Twelve letters went in after the a, and the reported cursor at 15 says nothing about where.
    // Comparing the texts finds the place: three old letters leave room for seven new ones, and
    // the cursor goes to 1 + 7 = 8.
    QTest::newRow("whole text set, inserted in the middle, cut") << u"abc"_s << u"aQQQQQQQQQQQQbc"_s << 15
                                                                 << u"aQQQQQQQbc"_s << 8;
    // Nothing has to be cut here, yet the cursor moves from the end to just behind the new emoji:
    // two letters and two units make 4.
    QTest::newRow("whole text set, one emoji replaced in the middle") << QString(u"ab"_s + emoji + u"cd"_s)
                                                                      << u"ab😃cd"_s << 6 << u"ab😃cd"_s << 4;
}

void TestMainWindow::codePointLimit()
{
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, kept);
    QFETCH(int, keptCursor);
    // The call shortens text in place and returns the new cursor, so it must come before the
    // comparison of text with what should be kept.
    QCOMPARE(acceptNameEdit(before, text, cursor, 10), keptCursor);
    QCOMPARE(text, kept);
}

void TestMainWindow::editTakesNoEleventhCharacter()
{
    QWidget window;
    // Declared after its parent, so it is destroyed first and removes itself from the window,
    // which then does not try to delete it. The last argument is the limit in characters.
    NameField edit(&window, QRect(0, 0, 65, 22), 10);
    testing::typeText(&edit, u"Přemyslovec"_s);
    QCOMPARE(edit.text(), u"Přemyslove"_s);
    // One more letter in a field that is already full, as a separate edit, is refused as well.
    testing::typeText(&edit, u"x"_s);
    QCOMPARE(edit.text(), u"Přemyslove"_s);
}

void TestMainWindow::pasteAcrossTheLimitKeepsWholeCharacters()
{
    QWidget window;
    NameField edit(&window, QRect(0, 0, 65, 22), 10);
    testing::typeText(&edit, u"abcdefghi"_s);
    // Nine letters leave room for one die out of the two pasted.
    QGuiApplication::clipboard()->setText(u"🎲🎲"_s);
    edit.paste();
    QCOMPARE(edit.text(), u"abcdefghi🎲"_s);
    const QString text = edit.text();
    // A cut in the middle of the die would leave its first half as the last unit of the text.
    QVERIFY(!text.back().isHighSurrogate());
    // Counted in code points the text has ten characters; its size in UTF-16 units is eleven,
    // because the die takes two.
    QCOMPARE(text.toUcs4().size(), 10);
}

void TestMainWindow::newGame_data()
{
    QTest::addColumn<int>("clicksBefore"); // -1: no names confirmed; -2: after the error box; 9: O has won
    QTest::newRow("from names entry") << -1;
    QTest::newRow("after the error box") << -2;
    QTest::newRow("in the middle of a game") << 3;
    QTest::newRow("after a win by Orv") << 9;
}

void TestMainWindow::newGame()
{
    QFETCH(int, clicksBefore);
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    // A missing name for X brings up the error box, so the new game starts just after a refused
    // confirmation, with "Adam" still in its field.
    if (clicksBefore == -2)
        testing::enterNames(*form, u"Adam"_s, QString());
    if (clicksBefore >= 0) {
        testing::enterNames(*form, u"Orv"_s, u"Eva"_s);
        const QList<int> clicks{1, 11, 2, 12, 3, 13, 4, 14, 5};
        // With 3, O has cells 1 and 2 and X has 11. With 9, O's cell 5 completes the top row and
        // the game is over before the command is given.
        for (int cell : clicks.first(clicksBefore))
            testing::clickCell(*form, cell);
    }
    // The record, the field texts and the number of boxes are taken before the command, so one set
    // of checks serves all four rows, whatever happened in them.
    const game::Record recordO = form->game().record(Mark::O);
    const QString nameO = form->findChild<QLineEdit *>(u"nameFieldO"_s)->text();
    const QString nameX = form->findChild<QLineEdit *>(u"nameFieldX"_s)->text();
    const int boxesBefore = static_cast<int>(boxes.seen().size());

    testing::chooseMenuCommand(*form, "newGameAction");

    // The command asks no question, even in the middle of a game.
    QCOMPARE(static_cast<int>(boxes.seen().size()), boxesBefore);
    QCOMPARE(form->game().phase(), Phase::NamesEntry);
    QCOMPARE(form->game().childOfFortune(), game::ChildOfFortune::ZeVRIKek);
    // A win by "Orv" is followed by a window of its own. The flag for it must be down again, or it
    // would carry over into the next game.
    QVERIFY(!form->game().winnerWindowOpens());
    QCOMPARE(form->game().toMove(), Mark::O);
    QCOMPARE(form->game().marksPlaced(Mark::O), 0);
    QCOMPARE(form->game().marksPlaced(Mark::X), 0);
    QCOMPARE(form->game().record(Mark::O).marks, recordO.marks);
    QCOMPARE(form->game().record(Mark::O).holder, recordO.holder);
    QCOMPARE(testing::boardPicture(*form), QString(100, QLatin1Char('.')));
    QVERIFY(testing::allCellsEnabled(*form, false));
    QVERIFY(form->findChild<QWidget *>(u"namesPanel"_s)->isVisible());
    for (QWidget *label : statusLabels(*form))
        QVERIFY(!label->isVisible());
    auto *indicator = form->findChild<tk::Label *>(u"turnIndicator"_s);
    QCOMPARE(indicator->caption(), u"O"_s);
    QCOMPARE(indicator->colour(), kRed);
    // The player lines go back to their placeholder texts although they are hidden at this point,
    // so no old name is left in them.
    QCOMPARE(form->findChild<tk::Label *>(u"playerLineO"_s)->caption(), u"O Hráč 1"_s);
    QCOMPARE(form->findChild<tk::Label *>(u"playerLineX"_s)->caption(), u"X Hráč 2"_s);
    QCOMPARE(form->findChild<tk::Label *>(u"markCounterO"_s)->caption(), u"0"_s);
    QCOMPARE(form->findChild<tk::Label *>(u"markCounterX"_s)->caption(), u"0"_s);
    // The fields keep the names, so OK alone starts the next game with them.
    QCOMPARE(form->findChild<QLineEdit *>(u"nameFieldO"_s)->text(), nameO);
    QCOMPARE(form->findChild<QLineEdit *>(u"nameFieldX"_s)->text(), nameX);
}

void TestMainWindow::closeEndsTheProgram()
{
    auto form = testing::startMainWindow();
    testing::enterNames(*form, u"Adam"_s, u"Eva"_s);
    testing::clickCell(*form, 1);
    // The program's own event loop must end on "Zavřít", in the middle of a game, without a question.
    bool timedOut = false;
    // With a delay of zero the command waits for the event loop and runs once exec() has started.
    // Triggered directly it would come before there was a loop to end.
    QTimer::singleShot(0, form.get(), [&form] { form->findChild<QAction *>(u"quitAction"_s)->trigger(); });
    // The way out if the command does not end the loop: after five seconds it stops with exit code
    // 1, so the test fails instead of hanging.
    QTimer::singleShot(5000, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    testing::ModalRecorder boxes;
    // Returns 0 when the program ended by its own command and 1 when the timer above had to stop
    // it.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
    QVERIFY(!form->isVisible());
    QVERIFY(boxes.seen().isEmpty());
}

// Each command is tried in a game and with the cursor in a name field, because a text field may
// take a key for itself before the window sees it.
void TestMainWindow::keysDoWhatTheMenuDoes_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("inGame"); // else in the names panel, the first field focused
    QTest::newRow("Ctrl+N in a game") << QKeySequence(u"Ctrl+N"_s) << u"newGameAction"_s << true;
    QTest::newRow("Ctrl+N in the names panel") << QKeySequence(u"Ctrl+N"_s) << u"newGameAction"_s << false;
    QTest::newRow("F2 in a game") << QKeySequence(u"F2"_s) << u"newGameAction"_s << true;
    QTest::newRow("F2 in the names panel") << QKeySequence(u"F2"_s) << u"newGameAction"_s << false;
    QTest::newRow("Ctrl+Q in a game") << QKeySequence(u"Ctrl+Q"_s) << u"quitAction"_s << true;
    QTest::newRow("Ctrl+Q in the names panel") << QKeySequence(u"Ctrl+Q"_s) << u"quitAction"_s << false;
}

void TestMainWindow::keysDoWhatTheMenuDoes()
{
    QFETCH(QKeySequence, key);
    QFETCH(QString, command);
    QFETCH(bool, inGame);
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    if (inGame) {
        testing::enterNames(*form, u"Adam"_s, u"Eva"_s);
        testing::clickCell(*form, 45);
    } else {
        // A name typed but not confirmed. It is compared at the end, where an extra letter from
        // the key would show.
        QTest::keyClicks(form->findChild<QLineEdit *>(u"nameFieldO"_s), u"Adam"_s);
    }
    // Both commands are watched in each row, so a key that triggers the wrong one, or both, fails
    // as well.
    QSignalSpy newGame(form->findChild<QAction *>(u"newGameAction"_s), &QAction::triggered);
    QSignalSpy quit(form->findChild<QAction *>(u"quitAction"_s), &QAction::triggered);
    QWidget *focus = QApplication::focusWidget();
    // The key is sent to the widget that really has the focus, as a player's key would be. Without
    // focus in this window the result would mean nothing.
    QVERIFY(focus && focus->window() == form.get());

    QTest::keySequence(focus, key);
    // Menu commands run from the event loop.
    QVERIFY(testing::settle(form.get()));

    QCOMPARE(newGame.size(), command == u"newGameAction"_s ? 1 : 0);
    QCOMPARE(quit.size(), command == u"quitAction"_s ? 1 : 0);
    QVERIFY(boxes.seen().isEmpty());
    if (command == u"quitAction"_s) {
        // The window closes at once, also with a game under way; the check before has already
        // ruled out a question.
        QVERIFY(!form->isVisible());
    } else {
        QCOMPARE(form->game().phase(), Phase::NamesEntry);
        QCOMPARE(testing::boardPicture(*form), QString(100, QLatin1Char('.')));
        QVERIFY(form->findChild<QWidget *>(u"namesPanel"_s)->isVisible());
        // The key is not typed into the field that had the focus.
        QCOMPARE(form->findChild<QLineEdit *>(u"nameFieldO"_s)->text(), u"Adam"_s);
    }
}

// The opener is the object name of a button, a cell or an action, and the test works out which of
// them it is.
void TestMainWindow::keysDoNothingUnderABox_data()
{
    QTest::addColumn<QString>("opener"); // what brings the box or window up
    QTest::newRow("error box") << u"confirmNamesButton"_s;
    QTest::newRow("winner box") << u"cell5"_s;
    QTest::newRow("High Scores") << u"highScoresAction"_s;
    QTest::newRow("About") << u"aboutAction"_s;
}

void TestMainWindow::keysDoNothingUnderABox()
{
    QFETCH(QString, opener);
    auto form = testing::startMainWindow();
    // Eight clicks give O cells 1 to 4 and X cells 11 to 14. The winning click on cell 5 is saved
    // for later, when the recorder and the spies are in place.
    if (opener == u"cell5"_s) {
        testing::enterNames(*form, u"Adam"_s, u"Eva"_s);
        for (int cell : {1, 11, 2, 12, 3, 13, 4, 14})
            testing::clickCell(*form, cell);
    }
    QSignalSpy newGame(form->findChild<QAction *>(u"newGameAction"_s), &QAction::triggered);
    QSignalSpy quit(form->findChild<QAction *>(u"quitAction"_s), &QAction::triggered);
    const QString boardBefore = testing::boardPicture(*form);
    testing::ModalRecorder boxes;
    QString boardUnderBox;
    bool pressed = false;
    // Runs while the box is open. It presses three keys at two targets, six presses in all, and
    // then keeps the Board's picture and reports whether the box is still there.
    boxes.onShown([&](const tk::ModalShown &shown) {
        // At the box, which has the focus, and at the window under it, even when a window
        // manager hands that one the focus.
        for (QWidget *target : {static_cast<QWidget *>(shown.window.data()), static_cast<QWidget *>(form.get())}) {
            // For the second target the form is made the active window by hand, since the box
            // would normally keep it from becoming so.
            if (target == form.get())
                QApplication::setActiveWindow(form.get());
            for (const char *key : {"Ctrl+N", "F2", "Ctrl+Q"})
                QTest::keySequence(target, QKeySequence(QLatin1String(key)));
        }
        pressed = true;
        boardUnderBox = testing::boardPicture(*form);
        return shown.window && shown.window->isVisible();
    });

    // The cell is asked for first, because it is neither an action nor a button. A name that
    // belongs to an action goes through the menu, and what remains is the OK button, which opens
    // the error box because both fields are empty.
    if (opener == u"cell5"_s)
        testing::clickCell(*form, 5);
    else if (form->findChild<QAction *>(opener))
        testing::chooseMenuCommand(*form, opener.toLatin1().constData());
    else
        QTest::mouseClick(form->findChild<QPushButton *>(opener), Qt::LeftButton);

    // If no box had opened, no key would have been pressed and the checks below would hold without
    // proving anything.
    QVERIFY(pressed);
    QVERIFY(!boxes.seen().isEmpty());
    QCOMPARE(newGame.size(), 0);
    QCOMPARE(quit.size(), 0);
    QVERIFY(form->isVisible());
    // The winning O is placed before its box opens, so in that row the Board has one empty cell
    // fewer. The other openers leave the number as it was.
    QCOMPARE(boardUnderBox.count(u'.'), boardBefore.count(u'.') - (opener == u"cell5"_s ? 1 : 0));
    // The Board after the box equals the Board under it, so no key press was kept back and carried
    // out once the box had closed.
    QCOMPARE(testing::boardPicture(*form), boardUnderBox);
    // Once the box is gone the keys work again.
    QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), QKeySequence(u"F2"_s));
    QVERIFY(testing::settle(form.get()));
    // One trigger in total, from this last press: the count was still zero before it.
    QCOMPARE(newGame.size(), 1);
    QCOMPARE(form->game().phase(), Phase::NamesEntry);
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
