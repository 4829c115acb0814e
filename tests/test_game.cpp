// test_game.cpp: whole games played by clicks on the real window: marks, wins, draws and records.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "mainwindow.h"

#include <QAction>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;
using game::Mark;
using game::Phase;

Q_DECLARE_METATYPE(testing::Wins)

namespace {

const QColor kRed{255, 0, 0};
const QColor kBlue{0, 0, 255};

// A full Board where only X has a line, six long (cells 71 to 76); every line of five in it holds cell 73.
const QString kLastMarkWinsBoard =
    u"OOXXOOXOOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXOOOXXOOXXOOXXOOXXOOXXXXXXOOXXOOXXOOXXOOXXOOXXOOXX"_s;

tk::Label *label(MainWindow &form, const char *name)
{
    return form.findChild<tk::Label *>(QLatin1String(name));
}

} // namespace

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
    void lineOfSixAndTwoLinesAtOnceWinOnce_data();
    void lineOfSixAndTwoLinesAtOnceWinOnce();
    void winnerNameIsShownAsText();
    void records_data();
    void records();
    void drawOnTheHundredthMark();
    void winOnTheHundredthMarkIsNoDraw();
    void newGameAfterAWinKeepsTheRecords();
    void recordsSurviveManyGames();

    // Taking moves back, in the model alone.
    void takeBackInTheModel_data();
    void takeBackInTheModel();
    void takeBackToTheStartThenPlayOn();

private:
    void newGame(const QString &nameO, const QString &nameX)
    {
        testing::chooseMenuCommand(*form_, "newGameAction");
        testing::enterNames(*form_, nameO, nameX);
    }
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
    QCOMPARE(form_->game().toMove(), Mark::X);

    testing::clickCell(*form_, 56);
    QCOMPARE(form_->cell(56)->caption(), u"X"_s);
    QCOMPARE(form_->cell(56)->captionColour(), kBlue);
    QCOMPARE(label(*form_, "turnIndicator")->caption(), u"O"_s);
    QCOMPARE(label(*form_, "turnIndicator")->colour(), kRed);
    QCOMPARE(label(*form_, "markCounterX")->caption(), u"1"_s);
    QCOMPARE(form_->game().marksPlaced(Mark::O), 1);
    QCOMPARE(form_->game().marksPlaced(Mark::X), 1);
    QCOMPARE(form_->game().toMove(), Mark::O);
}

void TestGame::occupiedCellIsIgnored()
{
    testing::ModalRecorder boxes;
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    play({1, 2});
    const QString board = testing::boardPicture(*form_);
    for (int cell : {1, 2}) {
        testing::clickCell(*form_, cell);
        QCOMPARE(testing::boardPicture(*form_), board);
        QCOMPARE(form_->game().toMove(), Mark::O);
        QCOMPARE(form_->game().marksPlaced(Mark::O), 1);
        QCOMPARE(form_->game().marksPlaced(Mark::X), 1);
        QCOMPARE(label(*form_, "turnIndicator")->caption(), u"O"_s);
        QCOMPARE(form_->cell(1)->captionColour(), kRed);
        QCOMPARE(form_->cell(2)->captionColour(), kBlue);
    }
    QVERIFY(boxes.seen().isEmpty());
}

void TestGame::everyCellTakesItsOwnMark()
{
    for (int n = 1; n <= 100; ++n) {
        newGame(u"Adam"_s, u"Eva"_s);
        testing::clickCell(*form_, n);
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
    QCOMPARE(label(*form_, "markCounterO")->caption(), u"10"_s);
    QCOMPARE(label(*form_, "markCounterX")->caption(), u"10"_s);
    QCOMPARE(label(*form_, "markCounterO")->x(), 584);
}

void TestGame::oWinsWithFive()
{
    testing::ModalRecorder boxes;
    bool boardAsTheBoxShowed = false;
    boxes.onShown([&](const tk::ModalShown &) {
        // The winning mark is on the Board and counted, the turn has passed, the Board is still open.
        boardAsTheBoxShowed = form_->cell(5)->caption() == u"O"_s && form_->cell(5)->isEnabled()
                              && label(*form_, "markCounterO")->caption() == u"5"_s
                              && label(*form_, "turnIndicator")->caption() == u"X"_s;
        return true;
    });
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    play({1, 11, 2, 12, 3, 13, 4, 14, 5});
    QCOMPARE(boxes.texts(), QStringList{u"Výtězem je: Adam"_s});
    const testing::SeenModal &box = boxes.seen().front();
    QCOMPARE(box.kind, tk::ModalKind::Message);
    QCOMPARE(box.caption, u"test_game"_s);
    QVERIFY(box.windowActive);
    QVERIFY(boardAsTheBoxShowed);
    QCOMPARE(box.state.marksPlaced(Mark::O), 5);
    QCOMPARE(box.state.toMove(), Mark::X);

    QVERIFY(testing::allCellsEnabled(*form_, false));
    QCOMPARE(form_->game().phase(), Phase::Won);
    QCOMPARE(form_->game().record(Mark::O).marks, 5);
    QCOMPARE(form_->game().record(Mark::O).holder, u"Adam"_s);
    QCOMPARE(form_->game().record(Mark::X).marks, 0);
    QCOMPARE(form_->game().record(Mark::X).holder, QString());
    QVERIFY(!form_->game().winnerWindowOpens());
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
    play({1, 5, 2, 14, 3, 23, 11, 32, 12, 41});
    QCOMPARE(boxes.texts(), QStringList{u"Výtězem je: Eva"_s});
    QCOMPARE(form_->game().record(Mark::X).marks, 5);
    QCOMPARE(form_->game().record(Mark::X).holder, u"Eva"_s);
    QCOMPARE(form_->game().record(Mark::O).marks, 0);
    QCOMPARE(form_->game().record(Mark::O).holder, QString());
    QCOMPARE(form_->game().toMove(), Mark::O);
    QCOMPARE(label(*form_, "turnIndicator")->caption(), u"O"_s);
}

void TestGame::lineOfSixAndTwoLinesAtOnceWinOnce_data()
{
    QTest::addColumn<QList<int>>("clicks");
    // O fills 41-43 and 45-46, then 44 makes six in a row.
    QTest::newRow("six in a row") << QList<int>{41, 1, 42, 3, 43, 5, 45, 7, 46, 9, 44};
    // O's 55 completes row 6 and column 5 together.
    QTest::newRow("row and column at once") << QList<int>{51, 1, 52, 2, 53, 3, 54, 7, 15, 8, 25, 9, 35, 10, 45, 20, 55};
}

void TestGame::lineOfSixAndTwoLinesAtOnceWinOnce()
{
    QFETCH(QList<int>, clicks);
    testing::ModalRecorder boxes;
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    play(clicks);
    QCOMPARE(boxes.texts(), QStringList{u"Výtězem je: Adam"_s});
    QCOMPARE(form_->game().record(Mark::O).marks, (static_cast<int>(clicks.size()) + 1) / 2);
}

void TestGame::winnerNameIsShownAsText()
{
    testing::ModalRecorder boxes;
    testing::enterNames(*form_, u"<b>x</b>"_s, u"Eva"_s);
    play({1, 11, 2, 12, 3, 13, 4, 14, 5});
    QCOMPARE(boxes.texts(), QStringList{u"Výtězem je: <b>x</b>"_s});
    QCOMPARE(form_->game().record(Mark::O).holder, u"<b>x</b>"_s);
}

void TestGame::records_data()
{
    // One row per outcome of the record rule; the whole rule is the game's own test.
    QTest::addColumn<testing::Wins>("winners");
    QTest::addColumn<int>("recordO");
    QTest::addColumn<QString>("holderO");
    QTest::addColumn<int>("recordX");
    QTest::addColumn<QString>("holderX");
    QTest::newRow("first win sets the record") << testing::Wins{{Mark::O, u"Adam"_s, 7}} << 7 << u"Adam"_s << 0
                                               << QString();
    QTest::newRow("as many marks keeps the holder")
        << testing::Wins{{Mark::O, u"Adam"_s, 7}, {Mark::O, u"Bára"_s, 7}} << 7 << u"Adam"_s << 0 << QString();
    QTest::newRow("fewer marks replace it") << testing::Wins{{Mark::O, u"Adam"_s, 7}, {Mark::O, u"Bára"_s, 6}} << 6
                                            << u"Bára"_s << 0 << QString();
    QTest::newRow("X never touches O's record")
        << testing::Wins{{Mark::O, u"Adam"_s, 8}, {Mark::X, u"Cyril"_s, 5}, {Mark::X, u"Dana"_s, 6}} << 8
        << u"Adam"_s << 5 << u"Cyril"_s;
}

void TestGame::records()
{
    QFETCH(testing::Wins, winners);
    QFETCH(int, recordO);
    QFETCH(QString, holderO);
    QFETCH(int, recordX);
    QFETCH(QString, holderX);
    testing::ModalRecorder boxes;
    for (const testing::Win &game : winners) {
        const bool oWins = game.mark == Mark::O;
        const int marks = game.marks;
        newGame(oWins ? game.name : u"Hráč"_s, oWins ? u"Hráč"_s : game.name);
        // The winner fills row 1 left to right after marks - 5 moves in rows 6 and 8 that
        // make no line; the loser answers in rows 3 and 10.
        QList<int> winner;
        for (int i = 0; i < marks - 5; ++i)
            winner.append(i % 2 ? 71 + i : 51 + i);
        winner << 1 << 2 << 3 << 4 << 5;
        QList<int> loser{21, 23, 25, 27, 29, 92, 94, 96, 98, 100};
        QList<int> clicks;
        if (!oWins)
            clicks.append(loser.takeFirst());
        for (int cell : winner) {
            clicks.append(cell);
            if (cell != 5)
                clicks.append(loser.takeFirst());
        }
        play(clicks);
        QCOMPARE(boxes.seen().last().text, u"Výtězem je: "_s + game.name);
        QCOMPARE(form_->game().marksPlaced(game.mark), marks);
    }
    QCOMPARE(boxes.seen().size(), winners.size());
    QCOMPARE(form_->game().record(Mark::O).marks, recordO);
    QCOMPARE(form_->game().record(Mark::O).holder, holderO);
    QCOMPARE(form_->game().record(Mark::X).marks, recordX);
    QCOMPARE(form_->game().record(Mark::X).holder, holderX);
}

void TestGame::drawOnTheHundredthMark()
{
    testing::ModalRecorder boxes;
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    const QList<int> clicks = testing::fillClicks(testing::kDrawnBoard);
    play(clicks.mid(0, 99));
    QVERIFY(boxes.seen().isEmpty());
    testing::clickCell(*form_, clicks.last());
    QCOMPARE(boxes.texts(), QStringList{u"Remíza"_s});
    QCOMPARE(boxes.seen().front().caption, u"test_game"_s);
    QCOMPARE(testing::boardPicture(*form_), testing::kDrawnBoard);
    QVERIFY(testing::allCellsEnabled(*form_, false));
    QVERIFY(form_->game().phase() != Phase::Won);
    QCOMPARE(form_->game().record(Mark::O).marks, 0);
    QCOMPARE(form_->game().record(Mark::X).marks, 0);
    QCOMPARE(form_->game().marksPlaced(Mark::O), 50);
    QCOMPARE(form_->game().marksPlaced(Mark::X), 50);
    QCOMPARE(label(*form_, "markCounterX")->caption(), u"50"_s);
}

void TestGame::winOnTheHundredthMarkIsNoDraw()
{
    testing::ModalRecorder boxes;
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    play(testing::fillClicks(kLastMarkWinsBoard, 73));
    QCOMPARE(testing::boardPicture(*form_), kLastMarkWinsBoard);
    QCOMPARE(boxes.texts(), QStringList{u"Výtězem je: Eva"_s});
    QCOMPARE(form_->game().phase(), Phase::Won);
    QCOMPARE(form_->game().record(Mark::X).marks, 50);
    QVERIFY(testing::allCellsEnabled(*form_, false));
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
    testing::clickCell(*form_, 5);
    QCOMPARE(form_->cell(5)->caption(), u"O"_s);
    QCOMPARE(label(*form_, "markCounterO")->caption(), u"1"_s);
    QCOMPARE(label(*form_, "markCounterX")->caption(), u"0"_s);
    QCOMPARE(boxes.seen().size(), 1);
}

void TestGame::recordsSurviveManyGames()
{
    testing::ModalRecorder boxes;
    QRandomGenerator random(1404);
    int bestO = 0;
    int bestX = 0;
    QString holderO;
    QString holderX;
    for (int game = 0; game < 30; ++game) {
        const QString nameO = u"O%1"_s.arg(game);
        const QString nameX = u"X%1"_s.arg(game);
        newGame(nameO, nameX);
        // Random moves until somebody wins or the Board fills.
        QList<int> empty;
        for (int n = 1; n <= 100; ++n)
            empty.append(n);
        const qsizetype boxesBefore = boxes.seen().size();
        while (!empty.isEmpty() && boxes.seen().size() == boxesBefore)
            testing::clickCell(*form_, empty.takeAt(random.bounded(empty.size())));
        const QString text = boxes.seen().last().text;
        if (text == u"Výtězem je: "_s + nameO && (bestO == 0 || form_->game().marksPlaced(Mark::O) < bestO)) {
            bestO = form_->game().marksPlaced(Mark::O);
            holderO = nameO;
        } else if (text == u"Výtězem je: "_s + nameX && (bestX == 0 || form_->game().marksPlaced(Mark::X) < bestX)) {
            bestX = form_->game().marksPlaced(Mark::X);
            holderX = nameX;
        }
        QCOMPARE(form_->game().record(Mark::O).marks, bestO);
        QCOMPARE(form_->game().record(Mark::O).holder, holderO);
        QCOMPARE(form_->game().record(Mark::X).marks, bestX);
        QCOMPARE(form_->game().record(Mark::X).holder, holderX);
    }
    QVERIFY(bestO > 0 && bestX > 0);
}

namespace {

// The moves of a game in turn from O, each by whoever is to move.
game::Game gamePlayed(std::optional<Mark> computer, bool namesConfirmed, const QList<int> &cells)
{
    game::Game game;
    game.newGame(computer);
    if (namesConfirmed)
        game.confirmNames(u"Eva"_s, u"Počítač"_s);
    for (int cell : cells)
        game.place(cell, game.computerToMove() ? game::Player::Computer : game::Player::Person);
    return game;
}

QString pictureOf(const game::Game &game)
{
    QString picture;
    for (int cell = 1; cell <= board::kCells; ++cell)
        picture += game.at(cell) ? (game.at(cell) == Mark::O ? u'O' : u'X') : u'.';
    return picture;
}

} // namespace

void TestGame::takeBackInTheModel_data()
{
    QTest::addColumn<std::optional<Mark>>("computer");
    QTest::addColumn<bool>("namesConfirmed");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QList<int>>("cleared");

    const std::optional<Mark> computerX = Mark::X;
    const std::optional<Mark> computerO = Mark::O;
    QTest::newRow("player's turn: the answer and the mark before it")
        << computerX << true << QList<int>{45, 46, 55, 56} << QList<int>{56, 55};
    QTest::newRow("computer to move: the player's mark alone")
        << computerX << true << QList<int>{45, 46, 55} << QList<int>{55};
    QTest::newRow("the player's first mark") << computerX << true << QList<int>{45} << QList<int>{45};
    QTest::newRow("after the computer's opening, back to it")
        << computerO << true << QList<int>{45, 46, 47} << QList<int>{47, 46};
    QTest::newRow("only the computer's opening mark") << computerO << true << QList<int>{45} << QList<int>{};
    QTest::newRow("no mark yet") << computerX << true << QList<int>{} << QList<int>{};
    QTest::newRow("won by the player") << computerX << true << QList<int>{1, 11, 2, 12, 3, 13, 4, 14, 5}
                                       << QList<int>{};
    QTest::newRow("won by the computer") << computerO << true << QList<int>{1, 11, 2, 12, 3, 13, 4, 14, 5}
                                         << QList<int>{};
    QTest::newRow("names entry") << computerX << false << QList<int>{} << QList<int>{};
    QTest::newRow("two players") << std::optional<Mark>() << true << QList<int>{45, 46, 55, 56} << QList<int>{};
}

void TestGame::takeBackInTheModel()
{
    QFETCH(std::optional<Mark>, computer);
    QFETCH(bool, namesConfirmed);
    QFETCH(QList<int>, moves);
    QFETCH(QList<int>, cleared);
    game::Game game = gamePlayed(computer, namesConfirmed, moves);
    const game::Game before = game;
    QCOMPARE(game.canTakeBack(), !cleared.isEmpty());

    const std::vector<int> taken = game.takeBack();
    QCOMPARE(QList<int>(taken.begin(), taken.end()), cleared);
    if (cleared.isEmpty()) {
        QCOMPARE(pictureOf(game), pictureOf(before));
        QCOMPARE(game.toMove(), before.toMove());
        QCOMPARE(game.phase(), before.phase());
        QCOMPARE(game.record(Mark::O).marks, before.record(Mark::O).marks);
        QCOMPARE(game.record(Mark::X).marks, before.record(Mark::X).marks);
        return;
    }
    // Exactly the game as it stood before the player's mark that went.
    const game::Game expected = gamePlayed(computer, namesConfirmed, moves.first(moves.size() - cleared.size()));
    QCOMPARE(pictureOf(game), pictureOf(expected));
    QCOMPARE(game.toMove(), opponentOf(*computer));
    QVERIFY(!game.computerToMove());
    QCOMPARE(game.marksPlaced(Mark::O), expected.marksPlaced(Mark::O));
    QCOMPARE(game.marksPlaced(Mark::X), expected.marksPlaced(Mark::X));
    QCOMPARE(game.lastMove(), expected.lastMove());
    QCOMPARE(game.phase(), Phase::Playing);
    QCOMPARE(game.gameNumber(), before.gameNumber());
}

void TestGame::takeBackToTheStartThenPlayOn()
{
    // The player as O loses a game of careless marks, taking back before the end each time.
    game::Game game = gamePlayed(Mark::X, true, {1, 11, 2, 12, 3, 13, 4, 14});
    QCOMPARE(game.takeBack(), (std::vector<int>{14, 4}));
    QCOMPARE(game.takeBack(), (std::vector<int>{13, 3}));
    QCOMPARE(game.takeBack(), (std::vector<int>{12, 2}));
    QCOMPARE(game.takeBack(), (std::vector<int>{11, 1}));
    QVERIFY(!game.canTakeBack());
    QCOMPARE(game.takeBack(), std::vector<int>{});
    QCOMPARE(pictureOf(game), QString(100, u'.'));
    QCOMPARE(game.lastMove(), std::nullopt);

    // Play goes on as in a fresh game, and a win counts the marks on the Board.
    for (int cell : {21, 31, 22, 32, 23, 33, 24, 34})
        game.place(cell, game.computerToMove() ? game::Player::Computer : game::Player::Person);
    QCOMPARE(game.place(25).outcome, game::Move::Outcome::Won);
    QCOMPARE(game.record(Mark::O).marks, 5);
    QCOMPARE(game.record(Mark::O).holder, u"Eva"_s);
    QVERIFY(!game.canTakeBack());
}

QTEST_MAIN(TestGame)
#include "test_game.moc"
