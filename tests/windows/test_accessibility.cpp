// test_accessibility.cpp: the game as a screen reader finds it through Qt's accessibility: cells, the Board, fields, boxes.
// SPDX-License-Identifier: MIT
#include "testsupport.h"
#include "version/version.h"

#include "mainwindow.h"
#include "markcolours.h"
#include "toolkit/accessible.h"
#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/group.h"
#include "toolkit/jpegimage.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <algorithm>

// Offscreen, Qt sends no accessibility event until the platform says a reader is there.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace Qt::StringLiterals;
using game::Mark;

namespace {

// The name expected of the Board as one object. It serves two checks: the lookup among the
// client's children, and the focus event heard after OK.
const QString kBoardName = u"Hrací plocha"_s;

// A copy of what one accessibility event said when it went out. Tests read these after the window
// has moved on, so the name must be stored here: asking the object later would give its present
// name. The QPointer turns null when its object is destroyed, so an old entry cannot match a new
// object by a stale address.
struct Heard {
    QPointer<QObject> object;
    QAccessible::Event type;
    QString name; // the object's accessible name as the event went out
    // True just for a StateChanged event whose changed states include disabled; for other event
    // types it stays false.
    bool disabledChanged;
};

// The log shared by listen(), which appends, and the tests, which read and clear it. It sits in a
// function because Qt's update handler is a plain function pointer and carries no context of its
// own.
QList<Heard> &heard()
{
    static QList<Heard> events;
    return events;
}

// Installed as Qt's update handler in initTestCase(), so it runs inside the call that sends the
// event.
void listen(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    // The type is tested before the cast: a StateChanged event is a QAccessibleStateChangeEvent,
    // while another type has no changedStates() to read.
    const bool disabledChanged = event->type() == QAccessible::StateChanged
        && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().disabled;
    // The name is fetched now, while the event is being sent. An event without an interface is
    // still logged, with an empty name.
    heard().append({event->object(), event->type(), iface ? iface->text(QAccessible::Name) : QString(), disabledChanged});
}

QAccessibleInterface *accessible(QObject *object)
{
    // Qt owns and caches the interface, so callers must not delete it. The cache also gives the
    // same pointer for the same object each time, which the tests rely on when they compare
    // interfaces with QCOMPARE.
    return QAccessible::queryAccessibleInterface(object);
}

// The names a listener expects, worked out here from the place and the mark.
QString expectedCellName(int cell, QChar mark)
{
    const QString content = mark == u'.' ? u"prázdné"_s : QString(mark);
    // Cells count from 1, so one is taken off before dividing and added back after. Cell 46 gives
    // 45 / 10 + 1 = 5 and 45 % 10 + 1 = 6, row 5, column 6; cell 10 stays in row 1 as column 10,
    // and cell 11 starts row 2.
    return u"řádek %1, sloupec %2: %3"_s.arg((cell - 1) / 10 + 1).arg((cell - 1) % 10 + 1).arg(content);
}

// The Board after these clicks, O and X taking turns, a click on a taken cell skipped.
QString pictureAfter(const QList<int> &clicks)
{
    // One character per cell, cell n at index n - 1. Clicks 45, 46, 55 put O at index 44, X at 45
    // and O at 54. The rules of the game are not applied here, so a list must stop at the winning
    // move: later clicks would still be drawn.
    QString picture(100, u'.');
    bool oToMove = true;
    for (int cell : clicks) {
        // A skipped click also leaves the turn alone, so the same player moves next.
        if (picture.at(cell - 1) != u'.')
            continue;
        picture[cell - 1] = oToMove ? u'O' : u'X';
        oToMove = !oToMove;
    }
    return picture;
}

// Looks at direct children and returns the first with this name, or nullptr when none has it.
QAccessibleInterface *childNamed(QAccessibleInterface *parent, const QString &name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (child && child->text(QAccessible::Name) == name)
            return child;
    }
    return nullptr;
}

// Every text a reader finds under an object, depth first (an empty icon label says nothing).
QStringList textsBelow(QAccessibleInterface *iface)
{
    QStringList texts;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child)
            continue;
        // A text comes before whatever lies below it, and the search goes on below a text as well,
        // so nested labels are not lost.
        if (child->role() == QAccessible::StaticText && !child->text(QAccessible::Name).isEmpty())
            texts.append(child->text(QAccessible::Name));
        texts += textsBelow(child);
    }
    return texts;
}

// A reader's press: the reader's call returns first, then the event loop carries it out.
void press(QObject *object)
{
    // The object must offer an action interface; this helper does not check for one.
    accessible(object)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A queued call waits as a MetaCall event on its receiver. Delivering those of this object
    // alone finishes the press before the helper returns, without running timers or other pending
    // events. Tests that need the moment between the call and its effect call doAction()
    // themselves instead.
    QCoreApplication::sendPostedEvents(object, QEvent::MetaCall);
}

// Everything a player sees of a game, to hold two windows side by side.
QStringList whatShows(const MainWindow &window)
{
    // The lines are compared as a whole list, so their order must stay fixed: the Board first,
    // then 100 cells, five labels and the state of the game. Callers also read the first entry as
    // the picture of the Board.
    QStringList shown{testing::boardPicture(window)};
    for (int n = 1; n <= 100; ++n) {
        const tk::Panel *cell = window.cell(n);
        // The enabled flag is written as 0 or 1. With it, two windows with equal marks still
        // differ if one has locked its cells and the other has not.
        shown.append(u"%1:%2:%3"_s.arg(n).arg(cell->captionColour().name()).arg(cell->isEnabled()));
    }
    for (const char *name : {"turnIndicator", "markCounterO", "markCounterX", "playerLineO", "playerLineX"}) {
        const auto *label = window.findChild<tk::Label *>(QLatin1String(name));
        // The three texts go in with one arg() call, which fills their places in a single pass, so
        // a percent sign in an earlier text is not taken for the place of a later one.
        shown.append(u"%1=%2 %3 %4"_s.arg(QLatin1String(name), label->caption(), label->colour().name())
                         .arg(label->isVisible()));
    }
    // The labels above do not show the phase or the record, so these are read from the game
    // itself. The record is taken for O alone.
    const game::Game &game = window.game();
    shown.append(u"phase %1, to move %2, O %3, X %4, record O %5 %6"_s.arg(static_cast<int>(game.phase()))
                     .arg(symbolOf(game.toMove()))
                     .arg(game.marksPlaced(Mark::O))
                     .arg(game.marksPlaced(Mark::X))
                     .arg(game.record(Mark::O).marks)
                     .arg(game.record(Mark::O).holder));
    return shown;
}

// A menu item as a reader finds it under the menu bar, by the name it reads.
QAccessibleInterface *menuItem(QAccessibleInterface *under, const QString &name)
{
    // Depth first, an entry before its own children; the first match wins and nullptr means none.
    // The role is tested with the name, so a menu or another object that happens to carry the same
    // name is passed over and searched inside.
    for (int i = 0; i < under->childCount(); ++i) {
        QAccessibleInterface *child = under->child(i);
        if (!child)
            continue;
        if (child->role() == QAccessible::MenuItem && child->text(QAccessible::Name) == name)
            return child;
        if (QAccessibleInterface *found = menuItem(child, name))
            return found;
    }
    return nullptr;
}

QAccessibleInterface *menuItem(MainWindow &window, const QString &name)
{
    // The search starts at the menu bar, so items are found inside its menus without the menus
    // being opened.
    return menuItem(accessible(window.menuBar()), name);
}

// Each box by its text, each window by its object name.
QStringList modalsSeen(const testing::ModalRecorder &boxes)
{
    QStringList seen;
    // The two kinds share one list, so a test can state in a single comparison which modals came
    // up and in what order: a won game may give the text of a box followed by "winnerWindow".
    for (const testing::SeenModal &modal : boxes.seen())
        seen.append(modal.kind == tk::ModalKind::Window ? modal.objectName : modal.text);
    return seen;
}

// O takes the odd places in the list and X the even ones: O gets 1, 2, 3, 4, 5 and X gets 11, 12,
// 13, 14. The ninth click completes five in the top row, so the game ends exactly at the last
// entry.
const QList<int> kOrvWins{1, 11, 2, 12, 3, 13, 4, 14, 5};

QStringList boxesSeen(const testing::ModalRecorder &boxes)
{
    QStringList seen;
    // Unlike modalsSeen(), this keeps the kind and the caption too, so a box with the right text
    // but another kind or title counts as different.
    for (const testing::SeenModal &box : boxes.seen())
        seen.append(u"%1 %2: %3"_s.arg(static_cast<int>(box.kind)).arg(box.caption, box.text));
    return seen;
}

} // namespace

// Qt Test calls initTestCase() once, then init() before each test and again before each row of its
// data table. A function ending in _data fills that table, and the test of the same name fetches
// one row by column name, so names and types must agree on both sides. Each test starts its own
// window; a ModalRecorder notes the modals, and its onShown() handler runs while one is up. What
// the tests share is the log behind heard().
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Without this, events of an earlier test or row would be counted in the next one. Starting a
    // window logs events too, so tests that count events clear the log again just before the step
    // they watch.
    void init() { heard().clear(); }

    void cells_data();
    void cells();
    void pressPlaysAsAClick_data();
    void pressPlaysAsAClick();
    void pressUnderAModalWindowDoesNothing();
    void pressAnswersTheReaderBeforeABox_data();
    void pressAnswersTheReaderBeforeABox();
    void boardIsOneObjectInReadingOrder();
    void fieldsAndStatusAreNamed();
    void readerInsertionKeepsTheText_data();
    void readerInsertionKeepsTheText();
    void changesAreAnnounced();
    void boxesReadAsAlerts_data();
    void boxesReadAsAlerts();
    void sideWindowsAreNamed();
    void buttonNames_data();
    void buttonNames();
    void groupListsItsMembersInPlace();
    void menuPressAnswersTheReaderFirst_data();
    void menuPressAnswersTheReaderFirst();
    void menuPressUnderABoxIsRefused_data();
    void menuPressUnderABoxIsRefused();
    void moveLeavesAGameChangedUnderItsBox_data();
    void moveLeavesAGameChangedUnderItsBox();
    void winnerPictureIsANamedGraphic_data();
    void winnerPictureIsANamedGraphic();
    void commandsOfAGameAgainstTheComputer_data();
    void commandsOfAGameAgainstTheComputer();
    void keysAfterAReaderConfirmsTheNames_data();
    void keysAfterAReaderConfirmsTheNames();
    void focusFollowsTheGame_data();
    void focusFollowsTheGame();
};

void TestAccessibility::initTestCase()
{
    testing::setUpGameApplication();
    // Once a handler is installed, Qt passes accessibility events to it instead of to the
    // platform.
    QAccessible::installUpdateHandler(listen);
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    // A failure here ends the run before any test, as without an active platform nothing would be
    // heard.
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void TestAccessibility::cells_data()
{
    // The column "open" tells whether the cells should take a move: they do from the names being
    // given until the game ends or a new one is called for.
    QTest::addColumn<bool>("namesGiven");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("newGameAfter");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("open");

    const QList<int> opening{45, 46, 55};
    const QList<int> win{1, 11, 2, 12, 3, 13, 4, 14, 5};
    // The drawn board is the expected picture itself, and the clicks are worked out from it. The
    // other rows go the opposite way, from clicks to picture.
    const QList<int> draw = testing::fillClicks(testing::kDrawnBoard);
    const QString empty(100, u'.');
    QTest::newRow("start") << false << QList<int>{} << false << empty << false;
    QTest::newRow("names given") << true << QList<int>{} << false << empty << true;
    QTest::newRow("mid-game") << true << opening << false << pictureAfter(opening) << true;
    QTest::newRow("after a win") << true << win << false << pictureAfter(win) << false;
    QTest::newRow("after a draw") << true << draw << false << testing::kDrawnBoard << false;
    // A new game empties the Board but returns to the entry of names, so the cells are locked
    // again, as at the start.
    QTest::newRow("after a new game") << true << win << true << empty << false;
}

void TestAccessibility::cells()
{
    QFETCH(bool, namesGiven);
    QFETCH(QList<int>, clicks);
    QFETCH(bool, newGameAfter);
    QFETCH(QString, picture);
    QFETCH(bool, open);

    auto form = testing::startMainWindow();
    // The recorder must be in place before the clicks, because the winning or drawing click brings
    // up a box.
    testing::ModalRecorder boxes;
    if (namesGiven)
        testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
    for (int cell : clicks)
        testing::clickCell(*form, cell);
    if (newGameAfter)
        form->newGame();
    // The Board is checked first, so a failure further down concerns what the reader is told and
    // not the game behind it.
    QCOMPARE(testing::boardPicture(*form), picture);

    const QStringList pressOnly{QAccessibleActionInterface::pressAction()};
    for (int n = 1; n <= 100; ++n) {
        QAccessibleInterface *cell = accessible(form->cell(n));
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Button);
        QCOMPARE(cell->text(QAccessible::Name), expectedCellName(n, picture.at(n - 1)));
        const QAccessible::State state = cell->state();
        // The state and the action list must agree: a locked cell is disabled and offers no
        // action, an open one offers press and nothing more. A cell already taken keeps the press
        // while the game runs, as in the mid-game row.
        QCOMPARE(bool(state.disabled), !open);
        QVERIFY2(!state.focusable && !state.focused, qPrintable(cell->text(QAccessible::Name)));
        QVERIFY(!state.invisible);
        QVERIFY(cell->actionInterface());
        QCOMPARE(cell->actionInterface()->actionNames(), open ? pressOnly : QStringList());
    }
    // Asked for the focus anyway, a cell leaves it where it is.
    QWidget *focused = QApplication::focusWidget();
    accessible(form->cell(1))->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(QApplication::focusWidget(), focused);
}

void TestAccessibility::pressPlaysAsAClick_data()
{
    // Each row is played twice, once by mouse and once by a reader, so it needs no expected result
    // of its own.
    QTest::addColumn<bool>("namesGiven");
    QTest::addColumn<QString>("nameO");
    QTest::addColumn<QList<int>>("moves");

    const QList<int> win{1, 11, 2, 12, 3, 13, 4, 14, 5};
    QTest::newRow("before the names") << false << u"Eva"_s << QList<int>{55, 1};
    QTest::newRow("opening moves") << true << u"Eva"_s << QList<int>{55, 56, 45};
    // O takes 55, the second 55 does nothing, X takes 56, and the last 55 does nothing either. If
    // a press on a taken cell changed the turn, the 56 would get the wrong mark.
    QTest::newRow("a taken cell") << true << u"Eva"_s << QList<int>{55, 55, 56, 55};
    QTest::newRow("a win, then the locked Board") << true << u"Eva"_s << (win + QList<int>{55});
    QTest::newRow("a win that opens the Winner window") << true << u"Orv"_s << win;
    QTest::newRow("a draw, then the locked Board")
        << true << u"Eva"_s << (testing::fillClicks(testing::kDrawnBoard) + QList<int>{1});
}

void TestAccessibility::pressPlaysAsAClick()
{
    QFETCH(bool, namesGiven);
    QFETCH(QString, nameO);
    QFETCH(QList<int>, moves);

    // Index 0 holds the run by mouse, index 1 the run by the reader.
    QStringList shown[2];
    QStringList boxesShown[2];
    for (int byReader = 0; byReader < 2; ++byReader) {
        // The window and the recorder live for one pass, so the second run begins with an empty
        // Board and an empty list of boxes.
        auto form = testing::startMainWindow();
        testing::ModalRecorder boxes;
        if (namesGiven)
            testing::enterNames(*form, nameO, u"Adam"_s);
        for (int cell : moves) {
            if (byReader)
                press(form->cell(cell));
            else
                testing::clickCell(*form, cell);
        }
        // Taken inside the loop, since the window is gone once the pass ends.
        shown[byReader] = whatShows(*form);
        boxesShown[byReader] = boxesSeen(boxes);
    }
    QCOMPARE(shown[1], shown[0]);
    QCOMPARE(boxesShown[1], boxesShown[0]);
    // The moves did something, so the comparison says something.
    if (namesGiven)
        QVERIFY(shown[0].front() != QString(100, u'.'));
}

void TestAccessibility::pressUnderAModalWindowDoesNothing()
{
    auto form = testing::startMainWindow();
    testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
    testing::ModalRecorder boxes;
    QString pictureUnderAbout;
    // This runs while showAbout() has not yet returned, so both attempts are made with the modal
    // window up.
    boxes.onShown([&](const tk::ModalShown &shown) {
        // A click on the Board does not reach it while About is up; neither does a press.
        const tk::Panel *cell = form->cell(1);
        // The click is sent to the native window and not to the widget. That way it passes Qt's
        // check for a modal window, as a real click does; sent straight to the cell it could go
        // round the check. The position is therefore mapped from the cell to the main window.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          cell->mapTo(form.get(), cell->rect().center()));
        press(form->cell(2));
        // Kept in a variable and compared after showAbout() has returned: a failing QCOMPARE
        // leaves only the function it stands in, here the lambda.
        pictureUnderAbout = testing::boardPicture(*form);
        return shown.kind == tk::ModalKind::Window;
    });
    form->showAbout();
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(pictureUnderAbout, QString(100, u'.'));
    QCOMPARE(testing::boardPicture(*form), QString(100, u'.'));
    // Once About is closed, the same press plays.
    press(form->cell(2));
    // The mark must be O. Had the earlier click or press been held back and played after About
    // closed, it would now be X's turn, or the cell would be taken.
    QCOMPARE(form->cell(2)->caption(), u"O"_s);
}

void TestAccessibility::pressAnswersTheReaderBeforeABox_data()
{
    // In each row the clicks stop one press short of a box, and "pressed" names the control that
    // brings the box up.
    QTest::addColumn<QString>("nameO");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("box");
    QTest::newRow("the winning cell") << u"Eva"_s << QList<int>{1, 11, 2, 12, 3, 13, 4, 14} << u"cell5"_s
                                      << u"Výtězem je: Eva"_s;
    // The first 99 clicks must leave cell 100 as the one still free, so this row depends on the
    // order in which fillClicks() fills the Board.
    QTest::newRow("the last free cell") << u"Eva"_s << testing::fillClicks(testing::kDrawnBoard).first(99)
                                        << u"cell100"_s << u"Remíza"_s;
    QTest::newRow("OK without a name") << QString() << QList<int>{} << u"confirmNamesButton"_s
                                       << u"Musíte zadat svá jména"_s;
}

// Qt answers a reader's call only once the action returns; a box run inside it would
// keep the reader waiting, unable to read the box, until someone closed it.
void TestAccessibility::pressAnswersTheReaderBeforeABox()
{
    QFETCH(QString, nameO);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, pressed);
    QFETCH(QString, box);

    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    testing::enterNames(*form, nameO, u"Adam"_s);
    for (int cell : clicks)
        testing::clickCell(*form, cell);
    // Drops what came up during the preparation. With an empty name, enterNames() alone already
    // brings up the error box, which would be mistaken for an answer to the press.
    boxes.clear();
    QObject *control = form->findChild<QObject *>(pressed);
    QVERIFY(control);
    const QString before = testing::boardPicture(*form);
    // The helper press() is not used here, because it delivers the queued call at once and would
    // hide the moment being tested.
    accessible(control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(boxes.seen().isEmpty());
    // The move itself is put off too, not just the box that follows it.
    QCOMPARE(testing::boardPicture(*form), before);
    // QTRY_COMPARE keeps the event loop running until the lists agree or time runs out, and so the
    // queued press is carried out here.
    QTRY_COMPARE(boxes.texts(), QStringList{box});
}

void TestAccessibility::boardIsOneObjectInReadingOrder()
{
    auto form = testing::startMainWindow();
    QAccessibleInterface *client = accessible(form->client());
    QVERIFY(client);

    // The client lists the Board once, where the cells were, and no cell of its own.
    QAccessibleInterface *board = client->child(0);
    QVERIFY(board);
    QCOMPARE(board->text(QAccessible::Name), kBoardName);
    QCOMPARE(board->role(), QAccessible::Grouping);
    // The index must lead back to the same child: a reader walks to a neighbour by asking the
    // parent for an object's index.
    QCOMPARE(client->indexOfChild(board), 0);
    QCOMPARE(board->parent(), client);
    QStringList others;
    for (int i = 1; i < client->childCount(); ++i) {
        QAccessibleInterface *child = client->child(i);
        // A cell is a Panel that reads as a Button; either part alone may occur among the other
        // children.
        QVERIFY(!qobject_cast<tk::Panel *>(child->object()) || child->role() != QAccessible::Button);
        QCOMPARE(client->indexOfChild(child), i);
        others.append(child->object()->objectName());
    }
    QStringList widgets;
    for (QObject *child : form->client()->children()) {
        if (child->isWidgetType() && child != board->object())
            widgets.append(child->objectName());
    }
    // The remaining children must be the client's other direct child widgets, in the same order. A
    // widget left out, listed twice or moved by the grouping of the cells would show up here.
    QCOMPARE(others, widgets);

    // Row by row, each cell's parent the Board, and found at its place on screen.
    QCOMPARE(board->childCount(), 100);
    for (int n = 1; n <= 100; ++n) {
        // Cell numbers start at 1 and child indexes at 0, so cell 1 is child 0 and cell 100 is
        // child 99.
        QAccessibleInterface *cell = board->child(n - 1);
        QVERIFY(cell);
        QCOMPARE(cell->object(), form->cell(n));
        QCOMPARE(board->indexOfChild(cell), n - 1);
        QCOMPARE(cell->parent(), board);
        const QPoint centre = cell->rect().center();
        // Both rect() and childAt() work in screen coordinates, so the centre needs no mapping.
        // The lookup by place must agree with the lookup by index.
        QCOMPARE(board->childAt(centre.x(), centre.y()), cell);
    }
    // One past the end and one before the start must both give no child instead of a wrong one.
    QVERIFY(!board->child(100));
    QVERIFY(!board->child(-1));
    // The place is given in the client's coordinates and mapped to the screen, to match what the
    // interface reports.
    const QRect cells(form->client()->mapToGlobal(QPoint(16, 16)), QSize(401, 401));
    QCOMPARE(board->rect(), cells);
    // Asked at a point over a cell, the client answers with the Board, its own child; the Board
    // then finds the cell.
    QCOMPARE(client->childAt(cells.center().x(), cells.center().y()), board);
    // The Board as a whole follows its cells: disabled before the names are given, usable
    // afterwards. The first check must therefore come before enterNames().
    QVERIFY(board->state().disabled);
    testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
    QVERIFY(!board->state().disabled);

    // The window itself leads to the Board.
    QAccessibleInterface *window = accessible(form.get());
    QVERIFY(window->indexOfChild(client) >= 0);
    QCOMPARE(childNamed(client, kBoardName), board);
}

void TestAccessibility::readerInsertionKeepsTheText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");

    // The rows rest on a field that holds ten characters. A full field takes nothing, wherever the
    // insertion is aimed, and must not push out the letters behind it.
    QTest::newRow("into a full field, in the middle") << u"abcdefghij"_s << 3 << u"XYZ"_s << u"abcdefghij"_s;
    QTest::newRow("into a full field, at the start") << u"abcdefghij"_s << 0 << u"X"_s << u"abcdefghij"_s;
    QTest::newRow("into a full field, at the end") << u"abcdefghij"_s << 10 << u"X"_s << u"abcdefghij"_s;
    // Seven letters leave room for three, so VWXYZ becomes VWX between abc and defg. Cutting the
    // finished text at ten would give abcVWXYZde and lose the player's last letters.
    QTest::newRow("cut to the room left, in the middle") << u"abcdefg"_s << 3 << u"VWXYZ"_s << u"abcVWXdefg"_s;
    QTest::newRow("half a million letters at the end") << u"abc"_s << 3 << QString(500000, u'Q') << u"abcQQQQQQQ"_s;
    // Three letters leave room for seven: one letter before, seven Q, two after, ten in all.
    QTest::newRow("half a million letters after the first") << u"abc"_s << 1 << QString(500000, u'Q')
                                                            << u"aQQQQQQQbc"_s;
    QTest::newRow("fits") << u"Eva"_s << 1 << u"xx"_s << u"Exxva"_s;
    // The old and the new text do not show where the insertion stood here, as the letters are
    // alike. Nine and the one that fits make ten.
    QTest::newRow("the same letters as around it") << u"aaaaaaaaa"_s << 4 << u"aaa"_s << u"aaaaaaaaaa"_s;
    QTest::newRow("a line break ends it") << u"Eva"_s << 3 << u"na\nAdam"_s << u"Evana"_s;
    // Eight letters leave room for two of the three, counted in characters and not in encoded
    // bytes.
    QTest::newRow("czech letters into czech letters") << u"ěščřžýáí"_s << 4 << u"ŘŘŘ"_s << u"ěščřŘŘžýáí"_s;
}

// Qt lets a reader insert by setting the whole text at once; the field must still cut
// only what was inserted, as it does for a paste.
void TestAccessibility::readerInsertionKeepsTheText()
{
    QFETCH(QString, before);
    QFETCH(int, offset);
    QFETCH(QString, inserted);
    QFETCH(QString, after);

    auto form = testing::startMainWindow();
    auto *field = form->findChild<QLineEdit *>(u"nameFieldO"_s);
    QVERIFY(field);
    testing::typeText(field, before);
    // The starting text must have gone in whole, or the room left would differ from what the row
    // assumes.
    QCOMPARE(field->text(), before);
    QAccessibleEditableTextInterface *editable = accessible(field)->editableTextInterface();
    QVERIFY(editable);
    editable->insertText(offset, inserted);
    QCOMPARE(field->text(), after);
    // The reader must be told the same text as the field holds, not the one it tried to insert.
    QCOMPARE(accessible(field)->textInterface()->text(0, int(after.size())), after);
}

void TestAccessibility::fieldsAndStatusAreNamed()
{
    auto form = testing::startMainWindow();
    QAccessibleInterface *window = accessible(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"Orv Software CZ  Zenkolky ver. "_s + QLatin1String(version::kVersion));
    // What a reader should find before any names are given: O to move and both counters at 0. The
    // separator has a role but an empty name.
    const struct {
        const char *object;
        QAccessible::Role role;
        QString name;
    } named[] = {
        {"nameFieldO", QAccessible::EditableText, u"Jméno hráče O"_s},
        {"nameFieldX", QAccessible::EditableText, u"Jméno hráče X"_s},
        {"confirmNamesButton", QAccessible::Button, u"OK"_s},
        {"namesPanel", QAccessible::Grouping, u"Zadejte svá jména:"_s},
        {"separator", QAccessible::Separator, QString()},
        {"turnIndicator", QAccessible::StaticText, u"Na řadě je: O"_s},
        {"markCounterO", QAccessible::StaticText, u"Počet znaků O: 0"_s},
        {"markCounterX", QAccessible::StaticText, u"Počet znaků X: 0"_s},
    };
    for (const auto &control : named) {
        QAccessibleInterface *iface = accessible(form->findChild<QWidget *>(QLatin1String(control.object)));
        // A missing control gives a null interface, and the message then tells which entry of the
        // table it was.
        QVERIFY2(iface, control.object);
        QCOMPARE(iface->role(), control.role);
        QCOMPARE(iface->text(QAccessible::Name), control.name);
    }
    // value(0) gives an empty string for an empty list, so a button without actions fails the
    // comparison instead of stopping the program.
    QCOMPARE(accessible(form->findChild<QWidget *>(u"confirmNamesButton"_s))->actionInterface()->actionNames().value(0),
             QAccessibleActionInterface::pressAction());
    // The name fields say what they hold.
    auto *fieldO = form->findChild<QLineEdit *>(u"nameFieldO"_s);
    testing::typeText(fieldO, u"Eva"_s);
    QCOMPARE(accessible(fieldO)->textInterface()->text(0, 3), u"Eva"_s);

    testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
    // O takes 45 and 55, X takes 46: two marks, one mark, and X to move, which is what the next
    // checks expect.
    for (int cell : {45, 46, 55})
        testing::clickCell(*form, cell);
    const auto *indicator = form->findChild<tk::Label *>(u"turnIndicator"_s);
    // The label on screen shows just the mark or the number, while the reader gets the whole
    // phrase. Both are checked, so the one cannot change at the cost of the other.
    QCOMPARE(indicator->caption(), u"X"_s);
    QCOMPARE(accessible(form->findChild<QWidget *>(u"turnIndicator"_s))->text(QAccessible::Name), u"Na řadě je: X"_s);
    QCOMPARE(form->findChild<tk::Label *>(u"markCounterO"_s)->caption(), u"2"_s);
    QCOMPARE(accessible(form->findChild<QWidget *>(u"markCounterO"_s))->text(QAccessible::Name), u"Počet znaků O: 2"_s);
    QCOMPARE(accessible(form->findChild<QWidget *>(u"markCounterX"_s))->text(QAccessible::Name), u"Počet znaků X: 1"_s);
    QCOMPARE(accessible(form->findChild<QWidget *>(u"playerLineO"_s))->text(QAccessible::Name), u"O = Eva"_s);
}

void TestAccessibility::changesAreAnnounced()
{
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
    // Which cells a reader was told of, with the name each had then.
    const auto cellNews = [&form](QAccessible::Event type) {
        // Other panels are left out by the object name. A state change counts just when it touches
        // disabled, so other changes do not disturb the counts. An object already destroyed gives
        // null and is passed over.
        QStringList news;
        for (const Heard &event : heard()) {
            const auto *panel = qobject_cast<tk::Panel *>(event.object.data());
            if (event.type == type && panel && panel->objectName().startsWith(u"cell"_s)
                && (type != QAccessible::StateChanged || event.disabledChanged))
                news.append(panel->objectName() + u' ' + event.name);
        }
        return news;
    };
    const auto namesHeardFor = [](const QObject *object) {
        QStringList names;
        for (const Heard &event : heard()) {
            if (event.type == QAccessible::NameChanged && event.object == object)
                names.append(event.name);
        }
        return names;
    };

    // Starting the window and entering the names were logged as well; from here the log holds the
    // three clicks alone.
    heard().clear();
    testing::clickCell(*form, 45);
    testing::clickCell(*form, 46);
    testing::clickCell(*form, 45); // taken: nothing to tell
    QCOMPARE(cellNews(QAccessible::NameChanged),
             (QStringList{u"cell45 řádek 5, sloupec 5: O"_s, u"cell46 řádek 5, sloupec 6: X"_s}));
    const QObject *indicator = form->findChild<QObject *>(u"turnIndicator"_s);
    // Names heard earlier for the same label are allowed, but the last must be right: after O and
    // X it is O's turn again.
    QCOMPARE(namesHeardFor(indicator).last(), u"Na řadě je: O"_s);
    QCOMPARE(namesHeardFor(form->findChild<QObject *>(u"markCounterX"_s)).last(), u"Počet znaků X: 1"_s);

    heard().clear();
    form->newGame();
    // Two cells held a mark, so just these two change their name; the 98 empty ones stay silent.
    QCOMPARE(cellNews(QAccessible::NameChanged),
             (QStringList{u"cell45 řádek 5, sloupec 5: prázdné"_s, u"cell46 řádek 5, sloupec 6: prázdné"_s}));
    QCOMPARE(cellNews(QAccessible::StateChanged).size(), 100);

    // The lock after a win is told for every cell too, and the winning mark before it.
    testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
    // Entering the names unlocks the cells, and those state changes would otherwise be added to
    // the ones from the lock.
    heard().clear();
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14, 5})
        testing::clickCell(*form, cell);
    // Nine moves give nine new names, the last from the winning cell, and the lock adds none,
    // since it does not change what a cell holds.
    QCOMPARE(cellNews(QAccessible::NameChanged).size(), 9);
    QCOMPARE(cellNews(QAccessible::NameChanged).last(), u"cell5 řádek 1, sloupec 5: O"_s);
    QCOMPARE(cellNews(QAccessible::StateChanged).size(), 100);
}

void TestAccessibility::boxesReadAsAlerts_data()
{
    QTest::addColumn<QString>("nameO");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");

    const QList<int> win{1, 11, 2, 12, 3, 13, 4, 14, 5};
    const QString title = tk::applicationTitle();
    QTest::newRow("winner") << u"Eva"_s << win << title << u"Výtězem je: Eva"_s;
    QTest::newRow("draw") << u"Eva"_s << testing::fillClicks(testing::kDrawnBoard) << title << u"Remíza"_s;
    // No moves are needed: enterNames() with an empty name brings up this box by itself.
    QTest::newRow("error") << QString() << QList<int>{} << u"Error"_s << u"Musíte zadat svá jména"_s;
    QTest::newRow("child of fortune") << u"Orv"_s << win << title << u"Orv - dítě štěstiny .."_s;
}

void TestAccessibility::boxesReadAsAlerts()
{
    QFETCH(QString, nameO);
    QFETCH(QList<int>, moves);
    QFETCH(QString, caption);
    QFETCH(QString, text);

    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    QStringList read;
    // This handler is entered again while it runs: the click on the picture opens a box on top of
    // the Winner window, and that box is reported here before the outer call returns.
    boxes.onShown([&](const tk::ModalShown &shown) {
        if (shown.kind == tk::ModalKind::Window) {
            // The Winner window's picture tells the child of fortune when clicked.
            QTest::mouseClick(shown.window->findChild<tk::JpegImage *>(u"winnerPicture"_s), Qt::LeftButton);
            return true;
        }
        QAccessibleInterface *box = accessible(shown.window);
        bool alerted = false;
        // The alert must already be in the log when the box is shown. It is matched by object, as
        // boxes shown earlier have left alerts too.
        for (const Heard &event : heard())
            alerted = alerted || (event.type == QAccessible::Alert && event.object == shown.window);
        // One line for each box, so that a failure shows the role, name, value, inner texts and
        // announcement together.
        read.append(u"%1|%2|%3|%4|%5"_s.arg(box->role() == QAccessible::AlertMessage ? u"alert"_s : u"not an alert"_s,
                                           box->text(QAccessible::Name), box->text(QAccessible::Value),
                                           textsBelow(box).join(u'/'), alerted ? u"announced"_s : u"silent"_s));
        return true;
    });
    testing::enterNames(*form, nameO, u"Adam"_s);
    for (int cell : moves)
        testing::clickCell(*form, cell);
    QVERIFY(!read.isEmpty());
    // The last box counts, because the Winner window's row first brings up the ordinary box for
    // the winner. The text appears twice: once as the value of the box and once as the label found
    // inside it.
    QCOMPARE(read.last(), u"alert|%1|%2|%2|announced"_s.arg(caption, text));
}

void TestAccessibility::sideWindowsAreNamed()
{
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    QStringList read;
    boxes.onShown([&](const tk::ModalShown &shown) {
        QAccessibleInterface *window = accessible(shown.window);
        QString line = u"%1 %2"_s.arg(window->role() == QAccessible::Window ? u"window"_s : u"?"_s,
                                      window->text(QAccessible::Name));
        // The button is optional: About and High Scores have one, while the Winner window is
        // expected to read without it.
        if (auto *ok = shown.window->findChild<QPushButton *>(u"okButton"_s)) {
            QAccessibleInterface *button = accessible(ok);
            line += u", %1 %2"_s.arg(button->text(QAccessible::Name),
                                     button->actionInterface()->actionNames().value(0));
        }
        read.append(line);
        return true;
    });
    form->showAbout();
    form->showHighScores();
    const QString press = QAccessibleActionInterface::pressAction();
    QCOMPARE(read, (QStringList{u"window About ..., OK "_s + press, u"window High Scores, OK "_s + press}));

    read.clear();
    testing::enterNames(*form, u"Orv"_s, u"Adam"_s);
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14, 5})
        testing::clickCell(*form, cell);
    // Two modals come up after the win: the box naming the winner at index 0 and the Winner window
    // at index 1.
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(1), u"window Winner"_s);
}

void TestAccessibility::buttonNames_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    // The reader should hear the caption as it is seen. A single ampersand marks a shortcut and is
    // dropped, even at the end, while a doubled one stands for a real ampersand and is read once.
    QTest::newRow("plain") << u"OK"_s << u"OK"_s;
    QTest::newRow("a mnemonic") << u"&Nová hra"_s << u"Nová hra"_s;
    QTest::newRow("a doubled ampersand") << u"Orv && bráška"_s << u"Orv & bráška"_s;
    QTest::newRow("an ampersand at the end") << u"Konec&"_s << u"Konec"_s;
}

void TestAccessibility::buttonNames()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QWidget window;
    auto *button = new tk::Button(&window, QRect(0, 0, 80, 20), caption);
    QAccessibleInterface *iface = accessible(button);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // A name the window gives wins over the caption.
    tk::setAccessibleName(button, u"Potvrdit"_s);
    // The same interface pointer gives the new name, so the name is worked out when asked for and
    // not kept from the first query.
    QCOMPARE(iface->text(QAccessible::Name), u"Potvrdit"_s);
}

// A group stands among its holder's children where it was made, and its members are its own.
void TestAccessibility::groupListsItsMembersInPlace()
{
    QWidget holder;
    auto *group = new tk::Group(&holder, QRect(0, 0, 20, 10), u"Dvojice"_s);
    // The label is made after the group but before its members. Were members placed by when they
    // were made, they would come after the label; they must stay inside the group, at its place.
    auto *label = new tk::Label(&holder, QPoint(0, 20), u"mezi"_s);
    auto *first = new tk::Panel(group, QRect(0, 0, 10, 10));
    auto *second = new tk::Panel(group, QRect(10, 0, 10, 10));
    QAccessibleInterface *iface = accessible(&holder);
    // Two and not four: the members are listed by the group and not a second time by the holder.
    QCOMPARE(iface->childCount(), 2);
    QAccessibleInterface *groupIface = iface->child(0);
    QCOMPARE(groupIface->object(), group);
    QCOMPARE(groupIface->role(), QAccessible::Grouping);
    QCOMPARE(groupIface->text(QAccessible::Name), u"Dvojice"_s);
    QCOMPARE(iface->child(1)->object(), label);
    QCOMPARE(groupIface->childCount(), 2);
    QCOMPARE(groupIface->child(0)->object(), first);
    QCOMPARE(groupIface->child(1)->object(), second);
    QCOMPARE(accessible(first)->parent(), groupIface);
    QCOMPARE(accessible(label)->parent(), iface);
    // As usable as its members.
    QVERIFY(!groupIface->state().disabled);
    first->setEnabled(false);
    QVERIFY(!groupIface->state().disabled);
    second->setEnabled(false);
    // The group counts as disabled once its last usable member is, so one locked member is not
    // enough.
    QVERIFY(groupIface->state().disabled);
}

void TestAccessibility::menuPressAnswersTheReaderFirst_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("opened");
    QTest::newRow("About") << u"About ..."_s << u"aboutWindow"_s;
    QTest::newRow("High Scores") << u"High Scores"_s << u"highScoresWindow"_s;
}

// Qt's menu item triggers its action inside the reader's call; a window opened there
// would hold the reader until someone closed it.
void TestAccessibility::menuPressAnswersTheReaderFirst()
{
    QFETCH(QString, item);
    QFETCH(QString, opened);
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    QAccessibleInterface *menuEntry = menuItem(*form, item);
    QVERIFY(menuEntry);
    QVERIFY(menuEntry->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    menuEntry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Nothing may have opened when the call returns; the window comes from the event loop, which
    // QTRY_COMPARE runs next.
    QVERIFY(boxes.seen().isEmpty());
    QTRY_COMPARE(modalsSeen(boxes), QStringList{opened});
}

void TestAccessibility::menuPressUnderABoxIsRefused_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("seen");
    const QString won = pictureAfter(kOrvWins);
    QTest::addColumn<QString>("board");
    // The column "seen" lists just what the opening step shows by itself, and "board" the marks
    // that must remain. A press that got through would add a window, empty the Board or close the
    // game.
    QTest::newRow("High Scores over About") << u"about"_s << u"High Scores"_s << QStringList{u"aboutWindow"_s}
                                            << QString(100, u'.');
    QTest::newRow("About over High Scores") << u"highScores"_s << u"About ..."_s
                                            << QStringList{u"highScoresWindow"_s} << QString(100, u'.');
    QTest::newRow("Nová hra under the winner's box")
        << u"win"_s << u"Nová hra"_s << QStringList{u"Výtězem je: Orv"_s, u"winnerWindow"_s} << won;
    QTest::newRow("Zavřít under the winner's box")
        << u"win"_s << u"Zavřít"_s << QStringList{u"Výtězem je: Orv"_s, u"winnerWindow"_s} << won;
    QTest::newRow("Nová hra over the Winner window")
        << u"winnerWindow"_s << u"Nová hra"_s << QStringList{u"Výtězem je: Orv"_s, u"winnerWindow"_s} << won;
}

// A mouse cannot reach the menu while a box or a modal window is up; a reader's press
// on a menu item is refused then, and the game goes on as if it never came.
void TestAccessibility::menuPressUnderABoxIsRefused()
{
    QFETCH(QString, opening);
    QFETCH(QString, item);
    QFETCH(QStringList, seen);
    QFETCH(QString, board);
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    // Empty means the first modal that appears. For the last row the press waits for the Winner
    // window, which is the second.
    const QString pressOn = opening == u"winnerWindow"_s ? opening : QString();
    bool pressed = false;
    bool settled = false;
    boxes.onShown([&](const tk::ModalShown &shown) {
        if (!pressed && (pressOn.isEmpty() || shown.window->objectName() == pressOn)) {
            // Set before the press: if the press did open a modal, this handler would be entered
            // again and would press once more without end.
            pressed = true;
            menuItem(*form, item)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // Whatever the press set going has run before the box goes.
            settled = testing::settle(form.get());
        }
        return true;
    });
    if (opening == u"about"_s) {
        form->showAbout();
    } else if (opening == u"highScores"_s) {
        form->showHighScores();
    } else {
        // Serves both "win" and "winnerWindow", which play the same game and differ in when the
        // press is made.
        testing::enterNames(*form, u"Orv"_s, u"Adam"_s);
        for (int cell : kOrvWins)
            testing::clickCell(*form, cell);
    }
    // If no modal had appeared, nothing would have been pressed and the checks below would pass
    // for no reason.
    QVERIFY(pressed);
    QVERIFY(settled);
    QCOMPARE(modalsSeen(boxes), seen);
    QCOMPARE(testing::boardPicture(*form), board);
    // This is the check that matters for the item that closes the window; the picture of the Board
    // would not show it.
    QVERIFY(form->isVisible());
    // Once nothing stands over the main window, the same press is carried out.
    boxes.clear();
    // Takes the handler away, so the last press runs without it.
    boxes.onShown({});
    menuItem(*form, u"High Scores"_s)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(modalsSeen(boxes), QStringList{u"highScoresWindow"_s});
}

void TestAccessibility::moveLeavesAGameChangedUnderItsBox_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<game::Phase>("phase");
    QTest::newRow("winner's box before the Winner window")
        << kOrvWins << QStringList{u"Výtězem je: Orv"_s, u"winnerWindow"_s} << game::Phase::Won;
    QTest::newRow("draw box") << testing::fillClicks(testing::kDrawnBoard) << QStringList{u"Remíza"_s}
                              << game::Phase::Drawn;
}

// Nothing should reach the game while a box is up, but if anything does (a new game,
// names confirmed, as a reader's menu might try), the game refuses it while its end is
// being announced, and the end goes on as it would have.
void TestAccessibility::moveLeavesAGameChangedUnderItsBox()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, shown);
    QFETCH(game::Phase, phase);
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    testing::enterNames(*form, u"Orv"_s, u"Adam"_s);
    // Both calls are made directly on the window, past the menu and the modal state, so here the
    // game itself has to refuse them. They are repeated at each modal of the row.
    boxes.onShown([&](const tk::ModalShown &) {
        form->newGame();
        form->confirmNames();
        return true;
    });
    for (int cell : clicks)
        testing::clickCell(*form, cell);
    QCOMPARE(modalsSeen(boxes), shown);
    QCOMPARE(form->game().phase(), phase);
    // Nine marks for the win, 100 for the draw: none was removed by the new game and none was
    // added.
    QCOMPARE(form->game().marksPlaced(game::Mark::O) + form->game().marksPlaced(game::Mark::X), clicks.size());
    QVERIFY(testing::allCellsEnabled(*form, false));
    // The panel for the names would come back with a new game, so it must still be hidden.
    QVERIFY(form->findChild<QWidget *>(u"namesPanel"_s)->isHidden());
    // The refusal ends with the announcement: the same call now starts a new game.
    form->newGame();
    QCOMPARE(form->game().phase(), game::Phase::NamesEntry);
}

void TestAccessibility::winnerPictureIsANamedGraphic_data()
{
    QTest::addColumn<QString>("winner");
    QTest::addColumn<QString>("message");
    QTest::newRow("Orv") << u"Orv"_s << u"Orv - dítě štěstiny .."_s;
    QTest::newRow("ZeVRIKek") << u"ZeVRIKek"_s << u"ZeVRIKek - dítě štěstiny .."_s;
}

// What a sighted player gets from the picture and a click on it, a blind one gets from
// its name and its press: the same box, over the window, which stays.
void TestAccessibility::winnerPictureIsANamedGraphic()
{
    QFETCH(QString, winner);
    QFETCH(QString, message);
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    QStringList read;
    // Found while the Winner window is shown and used again when the box over it appears, so it is
    // kept outside the handler.
    QAccessibleInterface *picture = nullptr;
    bool settled = false;
    boxes.onShown([&](const tk::ModalShown &shown) {
        if (shown.kind == tk::ModalKind::Window) {
            QAccessibleInterface *window = accessible(shown.window);
            // The picture is looked for exactly two levels down, as a child of one of the window's
            // children; the search stops at the first graphic.
            for (int i = 0; i < window->childCount() && !picture; ++i) {
                QAccessibleInterface *child = window->child(i);
                for (int j = 0; child && j < child->childCount() && !picture; ++j) {
                    if (child->child(j) && child->child(j)->role() == QAccessible::Graphic)
                        picture = child->child(j);
                }
            }
            if (!picture || !picture->actionInterface()) {
                // The line goes into the list and makes the comparison fail later with a readable
                // reason, and the window is still let go so the test does not hang.
                read.append(u"no graphic with actions"_s);
                return true;
            }
            read.append(picture->text(QAccessible::Name) + u", "_s
                        + picture->actionInterface()->actionNames().join(u' '));
            picture->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // Two modals are known by now, the winner's box and this window. Anything above two
            // was opened inside the reader's call, so the count must be 0.
            read.append(u"%1 box(es) inside the call"_s.arg(boxes.seen().size() - 2));
            // The queued press is carried out here. The box it opens enters this handler again
            // through the other branch before the next line is reached.
            settled = testing::settle(shown.window);
            read.append(shown.window->isVisible() ? u"window open"_s : u"window closed"_s);
        } else if (shown.text == message && picture && picture->actionInterface()) {
            // Under the picture's box the press is refused, as a click on the window is.
            picture->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            settled = testing::settle(shown.window) && settled;
        }
        return true;
    });
    testing::enterNames(*form, winner, u"Adam"_s);
    for (int cell : kOrvWins)
        testing::clickCell(*form, cell);
    QCOMPARE(read, (QStringList{u"Dítě štěstiny: rozesmáté ušaté miminko s chocholkou, "_s
                                    + QAccessibleActionInterface::pressAction(),
                                u"0 box(es) inside the call"_s, u"window open"_s}));
    // Three entries: the winner's box, the Winner window with no text, and the picture's message
    // once. The second press, made under that message, would have added a fourth.
    QCOMPARE(boxes.texts(), (QStringList{u"Výtězem je: "_s + winner, QString(), message}));
    QCOMPARE(boxes.seen().at(2).kind, tk::ModalKind::Message);
    QVERIFY(settled);
}

void TestAccessibility::commandsOfAGameAgainstTheComputer_data()
{
    QTest::addColumn<bool>("againstTheComputer");
    QTest::addColumn<QString>("item");
    QTest::newRow("Vrátit tah against the computer") << true << u"Vrátit tah"_s;
    QTest::newRow("Rada against the computer") << true << u"Rada"_s;
    QTest::newRow("Vrátit tah in a game of two") << false << u"Vrátit tah"_s;
    QTest::newRow("Rada in a game of two") << false << u"Rada"_s;
}

// A reader finds both commands in the menu, greyed where they do nothing, and a press
// does what the menu's command does.
void TestAccessibility::commandsOfAGameAgainstTheComputer()
{
    QFETCH(bool, againstTheComputer);
    QFETCH(QString, item);
    using namespace std::chrono_literals;
    auto form = testing::startMainWindow({20'000, 1, 0ms});
    testing::ModalRecorder boxes;
    // The spies are connected before the first move, since a signal sent earlier would not be
    // counted.
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    QSignalSpy hints(form.get(), &MainWindow::hintShown);
    if (againstTheComputer) {
        testing::chooseComputer(boxes, *form, Mark::X, engine::Strength::Advanced);
        testing::enterNames(*form, u"Eva"_s, u"Počítač"_s);
    } else {
        testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
    }
    testing::clickCell(*form, 45);
    // The computer answers in its own time, so the test waits for its move; in a game of two, X is
    // clicked instead. Either way the Board then holds one O and one X.
    if (againstTheComputer)
        QTRY_COMPARE_WITH_TIMEOUT(moves.size(), 1, 10'000);
    else
        testing::clickCell(*form, 46);
    const QString before = testing::boardPicture(*form);

    QAccessibleInterface *entry = menuItem(*form, item);
    QVERIFY(entry);
    QCOMPARE(entry->role(), QAccessible::MenuItem);
    QCOMPARE(entry->state().disabled, !againstTheComputer);
    // The press is sent to the greyed item too, because a reader can try it; in a game of two it
    // must change nothing.
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(testing::settle(form.get()));
    if (!againstTheComputer) {
        QCOMPARE(testing::boardPicture(*form), before);
        return;
    }
    if (item == u"Vrátit tah"_s) {
        // The take-back removes the computer's answer together with the player's move, so after
        // one move each the Board is empty. The player is then to move again.
        QCOMPARE(testing::boardPicture(*form), QString(100, u'.'));
        // With no move left to take back the command is greyed again.
        QVERIFY(menuItem(*form, item)->state().disabled);
    } else {
        // The hint arrives later through a signal, so it is waited for; it must leave the marks as
        // they were.
        QTRY_COMPARE_WITH_TIMEOUT(hints.size(), 1, 10'000);
        QCOMPARE(testing::boardPicture(*form), before);
        // The signal's first argument is the cell, counted from 1. The reader gets it as the
        // Board's description, with row and column worked out as for the names of the cells.
        const int cell = hints.first().first().toInt();
        QCOMPARE(accessible(form->findChild<QWidget *>(u"board"_s))->text(QAccessible::Description),
                 u"Rada: řádek %1, sloupec %2"_s.arg((cell - 1) / 10 + 1).arg((cell - 1) % 10 + 1));
    }
}

void TestAccessibility::keysAfterAReaderConfirmsTheNames_data()
{
    QTest::addColumn<Mark>("computer");
    QTest::newRow("the computer as X") << Mark::X;
    QTest::newRow("the computer as O, which opens") << Mark::O;
}

// A reader's press on OK leaves the focus where the player typed. The keys that follow
// belong to the game: Ctrl+Z takes the move back, and letters never reach the hidden
// field to become the player's name in the next game.
void TestAccessibility::keysAfterAReaderConfirmsTheNames()
{
    QFETCH(Mark, computer);
    using namespace std::chrono_literals;
    auto form = testing::startMainWindow({20'000, 1, 0ms});
    testing::ModalRecorder boxes;
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    testing::chooseComputer(boxes, *form, computer, engine::Strength::Advanced);
    // The player types in the field of the mark the computer did not take.
    auto *field = form->findChild<QLineEdit *>(computer == Mark::X ? u"nameFieldO"_s : u"nameFieldX"_s);
    QCOMPARE(QApplication::focusWidget(), field);
    testing::typeText(field, u"Eva"_s);
    heard().clear();
    press(form->findChild<QObject *>(u"confirmNamesButton"_s));
    QCOMPARE(form->game().phase(), game::Phase::Playing);
    // A copy, because the moves and keys below go on adding to the log, and the check at the end
    // concerns the events at OK.
    const QList<Heard> heardAtOk = heard();
    // As O the computer moves first, so one move is awaited before the player's turn; as X it
    // waits, and the count is 0.
    const qsizetype opening = computer == Mark::O ? 1 : 0;
    QTRY_COMPARE_WITH_TIMEOUT(moves.size(), opening, 10'000);
    const QString before = testing::boardPicture(*form);
    // The computer may have opened on 45. There is at most one mark by now, so 46 is free in that
    // case.
    const int cell = form->game().at(45) ? 46 : 45;
    testing::clickCell(*form, cell);
    QTRY_COMPARE_WITH_TIMEOUT(moves.size(), opening + 1, 10'000);

    // Keys as the window system hands them to the window.
    QWindow *window = form->windowHandle();
    QTest::keySequence(window, QKeySequence(u"Ctrl+Z"_s));
    QVERIFY(testing::settle(form.get()));
    // The Board must be as it was before the player's move, with a computer's opening mark still
    // in place.
    QCOMPARE(testing::boardPicture(*form), before);
    QCOMPARE(form->game().toMove(), opponentOf(computer));
    // If the hidden field still had the focus, these letters would end up in it, which the check
    // of its text after F2 would show.
    for (char letter : {'a', 'd', 'a', 'm'})
        QTest::keyClick(window, letter);
    QTest::keySequence(window, QKeySequence(u"F2"_s));
    QVERIFY(testing::settle(form.get()));
    QCOMPARE(form->game().phase(), game::Phase::NamesEntry);
    QCOMPARE(field->text(), u"Eva"_s);
    // The one modal is the window where the opponent was chosen; none of the keys opened another.
    QCOMPARE(boxes.seen().size(), 1);
    // At OK the reader followed the focus to the Board, which it reads as one object.
    const auto focusHeard = std::find_if(heardAtOk.crbegin(), heardAtOk.crend(), [](const Heard &event) {
        // The search runs backwards, so it finds where the focus ended and not a stop on the way.
        return event.type == QAccessible::Focus;
    });
    QVERIFY(focusHeard != heardAtOk.crend());
    QCOMPARE(focusHeard->name, kBoardName);
}

void TestAccessibility::focusFollowsTheGame_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("focus"); // the control that takes the keys after it
    const QString board = u"board"_s;
    QTest::newRow("names confirmed by a reader") << u"reader's OK"_s << board;
    QTest::newRow("names confirmed by a click") << u"click on OK"_s << board;
    QTest::newRow("names confirmed by Tab and Space") << u"Space on OK"_s << board;
    QTest::newRow("game won") << u"win"_s << board;
    QTest::newRow("game drawn") << u"draw"_s << board;
    QTest::newRow("new game after a game") << u"new game"_s << u"nameFieldO"_s;
    // Typing the names leaves the focus in the second field. Nothing is hidden by a new game at
    // this stage, so it stays there, unlike in the row above.
    QTest::newRow("new game while the names are entered") << u"new game in the names"_s << u"nameFieldX"_s;
    QTest::newRow("opponent window cancelled in a game") << u"opponent cancelled"_s << board;
    // With the computer as O the player is X, so the keys go to the X field; the next row is the
    // reverse.
    QTest::newRow("opponent window: the computer as O") << u"computer as O"_s << u"nameFieldX"_s;
    QTest::newRow("opponent window: the computer as X") << u"computer as X"_s << u"nameFieldO"_s;
    QTest::newRow("take-back to the start") << u"take-back to the start"_s << board;
}

// Wherever a step hides or locks the control with the focus, the focus goes to what the
// player uses next, never into something hidden.
void TestAccessibility::focusFollowsTheGame()
{
    QFETCH(QString, step);
    QFETCH(QString, focus);
    using namespace std::chrono_literals;
    auto form = testing::startMainWindow({20'000, 1, 0ms});
    testing::ModalRecorder boxes;
    // Tab leads from the O field to the X field, and the second name goes to whatever then has the
    // focus. The focus is left there, which later steps depend on: one more Tab reaches OK.
    const auto typeNames = [&form] {
        testing::typeText(form->findChild<QLineEdit *>(u"nameFieldO"_s), u"Eva"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        testing::typeText(QApplication::focusWidget(), u"Adam"_s);
    };
    QObject *ok = form->findChild<QObject *>(u"confirmNamesButton"_s);
    const auto readerStartsAGame = [&] {
        typeNames();
        press(ok);
    };
    if (step == u"reader's OK"_s) {
        readerStartsAGame();
    } else if (step == u"click on OK"_s) {
        typeNames();
        QTest::mouseClick(form->findChild<QPushButton *>(u"confirmNamesButton"_s), Qt::LeftButton);
    } else if (step == u"Space on OK"_s) {
        typeNames();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"confirmNamesButton"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    } else if (step == u"win"_s || step == u"draw"_s) {
        readerStartsAGame();
        for (int cell : step == u"win"_s ? kOrvWins : testing::fillClicks(testing::kDrawnBoard))
            testing::clickCell(*form, cell);
        QVERIFY(!testing::allCellsEnabled(*form, true));
    } else if (step == u"new game"_s) {
        readerStartsAGame();
        testing::clickCell(*form, 45);
        testing::chooseMenuCommand(*form, "newGameAction");
    } else if (step == u"new game in the names"_s) {
        typeNames();
        testing::chooseMenuCommand(*form, "newGameAction");
    } else if (step == u"opponent cancelled"_s) {
        readerStartsAGame();
        // The opponent window opens and goes away with nothing chosen, so the running game must
        // continue.
        testing::chooseMenuCommand(*form, "computerGameAction");
        QCOMPARE(form->game().phase(), game::Phase::Playing);
    } else if (step == u"computer as O"_s || step == u"computer as X"_s) {
        readerStartsAGame();
        testing::chooseComputer(boxes, *form, step == u"computer as O"_s ? Mark::O : Mark::X,
                                engine::Strength::Advanced);
        // Choosing an opponent during a game leads back to the names, so the field that should
        // take the focus is on screen again.
        QCOMPARE(form->game().phase(), game::Phase::NamesEntry);
    } else {
        // The step "take-back to the start", and also any step name not matched above, so a new
        // row needs its own branch.
        QSignalSpy moves(form.get(), &MainWindow::computerMoved);
        testing::chooseComputer(boxes, *form, Mark::X, engine::Strength::Advanced);
        testing::typeText(QApplication::focusWidget(), u"Eva"_s);
        press(ok);
        testing::clickCell(*form, 45);
        QTRY_COMPARE_WITH_TIMEOUT(moves.size(), 1, 10'000);
        testing::chooseMenuCommand(*form, "takeBackAction");
        // Proves that the take-back went through before the focus is judged.
        QCOMPARE(testing::boardPicture(*form), QString(100, u'.'));
    }
    // Posted events are run first, as a change of focus may still be waiting among them.
    QVERIFY(testing::settle(form.get()));
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), focus);
    QVERIFY(focused->isVisible());
    // The focus must be in the main window and not left in a modal that has closed.
    QCOMPARE(focused->window(), form.get());
    if (focus == u"board"_s) {
        // The Board holds the keys unseen: no focus shows on it.
        const QImage withFocus = focused->grab().toImage();
        // The picture taken with the focus is compared with one taken without it; any frame or
        // tint drawn for the focus would make them differ.
        focused->clearFocus();
        QCOMPARE(focused->grab().toImage(), withFocus);
    }
}

// Supplies main() with an application object. The .moc file is included after it because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
