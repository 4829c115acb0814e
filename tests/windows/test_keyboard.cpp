// test_keyboard.cpp: the Board played by keys alone: the cursor's moves, the marks it places, and the Board as the mouse leaves it.
// SPDX-License-Identifier: MIT
#include "mainwindow.h"
#include "testsupport.h"
#include "toolkit/panel.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using game::Mark;

namespace {

constexpr ComputerLimits kSteady{20'000, 1, 0ms};

// Looks the Board up by object name; null if the form has no such child.
QWidget *boardOf(const MainWindow &form)
{
    return form.findChild<QWidget *>(u"board"_s);
}

// The cells that show the keyboard cursor.
QList<int> cursorCells(const MainWindow &form)
{
    // A list and not a single number, so that a cursor left behind in an old cell shows up as a
    // second entry and fails the comparison.
    QList<int> shown;
    for (int n = 1; n <= board::kCells; ++n)
        if (form.cell(n)->cursorShown())
            shown << n;
    return shown;
}

// Presses keys where the player's keys go: "Left", "Space", "Home", "KP_Left" (the
// keypad's), each once.
void pressKeys(MainWindow &form, const QStringList &keys)
{
    // Only these nine names are known, with or without the "KP_" prefix. Another key has to be
    // added here before a test can use it.
    static const QHash<QString, Qt::Key> kKeys{
        {u"Left"_s, Qt::Key_Left},   {u"Right"_s, Qt::Key_Right},   {u"Up"_s, Qt::Key_Up},
        {u"Down"_s, Qt::Key_Down},   {u"Home"_s, Qt::Key_Home},     {u"End"_s, Qt::Key_End},
        {u"Space"_s, Qt::Key_Space}, {u"Return"_s, Qt::Key_Return}, {u"Enter"_s, Qt::Key_Enter},
    };
    QWidget *focus = QApplication::focusWidget();
    // A failed check returns from this helper only. The test that called it runs on, though the
    // failure has been recorded.
    QVERIFY2(focus && focus->window() == &form, "the keys go to the main window");
    for (const QString &key : keys) {
        // "KP_Left" is looked up as "Left", its first three characters cut off, and sent with the
        // keypad modifier; "Left" is sent without it.
        const bool keypad = key.startsWith(u"KP_"_s);
        const Qt::Key code = kKeys.value(keypad ? key.mid(3) : key, Qt::Key_unknown);
        QVERIFY2(code != Qt::Key_unknown, qPrintable(key));
        // The focus is asked for again at each key, since an earlier key may have moved it.
        QTest::keyClick(QApplication::focusWidget(), code, keypad ? Qt::KeypadModifier : Qt::NoModifier);
    }
}

} // namespace

// Unlike the fixture-based tests, each test here makes its own window, as some of them need other
// computer limits or two windows one after the other.
class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test, so the application is set up before any
    // window is made.
    void initTestCase() { testing::setUpGameApplication(); }
    void keysMoveTheCursor_data();
    void keysMoveTheCursor();
    void keysPlayAgainstTheComputer_data();
    void keysPlayAgainstTheComputer();
    void clickPutsTheCursorAway();
    void keysWaitForTheNames();
    void wholeGameByKeys();
};

// The cursor starts at cell 45, row 5 and column 5, but is hidden. The first key only makes it
// visible, whichever key it is, so in each row the first key neither moves nor marks.
void TestKeyboard::keysMoveTheCursor_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("cursor"); // the cells showing it afterwards
    QTest::addColumn<QString>("marked");    // the marks on the Board, "cell:mark …"
    QTest::newRow("the first key shows the cursor where it stands") << QStringList{u"Right"_s} << QList<int>{45}
                                                                   << QString();
    // The first Right shows 45, the second moves to 46, and Down adds a row: 56.
    QTest::newRow("later keys move it") << QStringList{u"Right"_s, u"Right"_s, u"Down"_s} << QList<int>{56}
                                        << QString();
    QTest::newRow("the keypad's arrows") << QStringList{u"KP_Left"_s, u"KP_Left"_s, u"KP_Up"_s} << QList<int>{34}
                                         << QString();
    // Up only shows the cursor at 45; Home then goes to 41, the first cell of that row.
    QTest::newRow("Home and End go to the row's ends")
        << QStringList{u"Up"_s, u"Home"_s} << QList<int>{41} << QString();
    QTest::newRow("End") << QStringList{u"Up"_s, u"End"_s} << QList<int>{50} << QString();
    // The first Up shows 45 and four more reach 5 in the top row. The sixth has nowhere to go,
    // Home moves to 1, and Left stays there: the cursor does not wrap round.
    QTest::newRow("the cursor stops at the edges")
        << QStringList{u"Up"_s, u"Up"_s, u"Up"_s, u"Up"_s, u"Up"_s, u"Up"_s, u"Home"_s, u"Left"_s}
        << QList<int>{1} << QString();
    // End goes from 45 to 50, five Downs reach 100, and the sixth Down and the Right leave it
    // there.
    QTest::newRow("and at the far edges") << QStringList{u"Up"_s, u"End"_s, u"Down"_s, u"Down"_s, u"Down"_s,
                                                         u"Down"_s, u"Down"_s, u"Down"_s, u"Right"_s}
                                          << QList<int>{100} << QString();
    QTest::newRow("Space places the mark under it") << QStringList{u"Space"_s, u"Space"_s} << QList<int>{45}
                                                    << u"45:O"_s;
    // The second Return puts O in 45, Right and Enter put X in 46, and Left goes back to 45. The
    // last Space finds that cell taken, so no third mark appears.
    QTest::newRow("Enter, turn after turn")
        << QStringList{u"Return"_s, u"Return"_s, u"Right"_s, u"Enter"_s, u"Left"_s, u"Space"_s} << QList<int>{45}
        << u"45:O 46:X"_s;
    QTest::newRow("the first Space only shows the cursor") << QStringList{u"Space"_s} << QList<int>{45} << QString();
}

// A game of two: the keys' moves and marks, through the same path as clicks.
void TestKeyboard::keysMoveTheCursor()
{
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, cursor);
    QFETCH(QString, marked);
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    testing::enterNames(*form, u"Adam"_s, u"Eva"_s);
    // Confirming the names must hand the focus to the Board, or the player would need the mouse
    // before the keys could work.
    QCOMPARE(QApplication::focusWidget(), boardOf(*form));
    QVERIFY(cursorCells(*form).isEmpty());
    pressKeys(*form, keys);
    QCOMPARE(cursorCells(*form), cursor);
    // Collected in cell order, not in order of play, so the expected text lists the cells by
    // number, as in "45:O 46:X".
    QStringList marks;
    for (int n = 1; n <= board::kCells; ++n)
        if (!form->cell(n)->caption().isEmpty())
            marks << u"%1:%2"_s.arg(n).arg(form->cell(n)->caption());
    QCOMPARE(marks.join(u' '), marked);
    // The captions on the cells and the game's own counts must agree, which would reveal a mark
    // drawn but not played, or played but not drawn.
    QCOMPARE(form->game().marksPlaced(Mark::O) + form->game().marksPlaced(Mark::X), marks.size());
    QVERIFY(boxes.seen().isEmpty());
}

void TestKeyboard::keysPlayAgainstTheComputer_data()
{
    QTest::addColumn<Mark>("computerMark");
    QTest::newRow("the computer as X") << Mark::X;
    QTest::newRow("the computer as O") << Mark::O;
}

// Against the computer the first key shows the cursor on the computer's latest mark.
void TestKeyboard::keysPlayAgainstTheComputer()
{
    QFETCH(Mark, computerMark);
    testing::ModalRecorder boxes;
    auto form = testing::startMainWindow(kSteady);
    testing::chooseComputer(boxes, *form, computerMark, engine::Strength::Advanced);
    // The spy must be in place before the names are confirmed: as O the computer makes the first
    // move, and its signal could otherwise be missed.
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    // The player's name goes into the field of the mark the computer does not have.
    testing::typeText(form->findChild<QWidget *>(computerMark == Mark::O ? u"nameFieldX"_s : u"nameFieldO"_s),
                      u"Eva"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), boardOf(*form));
    // With the computer as X the player has to begin. The first Space shows the cursor at 45 and
    // the second places O there. With the computer as O nothing is pressed, since it moves first.
    if (computerMark == Mark::X) {
        pressKeys(*form, {u"Space"_s, u"Space"_s});
        QCOMPARE(form->game().at(45), std::optional(Mark::O));
    }
    QVERIFY(QTest::qWaitFor([&] { return !moves.isEmpty(); }, 10'000));
    const int answer = moves.last().first().toInt();
    // The computer's move hides the cursor, also when the player had it on show just before.
    QVERIFY(cursorCells(*form).isEmpty());
    pressKeys(*form, {u"Down"_s});
    QCOMPARE(cursorCells(*form), QList<int>{answer});
    // The next key moves on from there, and Space plays where it stands.
    const struct {
        const char *key;
        int row;
        int column;
    } steps[] = {{"Down", 1, 0}, {"Up", -1, 0}, {"Right", 0, 1}, {"Left", 0, -1}};
    // Tries the four neighbours in order and plays the first that is on the Board and free. For an
    // answer in 95, Down would be row 11, so Up to 85 is taken. At most one other mark stands on
    // the Board and a cell has at least two neighbours, so one always serves.
    for (const auto &step : steps) {
        const int row = board::rowOf(answer) + step.row;
        const int column = board::columnOf(answer) + step.column;
        if (row < 1 || row > board::kSize || column < 1 || column > board::kSize
            || form->game().at(board::cellAt(row, column)))
            continue;
        pressKeys(*form, {QLatin1String(step.key), u"Space"_s});
        QCOMPARE(form->game().at(board::cellAt(row, column)), std::optional(opponentOf(computerMark)));
        break;
    }
    // Exactly one more move: the computer answers the player's mark once, and its answer puts the
    // cursor away again.
    QVERIFY(QTest::qWaitFor([&] { return moves.size() == 2; }, 10'000));
    QVERIFY(cursorCells(*form).isEmpty());
}

// A player of the mouse never sees the cursor: a click puts it away, and the Board looks
// as it does after the same click with no key pressed before it.
void TestKeyboard::clickPutsTheCursorAway()
{
    testing::ModalRecorder boxes;
    // Plays the same click after the given keys in a window of its own and returns the Board's
    // image with the cells still showing the cursor. A new window for each run leaves the keys as
    // the only difference between the two images.
    const auto boardAfterClick = [](const QStringList &keys) {
        auto form = testing::startMainWindow();
        testing::enterNames(*form, u"Adam"_s, u"Eva"_s);
        pressKeys(*form, keys);
        // QVERIFY would expand to a return without a value, which a lambda returning a pair cannot
        // have, so the function behind it is called directly.
        if (!keys.isEmpty())
            QTest::qVerify(!cursorCells(*form).isEmpty(), "cursor shown", "", __FILE__, __LINE__);
        testing::clickCell(*form, 12);
        const QList<int> cursor = cursorCells(*form);
        return std::pair(boardOf(*form)->grab().toImage(), cursor);
    };
    const auto [untouched, noCursor] = boardAfterClick({});
    // Two Rights leave the cursor at 46, away from cell 12 that is clicked. A frame left behind at
    // 45 or 46 would make the images differ.
    const auto [afterKeys, cursor] = boardAfterClick({u"Right"_s, u"Right"_s});
    QVERIFY(noCursor.isEmpty());
    QVERIFY(cursor.isEmpty());
    QCOMPARE(afterKeys, untouched);
}

// The Board takes no key while the names are entered or once the game is over.
void TestKeyboard::keysWaitForTheNames()
{
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    // At the start the focus is in the first name field. Without this step the keys would go there
    // and the test would say nothing about the Board.
    boardOf(*form)->setFocus();
    pressKeys(*form, {u"Right"_s, u"Space"_s, u"Space"_s});
    QVERIFY(cursorCells(*form).isEmpty());
    QCOMPARE(testing::boardPicture(*form), QString(100, u'.'));
    testing::enterNames(*form, u"Adam"_s, u"Eva"_s);
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14, 5})
        testing::clickCell(*form, cell);
    QCOMPARE(boxes.texts(), QStringList{u"Výtězem je: Adam"_s});
    // The focus is set by hand again, so that it is the finished game that refuses the keys and
    // not a Board without focus.
    boardOf(*form)->setFocus();
    pressKeys(*form, {u"Right"_s, u"Space"_s, u"Space"_s});
    QVERIFY(cursorCells(*form).isEmpty());
    QCOMPARE(form->game().marksPlaced(Mark::O), 5);
}

// Names typed, OK pressed and a game won with the keys alone, from the first field on.
void TestKeyboard::wholeGameByKeys()
{
    auto form = testing::startMainWindow();
    testing::ModalRecorder boxes;
    testing::typeText(QApplication::focusWidget(), u"Adam"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    testing::typeText(QApplication::focusWidget(), u"Eva"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // O along row 5 from column 5, X along row 6 under it.
    pressKeys(*form, {u"Space"_s});
    // Before the loop the cursor has been shown at 45. Each round puts O under it, goes down to
    // put X in the row below, and comes back up and one to the right. After four rounds O has 45
    // to 48, X has 55 to 58 and the cursor is at 49, where the last Space makes the five.
    for (int i = 0; i < 4; ++i)
        pressKeys(*form, {u"Space"_s, u"Down"_s, u"Space"_s, u"Up"_s, u"Right"_s});
    pressKeys(*form, {u"Space"_s});
    QCOMPARE(boxes.texts(), QStringList{u"Výtězem je: Adam"_s});
    QCOMPARE(form->game().winner(), std::optional(Mark::O));
    for (int cell : {45, 46, 47, 48, 49})
        QCOMPARE(form->game().at(cell), std::optional(Mark::O));
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
