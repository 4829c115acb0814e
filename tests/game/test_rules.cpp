// test_rules.cpp: the rules of the game on the game alone: turns, taken cells, lines, draws, records, names.
// SPDX-License-Identifier: MIT
#include "boards.h"
#include "game/game.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using game::ChildOfFortune;
using game::Game;
using game::Mark;
using game::Move;
using game::Phase;
using game::Title;
using Outcome = game::Move::Outcome;

// Drives a Game through its public calls and checks what it reports after each step. A game runs
// in a fixed order: newGame optionally sets the computer's mark, confirmNames opens play, place
// adds one mark per turn and takeBack undoes moves against the computer. Slots ending in _data
// fill a table of rows, and the slot of the same name runs once per row, fetching the columns by
// name. The test class has no fields, so the tests share nothing but the constants and helper
// functions here and in boards.h. The metatype declarations let these types travel through the
// table columns.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Title)
Q_DECLARE_METATYPE(ChildOfFortune)
Q_DECLARE_METATYPE(testing::Wins)

namespace {

// Answers a game already in play between two people. Without confirmed names the game stays in
// names entry and ignores moves, so a test that places marks starts here or confirms names itself.
Game started(const QString &nameO = u"Adam"_s, const QString &nameX = u"Eva"_s)
{
    Game game;
    game.confirmNames(nameO, nameX);
    return game;
}

// Plays the moves and answers the outcome of the last one.
Outcome play(Game &game, const QList<int> &moves)
{
    // An empty list answers Ignored. An ignored move in the middle of a list goes unnoticed here,
    // so a test that cares about each step calls place itself.
    Outcome last = Outcome::Ignored;
    for (int cell : moves)
        last = game.place(cell).outcome;
    return last;
}

// O's five on row 1 with X on row 2 in between: O wins with its fifth mark.
const QList<int> kOWinsWithFive{1, 11, 2, 12, 3, 13, 4, 14, 5};

} // namespace

// QTest runs the private slots in the order they are declared and pairs a slot with its _data slot
// by name alone, so the two must be renamed together.
class TestRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aRunStartsWithNoRecords();
    void names_data();
    void names();
    void turnsAlternateFromO();
    void takenCellIsIgnored();
    void nothingIsPlacedOutsidePlay_data();
    void nothingIsPlacedOutsidePlay();
    void lines_data();
    void lines();
    void winLocksTheBoard();
    void drawOnAFullBoard();
    void winOnTheHundredthMarkIsNoDraw();
    void recordRule_data();
    void recordRule();
    void newGameKeepsNamesAndRecords();
    void eachMarkIsPlacedByItsPlayer_data();
    void eachMarkIsPlacedByItsPlayer();
    void opponentHoldsUntilChanged();
    void titles_data();
    void titles();
    void jokeNames_data();
    void jokeNames();
    void randomGamesKeepTheirCountsAndRecords();

    // Taking moves back against the computer.
    void takeBackInTheModel_data();
    void takeBackInTheModel();
    void takeBackToTheStartThenPlayOn();
};

void TestRules::aRunStartsWithNoRecords()
{
    // Being const, the game can only be asked, not played, which also holds the queries below to
    // being const.
    const Game game;
    QCOMPARE(game.phase(), Phase::NamesEntry);
    QCOMPARE(game.toMove(), Mark::O);
    for (Mark mark : {Mark::O, Mark::X}) {
        QCOMPARE(game.record(mark).marks, 0);
        QCOMPARE(game.marksPlaced(mark), 0);
        QVERIFY(game.name(mark).isEmpty());
    }
    // A null and an empty QString compare equal, so this asks for no holder without saying which
    // of the two it is.
    QCOMPARE(game.record(Mark::O).holder, QString());
    QCOMPARE(game.record(Mark::X).holder, QString());
    // Cells are numbered from 1, row by row with ten to a row, so 1 to 10 are row 1 and 91 to 100
    // are row 10.
    for (int cell = 1; cell <= board::kCells; ++cell)
        QVERIFY(!game.at(cell));
}

void TestRules::names_data()
{
    QTest::addColumn<QString>("nameO");
    QTest::addColumn<QString>("nameX");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("two names") << u"Adam"_s << u"Eva"_s << true;
    QTest::newRow("O empty") << QString() << u"Eva"_s << false;
    QTest::newRow("X empty") << u"Adam"_s << QString() << false;
    QTest::newRow("both empty") << QString() << QString() << false;
    // A name counts as missing when it is empty; blanks are not trimmed away first.
    QTest::newRow("blanks are a name") << u" "_s << u"   "_s << true;
    QTest::newRow("the same name twice") << u"Orv"_s << u"Orv"_s << true;
}

void TestRules::names()
{
    QFETCH(QString, nameO);
    QFETCH(QString, nameX);
    QFETCH(bool, accepted);
    Game game;
    QCOMPARE(game.confirmNames(nameO, nameX),
             accepted ? game::NamesVerdict::Accepted : game::NamesVerdict::NameMissing);
    QCOMPARE(game.phase(), accepted ? Phase::Playing : Phase::NamesEntry);
    // A refusal stores neither name: with O empty and X given as Eva, X's name stays empty too.
    QCOMPARE(game.name(Mark::O), accepted ? nameO : QString());
    QCOMPARE(game.name(Mark::X), accepted ? nameX : QString());
    QCOMPARE(game.toMove(), Mark::O);
    // Once play has begun, names are not asked again until a new game.
    if (accepted)
        QCOMPARE(game.confirmNames(u"Jiný"_s, u"Další"_s), game::NamesVerdict::NotAsked);
    // The late call above must leave the first name in place, not merely answer NotAsked.
    QCOMPARE(game.name(Mark::O), accepted ? nameO : QString());
}

// Five moves from O give O cells 55, 1 and 45 and X cells 56 and 100, hence 3 marks to 2 with X to
// move. Cells 1 and 100 are also the two ends of the numbering.
void TestRules::turnsAlternateFromO()
{
    Game game = started();
    const QList<int> moves{55, 56, 1, 100, 45};
    Mark expected = Mark::O;
    for (int cell : moves) {
        QCOMPARE(game.toMove(), expected);
        const Move move = game.place(cell);
        QCOMPARE(move.outcome, Outcome::Placed);
        // The mover is checked against the turn read before the move, because place has passed the
        // turn on by the time it returns.
        QCOMPARE(move.mover, expected);
        QCOMPARE(game.at(cell), std::optional<Mark>(expected));
        expected = game::opponentOf(expected);
    }
    QCOMPARE(game.marksPlaced(Mark::O), 3);
    QCOMPARE(game.marksPlaced(Mark::X), 2);
    QCOMPARE(game.toMove(), Mark::X);
}

void TestRules::takenCellIsIgnored()
{
    Game game = started();
    play(game, {1, 2});
    // It is O's turn both times, so O tries its own cell and then X's. An ignored move costs no
    // turn, which is why O is still to move after each.
    for (int cell : {1, 2}) {
        QCOMPARE(game.place(cell).outcome, Outcome::Ignored);
        QCOMPARE(game.toMove(), Mark::O);
        QCOMPARE(game.marksPlaced(Mark::O), 1);
        QCOMPARE(game.marksPlaced(Mark::X), 1);
    }
    QCOMPARE(game.at(1), std::optional<Mark>(Mark::O));
    QCOMPARE(game.at(2), std::optional<Mark>(Mark::X));
}

void TestRules::nothingIsPlacedOutsidePlay_data()
{
    QTest::addColumn<QList<int>>("before"); // empty: names not confirmed yet
    QTest::addColumn<int>("cell");
    // Cell 50 is free here and after the win below, so it is the phase that must refuse the mark,
    // not a taken cell.
    QTest::newRow("names entry") << QList<int>{} << 50;
    QTest::newRow("after a win") << kOWinsWithFive << 50;
    QTest::newRow("after a draw") << testing::fillClicks(testing::kDrawnBoard) << 1;
    // 0 and 101 are the nearest numbers outside the Board's 1 to 100. One move is played first so
    // that the game is in play and only the cell is wrong.
    QTest::newRow("cell 0") << QList<int>{1} << 0;
    QTest::newRow("cell 101") << QList<int>{1} << 101;
}

void TestRules::nothingIsPlacedOutsidePlay()
{
    QFETCH(QList<int>, before);
    QFETCH(int, cell);
    Game game;
    if (!before.isEmpty()) {
        game.confirmNames(u"Adam"_s, u"Eva"_s);
        play(game, before);
    }
    // The rows end in different phases, so the state is noted before the extra move and compared
    // with itself afterwards instead of with fixed values.
    const Phase phase = game.phase();
    const int marks = game.marksPlaced(Mark::O) + game.marksPlaced(Mark::X);
    const Mark toMove = game.toMove();
    QCOMPARE(game.place(cell).outcome, Outcome::Ignored);
    QCOMPARE(game.phase(), phase);
    QCOMPARE(game.marksPlaced(Mark::O) + game.marksPlaced(Mark::X), marks);
    QCOMPARE(game.toMove(), toMove);
}

// Moves alternate from O, so the odd places in each list are O's and the even ones X's.
// winnerMarks counts all the winner's marks, not just those in the line; it is 0 and not read
// where no one wins.
void TestRules::lines_data()
{
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<Outcome>("last");
    QTest::addColumn<int>("winnerMarks");
    using L = QList<int>;
    QTest::newRow("row") << kOWinsWithFive << Outcome::Won << 5;
    // A column steps by 10: O takes 3, 13, 23, 33 and 43 while X takes 4, 14, 24 and 34, one short
    // of a line.
    QTest::newRow("column") << L{3, 4, 13, 14, 23, 24, 33, 34, 43} << Outcome::Won << 5;
    // Down-right steps by 11: 1, 12, 23, 34, 45.
    QTest::newRow("diagonal down-right") << L{1, 2, 12, 3, 23, 4, 34, 5, 45} << Outcome::Won << 5;
    // Down-left steps by 9. X takes 5, 14, 23, 32 and 41 on the tenth move, while O's five marks
    // 1, 2, 3, 11 and 12 make no line.
    QTest::newRow("diagonal down-left, X") << L{1, 5, 2, 14, 3, 23, 11, 32, 12, 41} << Outcome::Won << 5;
    QTest::newRow("last row end") << L{96, 1, 97, 2, 98, 3, 99, 4, 100} << Outcome::Won << 5;
    // 9 10 | 11 12 13 wraps from row 1 into row 2: no line.
    QTest::newRow("no wrap over the edge") << L{9, 1, 10, 2, 11, 3, 12, 4, 13} << Outcome::Placed << 0;
    // 7, 18, 29 and 40 run down to the right edge. 51 is also 11 further on, but it lies in column
    // 1 of row 6, so the diagonal stops at four.
    QTest::newRow("no wrap on a diagonal") << L{7, 1, 18, 2, 29, 3, 40, 4, 51} << Outcome::Placed << 0;
    // O has 21 to 24 and X has 25: five taken cells in a row, but not of one mark.
    QTest::newRow("four and a foreign cell") << L{21, 25, 22, 1, 23, 2, 24, 3} << Outcome::Placed << 0;
    // 44 joins 41-43 and 45-46 into six: one win.
    QTest::newRow("six in a row") << L{41, 1, 42, 3, 43, 5, 45, 7, 46, 9, 44} << Outcome::Won << 6;
    // O's 55 completes row 6 and column 5 together.
    QTest::newRow("two lines at once")
        << L{51, 1, 52, 2, 53, 3, 54, 7, 15, 8, 25, 9, 35, 10, 45, 20, 55} << Outcome::Won << 9;
}

void TestRules::lines()
{
    QFETCH(QList<int>, moves);
    QFETCH(Outcome, last);
    QFETCH(int, winnerMarks);
    Game game = started();
    // All moves but the last must answer Placed, so a line found too early fails here, at the move
    // that caused it.
    for (qsizetype i = 0; i + 1 < moves.size(); ++i)
        QCOMPARE(game.place(moves.at(i)).outcome, Outcome::Placed);
    const Move move = game.place(moves.last());
    QCOMPARE(move.outcome, last);
    if (last == Outcome::Won) {
        QCOMPARE(game.phase(), Phase::Won);
        // This is the first win of a fresh game, so the record must equal the winner's own count.
        QCOMPARE(game.record(move.mover).marks, winnerMarks);
        QCOMPARE(game.marksPlaced(move.mover), winnerMarks);
    } else {
        QCOMPARE(game.phase(), Phase::Playing);
    }
}

void TestRules::winLocksTheBoard()
{
    Game game = started();
    QCOMPARE(play(game, kOWinsWithFive), Outcome::Won);
    QCOMPARE(game.winner(), std::optional<Mark>(Mark::O));
    // The turn passed with the winning mark, as the indicator shows it.
    QCOMPARE(game.toMove(), Mark::X);
    QCOMPARE(game.place(50).outcome, Outcome::Ignored);
    // O has won with cells 1 to 5, X holding 11 to 14. The refused mark must leave no trace,
    // either on the Board or in X's count of 4.
    QVERIFY(!game.at(50));
    QCOMPARE(game.marksPlaced(Mark::X), 4);
}

void TestRules::drawOnAFullBoard()
{
    Game game = started();
    const QList<int> moves = testing::fillClicks(testing::kDrawnBoard);
    // With 99 marks down the game must still be going; the hundredth, X's since O began, turns it
    // into a draw. Hence 50 marks each.
    QCOMPARE(play(game, moves.first(99)), Outcome::Placed);
    QCOMPARE(game.phase(), Phase::Playing);
    QCOMPARE(game.place(moves.last()).outcome, Outcome::Drawn);
    QCOMPARE(game.phase(), Phase::Drawn);
    QCOMPARE(game.marksPlaced(Mark::O), 50);
    QCOMPARE(game.marksPlaced(Mark::X), 50);
    QCOMPARE(game.record(Mark::O).marks, 0);
    QCOMPARE(game.record(Mark::X).marks, 0);
    QVERIFY(!game.winner());
}

// The last free cell both fills the Board and completes X's line, so the win has to be decided
// before the draw. The hundredth mark is X's fiftieth, which gives the record of 50.
void TestRules::winOnTheHundredthMarkIsNoDraw()
{
    Game game = started();
    QCOMPARE(play(game, testing::fillClicks(testing::kLastMarkWinsBoard, 73)), Outcome::Won);
    QCOMPARE(game.phase(), Phase::Won);
    QCOMPARE(game.record(Mark::X).marks, 50);
    QCOMPARE(game.record(Mark::X).holder, u"Eva"_s);
}

// Each row is a run of wins in order, as mark, winner's name and winner's marks, followed by the
// records expected at the end. 0 with an empty name means that mark has no record yet.
void TestRules::recordRule_data()
{
    QTest::addColumn<testing::Wins>("wins");
    QTest::addColumn<int>("recordO");
    QTest::addColumn<QString>("holderO");
    QTest::addColumn<int>("recordX");
    QTest::addColumn<QString>("holderX");
    QTest::newRow("first win sets it") << testing::Wins{{Mark::O, u"Adam"_s, 7}} << 7 << u"Adam"_s << 0 << QString();
    QTest::newRow("X's first win leaves O's empty") << testing::Wins{{Mark::X, u"Eva"_s, 5}} << 0 << QString() << 5
                                                    << u"Eva"_s;
    QTest::newRow("fewer replaces") << testing::Wins{{Mark::O, u"Adam"_s, 7}, {Mark::O, u"Bára"_s, 6}} << 6
                                    << u"Bára"_s << 0 << QString();
    QTest::newRow("equal keeps the first holder") << testing::Wins{{Mark::O, u"Adam"_s, 7}, {Mark::O, u"Bára"_s, 7}}
                                                  << 7 << u"Adam"_s << 0 << QString();
    QTest::newRow("more keeps it") << testing::Wins{{Mark::O, u"Adam"_s, 5}, {Mark::O, u"Bára"_s, 8}} << 5
                                   << u"Adam"_s << 0 << QString();
    QTest::newRow("same name improves") << testing::Wins{{Mark::O, u"Adam"_s, 7}, {Mark::O, u"Adam"_s, 6}} << 6
                                        << u"Adam"_s << 0 << QString();
    QTest::newRow("X never touches O") << testing::Wins{{Mark::O, u"Adam"_s, 6}, {Mark::X, u"Eva"_s, 5}} << 6
                                       << u"Adam"_s << 5 << u"Eva"_s;
    QTest::newRow("X keeps its best beside O's")
        << testing::Wins{{Mark::O, u"Adam"_s, 8}, {Mark::X, u"Cyril"_s, 5}, {Mark::X, u"Dana"_s, 6}} << 8
        << u"Adam"_s << 5 << u"Cyril"_s;
}

// Builds a real game for each win, with exactly the wanted number of marks. One Game serves the
// whole row, because the records must carry over from one newGame to the next.
void TestRules::recordRule()
{
    QFETCH(testing::Wins, wins);
    QFETCH(int, recordO);
    QFETCH(QString, holderO);
    QFETCH(int, recordX);
    QFETCH(QString, holderX);
    Game game;
    for (const testing::Win &win : wins) {
        const bool oWins = win.mark == Mark::O;
        // Five marks make the line and the rest are padding. The padding below steps by two within
        // one row, so a win here may need from 5 to 10 marks; a larger number would run past the
        // row's end.
        const int extra = win.marks - 5;
        game.newGame();
        // The loser gets a name that no row expects as a holder, so a record credited to the wrong
        // side shows.
        game.confirmNames(oWins ? win.name : u"Hráč"_s, oWins ? u"Hráč"_s : win.name);
        QList<int> moves;
        // Extra pairs of scattered marks first (X in row 10, O in row 8), then the five.
        if (!oWins)
            moves << 71;
        // The winner's padding comes first in each pair. For O winning with 7 marks, extra is 2
        // and the pairs are 81, 91 and 83, 93; the gaps between them keep the padding from forming
        // lines.
        for (int i = 0; i < extra; ++i)
            moves << 81 + 2 * i << 91 + 2 * i;
        // For O's win with 7 the list goes on 1, 11, 2, 12, 3, 13, 4, 14, 5, which makes 2 + 5
        // marks for O. For X's win the five are 11 to 15, and O answers on 21, 23, 25 and 27,
        // which never join.
        for (int k = 0; k < 5; ++k) {
            moves << (oWins ? 1 + k : 11 + k);
            // O's fifth mark ends the game, so X gets no answer to it.
            if (oWins ? k < 4 : true)
                moves << (oWins ? 11 + k : 21 + 2 * k);
        }
        // The loop also adds O's answer to X's fifth mark. It would come after the win and answer
        // Ignored, so it is dropped to leave the winning mark last.
        if (!oWins)
            moves.removeLast();
        QCOMPARE(play(game, moves), Outcome::Won);
        QCOMPARE(game.marksPlaced(win.mark), win.marks);
    }
    QCOMPARE(game.record(Mark::O).marks, recordO);
    QCOMPARE(game.record(Mark::O).holder, holderO);
    QCOMPARE(game.record(Mark::X).marks, recordX);
    QCOMPARE(game.record(Mark::X).holder, holderX);
}

void TestRules::newGameKeepsNamesAndRecords()
{
    // Orv as the winner gives a childOfFortune other than the one reported without a winner, so
    // the reset by newGame can be seen below.
    Game game = started(u"Orv"_s, u"Eva"_s);
    QCOMPARE(game.gameNumber(), 1);
    play(game, kOWinsWithFive);
    QCOMPARE(game.gameNumber(), 1);
    QCOMPARE(game.childOfFortune(), ChildOfFortune::Orv);
    game.newGame();
    // Only a new game counts: moves, a win and the names before it do not.
    QCOMPARE(game.gameNumber(), 2);
    QCOMPARE(game.phase(), Phase::NamesEntry);
    QCOMPARE(game.toMove(), Mark::O);
    QCOMPARE(game.marksPlaced(Mark::O), 0);
    QCOMPARE(game.marksPlaced(Mark::X), 0);
    for (int cell = 1; cell <= board::kCells; ++cell)
        QVERIFY(!game.at(cell));
    QCOMPARE(game.record(Mark::O).marks, 5);
    QCOMPARE(game.record(Mark::O).holder, u"Orv"_s);
    // The old name is still there to be read, yet the phase is names entry again and confirmNames
    // must be called before play.
    QCOMPARE(game.name(Mark::O), u"Orv"_s);
    QVERIFY(!game.winnerWindowOpens());
    QCOMPARE(game.childOfFortune(), ChildOfFortune::ZeVRIKek);
    // A new game in the middle of one leaves nothing of it either.
    game.confirmNames(u"Adam"_s, u"Eva"_s);
    play(game, {1, 2, 3});
    game.newGame();
    QCOMPARE(game.gameNumber(), 3);
    QCOMPARE(game.confirmNames(u"Adam"_s, u"Eva"_s), game::NamesVerdict::Accepted);
    // Cell 1 was taken in the game just left, so Placed shows that the Board was cleared.
    QCOMPARE(game.place(1).outcome, Outcome::Placed);
    QCOMPARE(game.marksPlaced(Mark::O), 1);
}

// The strings are read side by side, one character per attempt. With the computer as X, CPPCPC
// gives -+-+++: the computer may not open, the person places O, may not place X as well, and from
// there the two alternate.
void TestRules::eachMarkIsPlacedByItsPlayer_data()
{
    QTest::addColumn<std::optional<Mark>>("computer");
    QTest::addColumn<QString>("movers"); // P a person, C the computer, per attempt
    QTest::addColumn<QString>("placed"); // + placed, - ignored

    QTest::newRow("two people") << std::optional<Mark>() << u"PPPC"_s << u"+++-"_s;
    QTest::newRow("computer as O") << std::optional(Mark::O) << u"PCPCC"_s << u"-+++-"_s;
    QTest::newRow("computer as X") << std::optional(Mark::X) << u"CPPCPC"_s << u"-+-+++"_s;
}

void TestRules::eachMarkIsPlacedByItsPlayer()
{
    QFETCH(std::optional<Mark>, computer);
    QFETCH(QString, movers);
    QFETCH(QString, placed);
    Game game;
    game.newGame(computer);
    QCOMPARE(game.computerMark(), computer);
    QVERIFY(!game.computerToMove()); // nobody moves before the names are in
    game.confirmNames(u"Eva"_s, u"Adam"_s);
    QString outcomes;
    for (int i = 0; i < movers.size(); ++i) {
        const bool computerTurn = game.computerToMove();
        // An empty optional equals no mark, so with two people this expects false on each turn.
        QCOMPARE(computerTurn, computer == game.toMove());
        const auto by = movers.at(i) == u'C' ? game::Player::Computer : game::Player::Person;
        // A new cell for each attempt, from 41 on, so that an ignored one is due to who tried and
        // not to a taken cell.
        const Move move = game.place(41 + i, by);
        outcomes += move.outcome == Outcome::Ignored ? u'-' : u'+';
    }
    QCOMPARE(outcomes, placed);
    QCOMPARE(game.marksPlaced(Mark::O) + game.marksPlaced(Mark::X), int(placed.count(u'+')));
}

// newGame without an argument keeps the opponent as it was, whereas an explicit nullopt switches
// back to two people. The two calls must not be taken for the same.
void TestRules::opponentHoldsUntilChanged()
{
    Game game;
    QCOMPARE(game.computerMark(), std::nullopt);
    game.newGame(Mark::X);
    game.newGame();
    QCOMPARE(game.computerMark(), std::optional(Mark::X));
    game.newGame(std::nullopt);
    game.newGame();
    QCOMPARE(game.computerMark(), std::nullopt);
    // The game over, the computer's turn is over too.
    game.newGame(Mark::O);
    game.confirmNames(u"Počítač"_s, u"Eva"_s);
    QVERIFY(game.computerToMove());
    // The mover is asked for anew before each mark, since place ignores a mark from the wrong
    // player.
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14})
        game.place(cell, game.computerToMove() ? game::Player::Computer : game::Player::Person);
    QCOMPARE(game.place(5, game::Player::Computer).outcome, Outcome::Won);
    QVERIFY(!game.computerToMove());
    QCOMPARE(game.record(Mark::O).holder, u"Počítač"_s);
}

void TestRules::titles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Title>("title");
    QTest::newRow("plain") << u"Adam"_s << Title::None;
    QTest::newRow("ZeVRIKek") << u"ZeVRIKek"_s << Title::Super;
    QTest::newRow("Orv") << u"Orv"_s << Title::Super;
    // The row is named after the name it tests, so a failure tells which of the four spellings
    // went wrong.
    for (const QString &brother : {u"bráška"_s, u"Bráška"_s, u"Bláska"_s, u"bláska"_s})
        QTest::addRow("%s", qPrintable(brother)) << brother << Title::Brother;
    QTest::newRow("case matters") << u"orv"_s << Title::None;
    QTest::newRow("no trimming") << u"Orv "_s << Title::None;
    QTest::newRow("no accent folding") << u"braska"_s << Title::None;
    QTest::newRow("bláška is not one of them") << u"bláška"_s << Title::None;
}

void TestRules::titles()
{
    QFETCH(QString, name);
    QFETCH(Title, title);
    QCOMPARE(game::titleOf(name), title);
}

// The window opens for two exact names. childOfFortune is Orv when the winner is Orv and ZeVRIKek
// otherwise, even where the window stays shut.
void TestRules::jokeNames_data()
{
    QTest::addColumn<QString>("winner");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<ChildOfFortune>("childOfFortune");
    const ChildOfFortune orv = ChildOfFortune::Orv;
    const ChildOfFortune zevrikek = ChildOfFortune::ZeVRIKek;
    QTest::newRow("Orv") << u"Orv"_s << true << orv;
    QTest::newRow("ZeVRIKek") << u"ZeVRIKek"_s << true << zevrikek;
    QTest::newRow("a plain name") << u"Adam"_s << false << zevrikek;
    QTest::newRow("orv") << u"orv"_s << false << zevrikek;
    QTest::newRow("Orv with a blank") << u"Orv "_s << false << zevrikek;
    QTest::newRow("ZEVRIKEK") << u"ZEVRIKEK"_s << false << zevrikek;
    QTest::newRow("bráška") << u"bráška"_s << false << zevrikek;
}

void TestRules::jokeNames()
{
    QFETCH(QString, winner);
    QFETCH(bool, opens);
    QFETCH(ChildOfFortune, childOfFortune);
    // Each name wins once as O and once as X, so an answer taken from a fixed side instead of from
    // the winner fails.
    for (Mark mark : {Mark::O, Mark::X}) {
        Game game = mark == Mark::O ? started(winner, u"Eva"_s) : started(u"Eva"_s, winner);
        // The name alone does not open the window; the game has to be won first.
        QVERIFY(!game.winnerWindowOpens());
        // X's five in row 2 after O's stray first mark; O's in row 1.
        QCOMPARE(play(game, mark == Mark::O ? kOWinsWithFive : QList<int>{91, 11, 1, 12, 2, 13, 3, 14, 92, 15}),
                 Outcome::Won);
        QCOMPARE(game.winner(), std::optional<Mark>(mark));
        QCOMPARE(game.name(mark), winner);
        QCOMPARE(game.winnerWindowOpens(), opens);
        QCOMPARE(game.childOfFortune(), childOfFortune);
    }
}

// Long random games: the counts, the turn and the Board always agree, a game ends
// exactly once, by the first five or by the hundredth mark, and each record is the
// fewest marks any winner of its mark needed, held by the first to need so few.
void TestRules::randomGamesKeepTheirCountsAndRecords()
{
    // A fixed seed gives the same games on each run, so a failure can be repeated.
    QRandomGenerator random(2024);
    Game game;
    int wins = 0;
    int draws = 0;
    // The test keeps its own records beside the game's, with index 0 for O and 1 for X. A best of
    // 0 means no win yet.
    std::array<int, 2> best{};
    std::array<QString, 2> holder;
    for (int round = 0; round < 2000; ++round) {
        game.newGame();
        // The round number makes each name unique, so a holder tells exactly which game set the
        // record.
        const QString nameO = u"O%1"_s.arg(round);
        const QString nameX = u"X%1"_s.arg(round);
        QCOMPARE(game.confirmNames(nameO, nameX), game::NamesVerdict::Accepted);
        int placed = 0;
        while (game.inPlay()) {
            // The upper bound of bounded is exclusive, hence the + 1 to reach cell 100. Taken
            // cells are drawn as well, and that is how ignored moves get tested.
            const int cell = static_cast<int>(random.bounded(1, board::kCells + 1));
            // Both this and the mover are read before place, which changes them.
            const bool free = !game.at(cell);
            const Mark mover = game.toMove();
            const Move move = game.place(cell);
            QCOMPARE(move.outcome == Outcome::Ignored, !free);
            if (!free)
                continue;
            ++placed;
            QCOMPARE(move.mover, mover);
            QCOMPARE(game.marksPlaced(Mark::O) + game.marksPlaced(Mark::X), placed);
            // O leads by one after an odd number of marks and is level after an even one: 7 marks
            // are 4 and 3.
            QCOMPARE(game.marksPlaced(Mark::O) - game.marksPlaced(Mark::X), placed % 2);
            QCOMPARE(game.toMove(), placed % 2 ? Mark::X : Mark::O);
            if (move.outcome == Outcome::Drawn)
                QCOMPARE(placed, board::kCells);
        }
        (game.phase() == Phase::Won ? wins : draws) += 1;
        if (const std::optional<Mark> winner = game.winner()) {
            const std::size_t side = *winner == Mark::O ? 0 : 1;
            // Strictly fewer, so an equal count leaves the earlier holder in place, as the game's
            // own record must.
            if (best[side] == 0 || game.marksPlaced(*winner) < best[side]) {
                best[side] = game.marksPlaced(*winner);
                holder[side] = game.name(*winner);
            }
        }
        QCOMPARE(game.record(Mark::O).marks, best[0]);
        QCOMPARE(game.record(Mark::O).holder, holder[0]);
        QCOMPARE(game.record(Mark::X).marks, best[1]);
        QCOMPARE(game.record(Mark::X).holder, holder[1]);
    }
    // Guards the test itself: with few wins, or none for one of the marks, the record checks above
    // would prove little.
    QVERIFY(wins > 1000);
    QCOMPARE(wins + draws, 2000);
    QVERIFY(best[0] > 0 && best[1] > 0);
}

namespace {

// The moves of a game in turn from O, each by whoever is to move.
game::Game gamePlayed(std::optional<Mark> computer, bool namesConfirmed, const QList<int> &cells)
{
    game::Game game;
    // An empty computer gives a game of two people, in which computerToMove stays false and each
    // mark below is a person's.
    game.newGame(computer);
    if (namesConfirmed)
        game.confirmNames(u"Eva"_s, u"Počítač"_s);
    for (int cell : cells)
        game.place(cell, game.computerToMove() ? game::Player::Computer : game::Player::Person);
    return game;
}

// One character per cell in cell order, so two Boards compare as strings and a failure prints both
// of them.
QString pictureOf(const game::Game &game)
{
    QString picture;
    for (int cell = 1; cell <= board::kCells; ++cell)
        picture += game.at(cell) ? (game.at(cell) == Mark::O ? u'O' : u'X') : u'.';
    return picture;
}

} // namespace

// cleared lists the cells in the order they are taken back, the newest first. An empty list means
// that taking back is refused and must change nothing.
void TestRules::takeBackInTheModel_data()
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
    // The computer's opening on 45 stays: taking back goes to the person's latest mark, 46, and
    // takes the answer 47 with it.
    QTest::newRow("after the computer's opening, back to it")
        << computerO << true << QList<int>{45, 46, 47} << QList<int>{47, 46};
    // There is no mark of the person's to go back to, so the computer's own opening cannot be
    // taken back.
    QTest::newRow("only the computer's opening mark") << computerO << true << QList<int>{45} << QList<int>{};
    QTest::newRow("no mark yet") << computerX << true << QList<int>{} << QList<int>{};
    QTest::newRow("won by the player") << computerX << true << QList<int>{1, 11, 2, 12, 3, 13, 4, 14, 5}
                                       << QList<int>{};
    QTest::newRow("won by the computer") << computerO << true << QList<int>{1, 11, 2, 12, 3, 13, 4, 14, 5}
                                         << QList<int>{};
    QTest::newRow("names entry") << computerX << false << QList<int>{} << QList<int>{};
    QTest::newRow("two players") << std::optional<Mark>() << true << QList<int>{45, 46, 55, 56} << QList<int>{};
}

void TestRules::takeBackInTheModel()
{
    QFETCH(std::optional<Mark>, computer);
    QFETCH(bool, namesConfirmed);
    QFETCH(QList<int>, moves);
    QFETCH(QList<int>, cleared);
    game::Game game = gamePlayed(computer, namesConfirmed, moves);
    // A copy from before the call, to compare with when nothing may change.
    const game::Game before = game;
    // canTakeBack and takeBack must agree: it is true exactly where the list of cells is not
    // empty.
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
    // A row that clears cells must name a computer, since the optional is dereferenced here; the
    // two-player row has returned above. After taking back it is the person's turn, whichever mark
    // that is.
    QCOMPARE(game.toMove(), game::opponentOf(*computer));
    QVERIFY(!game.computerToMove());
    QCOMPARE(game.marksPlaced(Mark::O), expected.marksPlaced(Mark::O));
    QCOMPARE(game.marksPlaced(Mark::X), expected.marksPlaced(Mark::X));
    QCOMPARE(game.lastMove(), expected.lastMove());
    QCOMPARE(game.phase(), Phase::Playing);
    QCOMPARE(game.gameNumber(), before.gameNumber());
}

// Undoes four pairs down to an empty Board, one call per pair, then checks that a further call
// answers an empty list.
void TestRules::takeBackToTheStartThenPlayOn()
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
    // O has placed nine marks in all, but the four taken back do not count towards the record.
    QCOMPARE(game.record(Mark::O).marks, 5);
    QCOMPARE(game.record(Mark::O).holder, u"Eva"_s);
    QVERIFY(!game.canTakeBack());
}


// Makes a main that runs the slots without creating an application object. The moc file below has
// to be included because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestRules)
#include "test_rules.moc"
