// test_game.cpp: whole games played by clicks on the real window: what it shows of marks, wins and draws.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "mainwindow.h"

#include <QAction>
#include <QTest>

using namespace Qt::StringLiterals;
using game::Mark;

namespace {

const QColor kRed{255, 0, 0};
const QColor kBlue{0, 0, 255};

// Finds a label by its object name anywhere below the form. findChild gives null when no such
// label exists, and the callers dereference the result at once, so a renamed label crashes the
// test instead of failing a comparison.
tk::Label *label(MainWindow &form, const char *name)
{
    return form.findChild<tk::Label *>(QLatin1String(name));
}

} // namespace

// The window under test is form_, which comes from the base class. Each test first enters names,
// directly or through newGame(), because the Board takes no marks before that.
class TestGame : public testing::MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void firstMovesAlternate();
    void occupiedCellIsIgnored();
    void everyCellTakesItsOwnMark();
    void countersAreDecimal();
    void oWinsWithFive();
    void xWinsDownLeftFromTheTopRow();
    void winnerNameIsShownAsText();
    void hundredthMarkEndsTheGame_data();
    void hundredthMarkEndsTheGame();
    void newGameAfterAWinKeepsTheRecords();

private:
    // The menu command has to come first: it brings back the names panel that enterNames() fills
    // in. This lets one test play many games on the same window.
    void newGame(const QString &nameO, const QString &nameX)
    {
        testing::chooseMenuCommand(*form_, "newGameAction");
        testing::enterNames(*form_, nameO, nameX);
    }
    // Turns alternate and O begins, so the first, third and fifth cells of the list get O and the
    // ones between get X. A cell repeated in the list would shift nothing, as a click on a taken
    // cell does not pass the turn.
    void play(const QList<int> &clicks)
    {
        for (int cell : clicks)
            testing::clickCell(*form_, cell);
    }

};

void TestGame::firstMovesAlternate()
{
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    testing::clickCell(*form_, 55);
    QCOMPARE(form_->cell(55)->caption(), u"O"_s);
    QCOMPARE(form_->cell(55)->captionColour(), kRed);
    QCOMPARE(label(*form_, "turnIndicator")->caption(), u"X"_s);
    QCOMPARE(label(*form_, "turnIndicator")->colour(), kBlue);
    QCOMPARE(label(*form_, "markCounterO")->caption(), u"1"_s);
    QCOMPARE(label(*form_, "markCounterX")->caption(), u"0"_s);

    testing::clickCell(*form_, 56);
    QCOMPARE(form_->cell(56)->caption(), u"X"_s);
    QCOMPARE(form_->cell(56)->captionColour(), kBlue);
    QCOMPARE(label(*form_, "turnIndicator")->caption(), u"O"_s);
    QCOMPARE(label(*form_, "turnIndicator")->colour(), kRed);
    QCOMPARE(label(*form_, "markCounterX")->caption(), u"1"_s);
}

void TestGame::occupiedCellIsIgnored()
{
    testing::ModalRecorder boxes;
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    play({1, 2});
    // The picture is a string of 100 characters, one per cell with '.' for an empty one, so one
    // comparison covers the whole Board.
    const QString board = testing::boardPicture(*form_);
    // Cell 1 holds O and cell 2 holds X while O is to move, so the loop tries both the player's
    // own mark and the opponent's.
    for (int cell : {1, 2}) {
        testing::clickCell(*form_, cell);
        QCOMPARE(testing::boardPicture(*form_), board);
        QCOMPARE(label(*form_, "markCounterO")->caption(), u"1"_s);
        QCOMPARE(label(*form_, "markCounterX")->caption(), u"1"_s);
        QCOMPARE(label(*form_, "turnIndicator")->caption(), u"O"_s);
        QCOMPARE(form_->cell(1)->captionColour(), kRed);
        QCOMPARE(form_->cell(2)->captionColour(), kBlue);
    }
    QVERIFY(boxes.seen().isEmpty());
}

void TestGame::everyCellTakesItsOwnMark()
{
    for (int n = 1; n <= 100; ++n) {
        // A fresh game for each cell keeps exactly one mark on the Board and makes that mark an O;
        // without it the second click would place an X beside the first mark.
        newGame(u"Adam"_s, u"Eva"_s);
        testing::clickCell(*form_, n);
        // Cells count from 1 and string positions from 0, so cell 1 is position 0 and cell 100 is
        // position 99.
        QString expected(100, u'.');
        expected[n - 1] = u'O';
        QCOMPARE(testing::boardPicture(*form_), expected);
    }
}

void TestGame::countersAreDecimal()
{
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    // Twenty marks that never make five: the first rows of the drawn Board.
    play(testing::fillClicks(testing::kDrawnBoard).mid(0, 20));
    // Twenty alternating marks give ten to each player, the first count that needs two digits.
    QCOMPARE(label(*form_, "markCounterO")->caption(), u"10"_s);
    QCOMPARE(label(*form_, "markCounterX")->caption(), u"10"_s);
    // The counter grows to the right: its left edge stays where it was with one digit.
    QCOMPARE(label(*form_, "markCounterO")->x(), 584);
}

void TestGame::oWinsWithFive()
{
    testing::ModalRecorder boxes;
    bool boardAsTheBoxShowed = false;
    // The callback runs while the box is still open. It only stores its finding, because QCOMPARE
    // and QVERIFY leave the function with a bare return, which a lambda returning bool cannot do;
    // the check follows after the box has closed.
    boxes.onShown([&](const tk::ModalShown &) {
        // The winning mark is on the Board and counted, the turn has passed, the Board is still open.
        boardAsTheBoxShowed = form_->cell(5)->caption() == u"O"_s && form_->cell(5)->isEnabled()
                              && label(*form_, "markCounterO")->caption() == u"5"_s
                              && label(*form_, "turnIndicator")->caption() == u"X"_s;
        return true;
    });
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    // O takes cells 1 to 5 along the top row and X takes 11 to 14 below it, so the ninth click
    // completes the five while X has only four.
    play({1, 11, 2, 12, 3, 13, 4, 14, 5});
    QCOMPARE(boxes.texts(), QStringList{u"Výtězem je: Adam"_s});
    const testing::SeenModal &box = boxes.seen().front();
    QCOMPARE(box.kind, tk::ModalKind::Message);
    QCOMPARE(box.caption, u"test_game"_s);
    QVERIFY(box.windowActive);
    QVERIFY(boardAsTheBoxShowed);
    // The recorded state is the game as it stood at the box: the winning mark is already counted
    // and the turn has already gone to X.
    QCOMPARE(box.state.marksPlaced(Mark::O), 5);
    QCOMPARE(box.state.toMove(), Mark::X);

    // The cells were still enabled inside the callback above, so the Board is locked only after
    // the box has been closed.
    QVERIFY(testing::allCellsEnabled(*form_, false));
    // A locked Board takes no more marks, and still shows them in colour.
    testing::clickCell(*form_, 50);
    QCOMPARE(form_->cell(50)->caption(), QString());
    QCOMPARE(form_->cell(5)->captionColour(), kRed);
    QCOMPARE(boxes.seen().size(), 1);
}

void TestGame::xWinsDownLeftFromTheTopRow()
{
    testing::ModalRecorder boxes;
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    // X takes 5, 14, 23, 32 and 41. Each step adds 9, one row down and one column left, from row
    // 1, column 5 to row 5, column 1. O's cells 1, 2, 3, 11 and 12 make no five.
    play({1, 5, 2, 14, 3, 23, 11, 32, 12, 41});
    QCOMPARE(boxes.texts(), QStringList{u"Výtězem je: Eva"_s});
    QVERIFY(testing::allCellsEnabled(*form_, false));
    QCOMPARE(label(*form_, "turnIndicator")->caption(), u"O"_s);
}

void TestGame::winnerNameIsShownAsText()
{
    testing::ModalRecorder boxes;
    testing::enterNames(*form_, u"<b>x</b>"_s, u"Eva"_s);
    play({1, 11, 2, 12, 3, 13, 4, 14, 5});
    QCOMPARE(boxes.texts(), QStringList{u"Výtězem je: <b>x</b>"_s});
    QCOMPARE(form_->game().record(Mark::O).holder, u"<b>x</b>"_s);
}

void TestGame::hundredthMarkEndsTheGame_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("lastX"); // 0: the clicks' own order
    QTest::addColumn<QString>("box");
    QTest::newRow("draw") << testing::kDrawnBoard << 0 << u"Remíza"_s;
    // O begins, so the hundredth mark is an X. Here the order is arranged so that X's mark in cell
    // 73 comes last and completes a five on a full Board; the win must then be announced in place
    // of the draw.
    QTest::newRow("a five with it is no draw") << testing::kLastMarkWinsBoard << 73 << u"Výtězem je: Eva"_s;
}

void TestGame::hundredthMarkEndsTheGame()
{
    QFETCH(QString, board);
    QFETCH(int, lastX);
    QFETCH(QString, box);
    testing::ModalRecorder boxes;
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    const QList<int> clicks = testing::fillClicks(board, lastX);
    // The first 99 clicks must bring up no box, which proves that the result below comes from the
    // last mark alone.
    play(clicks.mid(0, 99));
    QVERIFY(boxes.seen().isEmpty());
    testing::clickCell(*form_, clicks.last());
    QCOMPARE(boxes.texts(), QStringList{box});
    QCOMPARE(boxes.seen().front().caption, u"test_game"_s);
    QCOMPARE(testing::boardPicture(*form_), board);
    QVERIFY(testing::allCellsEnabled(*form_, false));
    QCOMPARE(label(*form_, "markCounterO")->caption(), u"50"_s);
    QCOMPARE(label(*form_, "markCounterX")->caption(), u"50"_s);
}

void TestGame::newGameAfterAWinKeepsTheRecords()
{
    testing::ModalRecorder boxes;
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    play({1, 11, 2, 12, 3, 13, 4, 14, 5});
    testing::chooseMenuCommand(*form_, "newGameAction");
    QCOMPARE(form_->game().record(Mark::O).marks, 5);
    QCOMPARE(form_->game().record(Mark::O).holder, u"Adam"_s);
    // OK alone starts the next game with the names still in the fields.
    QTest::mouseClick(form_->findChild<QWidget *>(u"confirmNamesButton"_s), Qt::LeftButton);
    QCOMPARE(label(*form_, "playerLineO")->caption(), u"O = Adam"_s);
    // Cell 5 held the winning mark. That it takes an O again shows both that the Board was emptied
    // and that O begins the next game.
    testing::clickCell(*form_, 5);
    QCOMPARE(form_->cell(5)->caption(), u"O"_s);
    QCOMPARE(label(*form_, "markCounterO")->caption(), u"1"_s);
    QCOMPARE(label(*form_, "markCounterX")->caption(), u"0"_s);
    QCOMPARE(boxes.seen().size(), 1);
}

QTEST_MAIN(TestGame)
#include "test_game.moc"
