// test_engine.cpp: the engine's moves on a table of positions, its node-limited repeatability, stops and threads.
// SPDX-License-Identifier: MIT
#include "engine/engine.h"
#include "engine/evaluate.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/search.h"
#include "engine/threats.h"
#include "engine/tt.h"
#include "engine/zobrist.h"
#include "fourwin_positions.h"
#include "fourwins.h"

#include <QTest>

#include <chrono>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(engine::Strength)

namespace {

using fourwins::Rows;
using fourwins::kFourWins;
using fourwins::FourWin;

std::string boardOf(const Rows &rows)
{
    std::string board;
    for (const char *row : rows)
        board += row;
    return board;
}

engine::Request requestFor(const std::string &board, char toMove, engine::Strength strength, std::uint64_t nodes)
{
    engine::Request request;
    for (int cell = 0; cell < engine::kCellCount; ++cell)
        request.cells[cell] = board[cell] == 'O' ? engine::Mark::O : board[cell] == 'X' ? engine::Mark::X : engine::Mark::Empty;
    request.toMove = toMove == 'O' ? engine::Mark::O : engine::Mark::X;
    request.strength = strength;
    request.maxNodes = nodes;
    request.seed = 12345;
    return request;
}

int cellOf(int x, int y)
{
    return engine::cellIndex(x, y);
}

// After mover plays cell, whether the other side is left without any win by fours it
// could start at once (within depth of its own fours).
bool leavesNoFourWin(std::string board, char mover, int cell, int depth)
{
    board[cell] = mover;
    return !fourwins::winsByFours(board, mover == 'O' ? 'X' : 'O', depth);
}

// Whether mover's cell starts a win by fours of at most `fours` marks: a four now, and
// after the forced block, a win by the rest.
bool startsFourWin(std::string board, char mover, int cell, int fours)
{
    board[cell] = mover;
    const auto gaps = fourwins::fiveCells(board, mover);
    if (gaps.size() >= 2)
        return true;
    if (gaps.size() != 1)
        return false;
    board[gaps[0]] = mover == 'O' ? 'X' : 'O';
    return fourwins::winsByFours(board, mover, fours - 1);
}

const engine::Strength kStrengths[] = {engine::Strength::Beginner, engine::Strength::Advanced, engine::Strength::Master};

// A five for O at (1..4,1)+(5,1) or (0,1); X has a four of its own that waits.
const Rows kWinInOne = {
    "..........",
    ".OOOO.....",
    "..........",
    "XXXX......",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    ".........X",
};

// X has four in a column, closed at the top, so (6,5) is the one block; O has nothing of its own.
const Rows kBlockFour = {
    "......O...",
    "......X...",
    "......X...",
    "...O..X...",
    "...O..X...",
    "....O.....",
    "......O...",
    "..........",
    "..........",
    "..........",
};

// X threatens a double four at (4,3): XXX_?_XXX with the right end closed by O.
const Rows kStopDoubleFour = {
    "..........",
    "..........",
    "....O.....",
    "XXX...XXXO",
    ".....O....",
    "..........",
    ".O........",
    "..........",
    "......O...",
    "..........",
};

// Rows of OOXX pairs never make five; three cells are left open.
const Rows kNearlyFull = {
    "OOXXOOXXOO",
    "XXOOXXOOXX",
    "OOXXOOXXOO",
    "XXOOXXOOXX",
    "OOXX.OXXOO",
    "XXOOXX.OXX",
    "OOXXOOXXOO",
    "XXOOXXOOX.",
    "OOXXOOXXOO",
    "XXOOXXOOXX",
};

// O's four marks cross at (5,5): two open threes at once with nothing of X's near.
const Rows kDoubleThree = {
    "X.........",
    "..........",
    "..........",
    ".....O....",
    ".....O....",
    "...OO.....",
    "..........",
    "..........",
    "..........",
    "X........X",
};

// O's cross at (3,3) makes two threes, but X's four at (4,3) blocks the row and must be
// blocked in turn: the shortest win left is eleven plies long.
const Rows kThreesAgainstAFour = {
    "X.........",
    "...O......",
    "...O......",
    ".OO.......",
    "....X.....",
    "....X.....",
    "....X.....",
    "....O.....",
    "..........",
    ".........X",
};

// Sets up the marks as given, side to move last.
engine::Position positionOf(const std::string &board, char toMove)
{
    engine::Position position;
    for (int cell = 0; cell < engine::kCellCount; ++cell)
        if (board[cell] != '.') {
            position.setSideToMove(board[cell] == 'O' ? 0 : 1);
            position.play(cell);
        }
    position.setSideToMove(toMove == 'O' ? 0 : 1);
    return position;
}

// The main search alone, to a fixed depth and no clock: the root's solvers off where a
// row pins what the search itself must find.
engine::SearchProfile proofProfile(bool solvers, int depth)
{
    engine::SearchProfile profile = engine::profileOf(engine::Strength::Master);
    profile.maxDepth = depth;
    if (!solvers) {
        profile.rootFourBudget = 0;
        profile.rootThreatBudget = 0;
        profile.rootDefenceBudget = 0;
        profile.leafFourBudget = 0;
    }
    return profile;
}

QString describe(int score)
{
    if (score >= engine::kWinBound)
        return QStringLiteral("win in %1").arg(engine::kWin - score);
    if (score <= -engine::kWinBound)
        return QStringLiteral("loss in %1").arg(engine::kWin + score);
    return QStringLiteral("no win");
}

// A board of size x size cells with O's and X's marks at the "x,y" places listed.
std::string boardWith(int size, const char *os, const char *xs)
{
    std::string board(static_cast<std::size_t>(size * size), '.');
    for (auto [list, mark] : {std::pair{os, 'O'}, std::pair{xs, 'X'}}) {
        std::istringstream places(list);
        std::string place;
        while (places >> place) {
            const auto comma = place.find(',');
            board[static_cast<std::size_t>(std::stoi(place.substr(comma + 1)) * size + std::stoi(place.substr(0, comma)))] = mark;
        }
    }
    return board;
}

// A position of the game's boards moved onto a larger one, dx, dy across and down.
std::string movedOnto(const std::string &game, int size, int dx, int dy)
{
    std::string board(static_cast<std::size_t>(size * size), '.');
    for (int cell = 0; cell < engine::kCellCount; ++cell)
        if (game[cell] != '.')
            board[static_cast<std::size_t>((cell / 10 + dy) * size + cell % 10 + dx)] = game[cell];
    return board;
}

// The search on a grid and rule of its own, as the proofs table runs it on the game's.
template <int N, engine::Rule R>
engine::Answer searchOn(const std::string &board, char toMove, bool solvers, int depth, bool &leavesNoThreatWin)
{
    engine::PositionOf<N, R> position;
    for (int cell = 0; cell < N * N; ++cell)
        if (board[cell] != '.') {
            position.setSideToMove(board[cell] == 'O' ? 0 : 1);
            position.play(cell);
        }
    position.setSideToMove(toMove == 'O' ? 0 : 1);
    engine::SearchOf<N, R> search(1 << 20);
    engine::SearchLimits limits;
    limits.maxNodes = 5'000'000;
    const engine::Answer answer = search.run(position, proofProfile(solvers, depth), limits);
    leavesNoThreatWin = false;
    if (answer.cell >= 0 && answer.cell < N * N && position.isEmpty(answer.cell)) {
        position.play(answer.cell);
        engine::ThreatSolverOf<N, R> solver;
        int first = -1;
        leavesNoThreatWin = solver.findThreatWin(position, 14, 1'000'000, first) == 0;
    }
    return answer;
}

engine::Answer searchOn(int size, int rule, const std::string &board, char toMove, bool solvers, int depth, bool &leavesNoThreatWin)
{
    using engine::Rule;
    if (size == 15)
        return rule == 0 ? searchOn<15, Rule::FreeStyle>(board, toMove, solvers, depth, leavesNoThreatWin)
                         : searchOn<15, Rule::ExactlyFive>(board, toMove, solvers, depth, leavesNoThreatWin);
    if (size == 20)
        return rule == 0 ? searchOn<20, Rule::FreeStyle>(board, toMove, solvers, depth, leavesNoThreatWin)
                         : searchOn<20, Rule::ExactlyFive>(board, toMove, solvers, depth, leavesNoThreatWin);
    return {};
}

// What a search answered, as a failed check tells it: the cell as x,y and the score.
QString played(const engine::Answer &answer, int size)
{
    return QStringLiteral("played %1,%2, %3 (score %4)")
        .arg(answer.cell % size)
        .arg(answer.cell / size)
        .arg(describe(answer.score))
        .arg(answer.score);
}

} // namespace

class EngineTest : public QObject {
    Q_OBJECT

private slots:
    void rightMoves_data();
    void rightMoves();
    void stopsDoubleFour_data();
    void stopsDoubleFour();
    void findsFourWins_data();
    void findsFourWins();
    void noMoveWhenGameIsOver();
    void sameAnswerForSameNodesAndSeed();
    void variesWithSeed_data();
    void variesWithSeed();
    void stopAnswersQuicklyWithLegalMove();
    void twoEnginesInTwoThreads();
    void reusedEngineAnswersAsFresh_data();
    void reusedEngineAnswersAsFresh();
    void tableAgreesWithPlainSearch_data();
    void tableAgreesWithPlainSearch();
    void beginnerPicksFromOneDepth();
    void tableForgetsByGeneration();
    void tableWithoutEntries();
    void proofLengths_data();
    void proofLengths();
    void defenceMovesAreTheAnswers_data();
    void defenceMovesAreTheAnswers();
    void cutNodesStoreOnlyWhatTheyProved();
    void proofs_data();
    void proofs();
    void twoThreatsAgainstAFour_data();
    void twoThreatsAgainstAFour();
    void undoLeavesWhatAFreshSetUpHas();
    void lateSearchAnswersAtOnce_data();
    void lateSearchAnswersAtOnce();
    void tableWarmsBeforeTheSearchWithinItsLimits();
    void largeBoardFourWins_data();
    void largeBoardFourWins();
    void largeBoards_data();
    void largeBoards();
    void smallBoardsWallTheGrid();
    void stoppedSearchAnswersAtOnceOnEveryGrid_data();
    void stoppedSearchAnswersAtOnceOnEveryGrid();
};

void EngineTest::rightMoves_data()
{
    QTest::addColumn<engine::Strength>("strength");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QChar>("toMove");
    QTest::addColumn<QList<int>>("right");

    for (engine::Strength strength : kStrengths) {
        const QByteArray name = QByteArray(engine::strengthName(strength).data(), engine::strengthName(strength).size());
        QTest::addRow("%s: five before blocking", name.constData())
            << strength << QString::fromStdString(boardOf(kWinInOne)) << QChar('O') << QList<int>{cellOf(0, 1), cellOf(5, 1)};
        QTest::addRow("%s: X wins in one too", name.constData())
            << strength << QString::fromStdString(boardOf(kWinInOne)) << QChar('X') << QList<int>{cellOf(4, 3)};
        QTest::addRow("%s: block the four", name.constData())
            << strength << QString::fromStdString(boardOf(kBlockFour)) << QChar('O') << QList<int>{cellOf(6, 5)};
        QTest::addRow("%s: nearly full Board", name.constData())
            << strength << QString::fromStdString(boardOf(kNearlyFull)) << QChar('O')
            << QList<int>{cellOf(4, 4), cellOf(6, 5), cellOf(9, 7)};
    }
}

void EngineTest::rightMoves()
{
    QFETCH(engine::Strength, strength);
    QFETCH(QString, board);
    QFETCH(QChar, toMove);
    QFETCH(QList<int>, right);

    engine::Engine engine(1 << 20);
    const auto answer = engine.play(requestFor(board.toStdString(), char(toMove.unicode()), strength, 50'000));
    QVERIFY2(right.contains(answer.cell), qPrintable(QStringLiteral("played %1,%2").arg(answer.cell % 10).arg(answer.cell / 10)));
}

void EngineTest::stopsDoubleFour_data()
{
    QTest::addColumn<engine::Strength>("strength");
    for (engine::Strength strength : {engine::Strength::Advanced, engine::Strength::Master})
        QTest::newRow(engine::strengthName(strength).data()) << strength;
}

void EngineTest::stopsDoubleFour()
{
    QFETCH(engine::Strength, strength);
    const std::string board = boardOf(kStopDoubleFour);
    std::string threatened = board;
    QVERIFY2(fourwins::winsByFours(threatened, 'X', 1), "the fixture must threaten a win");
    engine::Engine engine(1 << 20);
    const auto answer = engine.play(requestFor(board, 'O', strength, 100'000));
    QVERIFY(answer.cell >= 0 && board[answer.cell] == '.');
    QVERIFY2(leavesNoFourWin(board, 'O', answer.cell, 4), qPrintable(QStringLiteral("played %1,%2").arg(answer.cell % 10).arg(answer.cell / 10)));
}

void EngineTest::findsFourWins_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("fours");
    for (const FourWin &win : kFourWins)
        QTest::addRow("%d fours", win.fours) << QString::fromStdString(boardOf(win.rows)) << win.fours;
}

void EngineTest::findsFourWins()
{
    QFETCH(QString, board);
    QFETCH(int, fours);
    std::string cells = board.toStdString();
    QVERIFY2(fourwins::winsByFours(cells, 'O', fours) && !fourwins::winsByFours(cells, 'O', fours - 1),
             "the fixture needs exactly this many fours");
    engine::Engine engine(1 << 20);
    const auto answer = engine.play(requestFor(cells, 'O', engine::Strength::Master, 20'000));
    QVERIFY(answer.score > 900'000);
    QVERIFY2(startsFourWin(cells, 'O', answer.cell, fours), qPrintable(QStringLiteral("played %1,%2").arg(answer.cell % 10).arg(answer.cell / 10)));
}

void EngineTest::noMoveWhenGameIsOver()
{
    engine::Engine engine(1 << 20);
    std::string won = boardOf(kWinInOne);
    won[cellOf(0, 1)] = 'O';
    QCOMPARE(engine.play(requestFor(won, 'X', engine::Strength::Master, 1000)).cell, -1);
    std::string full = boardOf(kNearlyFull);
    full[cellOf(4, 4)] = 'X';
    full[cellOf(6, 5)] = 'O';
    full[cellOf(9, 7)] = 'X';
    QCOMPARE(engine.play(requestFor(full, 'O', engine::Strength::Master, 1000)).cell, -1);
    engine::Request nobody = requestFor(boardOf(kBlockFour), 'O', engine::Strength::Master, 1000);
    nobody.toMove = engine::Mark::Empty;
    QCOMPARE(engine.play(nobody).cell, -1);
}

void EngineTest::sameAnswerForSameNodesAndSeed()
{
    const std::string board = boardOf(kFourWins[0].rows);
    for (engine::Strength strength : kStrengths) {
        engine::Engine first(1 << 20);
        engine::Engine second(1 << 20);
        const auto a = first.play(requestFor(board, 'X', strength, 30'000));
        const auto b = second.play(requestFor(board, 'X', strength, 30'000));
        QCOMPARE(a.cell, b.cell);
        QCOMPARE(a.score, b.score);
        QCOMPARE(a.nodes, b.nodes);
        QCOMPARE(a.depth, b.depth);
    }
}

void EngineTest::variesWithSeed_data()
{
    QTest::addColumn<engine::Strength>("strength");
    for (engine::Strength strength : {engine::Strength::Beginner, engine::Strength::Advanced})
        QTest::newRow(engine::strengthName(strength).data()) << strength;
}

void EngineTest::variesWithSeed()
{
    // On an open Board the lower strengths' choice is their own: over a few seeds it
    // differs, and each seed gives its move again.
    QFETCH(engine::Strength, strength);
    const std::string board = boardOf({"..........", "..........", "..........", "....O.....", "....X.....",
                                       "..........", "..........", "..........", "..........", ".........."});
    std::set<int> chosen;
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        auto request = requestFor(board, 'O', strength, 50'000);
        request.seed = seed;
        engine::Engine engine(1 << 20);
        const auto answer = engine.play(request);
        QVERIFY(answer.cell >= 0 && board[answer.cell] == '.');
        QCOMPARE(engine.play(request).cell, answer.cell);
        chosen.insert(answer.cell);
    }
    QVERIFY2(chosen.size() >= 3, qPrintable(QStringLiteral("only %1 different moves").arg(chosen.size())));
}

void EngineTest::stopAnswersQuicklyWithLegalMove()
{
    // Two marks: nothing forced, so nothing ends the search but the stop.
    const std::string board = boardOf({"..........", "..........", "..........", "..........", "....O.....",
                                       ".....X....", "..........", "..........", "..........", ".........."});
    engine::Engine engine;
    std::stop_source stop;
    auto request = requestFor(board, 'O', engine::Strength::Master, 0);
    auto pending = std::async(std::launch::async, [&] { return engine.play(request, stop.get_token()); });
    // Without the stop the search would run to its depth cap, far beyond this test's time.
    QCOMPARE(pending.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    stop.request_stop();
    QCOMPARE(pending.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const auto answer = pending.get();
    QVERIFY(answer.cell >= 0 && answer.cell < engine::kCellCount);
    QCOMPARE(board[answer.cell], '.');
}

void EngineTest::twoEnginesInTwoThreads()
{
    // The same searches, alone and then side by side, give the same answers.
    const std::string left = boardOf(kFourWins[1].rows);
    const std::string right = boardOf(kStopDoubleFour);
    auto search = [](const std::string &board) {
        engine::Engine engine(1 << 22);
        return engine.play(requestFor(board, 'X', engine::Strength::Master, 60'000));
    };
    const auto leftAlone = search(left);
    const auto rightAlone = search(right);
    engine::Answer leftTogether, rightTogether;
    {
        std::jthread a([&] { leftTogether = search(left); });
        std::jthread b([&] { rightTogether = search(right); });
    }
    QCOMPARE(leftTogether.cell, leftAlone.cell);
    QCOMPARE(leftTogether.nodes, leftAlone.nodes);
    QCOMPARE(rightTogether.cell, rightAlone.cell);
    QCOMPARE(rightTogether.nodes, rightAlone.nodes);
}

void EngineTest::reusedEngineAnswersAsFresh_data()
{
    QTest::addColumn<engine::Strength>("strength");
    QTest::addColumn<QString>("board");
    const QString open = QString::fromStdString(boardOf({"..........", "..........", "..........", "....O.....", "....XO....",
                                                         "...X......", "..........", "..........", "..........", ".........."}));
    for (engine::Strength strength : kStrengths)
        QTest::newRow(engine::strengthName(strength).data()) << strength << open;
    QTest::newRow("Mistr, a forcing win") << engine::Strength::Master << QString::fromStdString(boardOf(kFourWins[1].rows));
}

void EngineTest::reusedEngineAnswersAsFresh()
{
    // The window keeps one engine for the run: what it searched before must not show.
    QFETCH(engine::Strength, strength);
    QFETCH(QString, board);
    const auto request = requestFor(board.toStdString(), 'O', strength, 20'000);
    engine::Engine fresh(1 << 20);
    const auto expected = fresh.play(request);

    engine::Engine reused(1 << 20);
    reused.play(requestFor(boardOf(kStopDoubleFour), 'O', engine::Strength::Master, 40'000));
    reused.play(requestFor(boardOf(kFourWins[0].rows), 'O', engine::Strength::Master, 40'000));
    reused.play(request);
    const auto again = reused.play(request);
    QCOMPARE(again.cell, expected.cell);
    QCOMPARE(again.score, expected.score);
    QCOMPARE(again.depth, expected.depth);
    QCOMPARE(again.nodes, expected.nodes);
}

void EngineTest::tableAgreesWithPlainSearch_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("depth");
    const std::string positions[] = {
        boardOf({"..........", "..........", "..........", "....O.....", "....XO....", "...X......", "..........",
                 "..........", "..........", ".........."}),
        boardOf({"..........", "..........", "...X......", "...OO.....", "...XOX....", "....X.O...", "..........",
                 "..........", "..........", ".........."}),
        boardOf(kStopDoubleFour),
    };
    int index = 0;
    for (const std::string &position : positions) {
        ++index;
        for (int depth : {2, 3, 4})
            QTest::addRow("position %d, depth %d", index, depth) << QString::fromStdString(position) << depth;
    }
}

void EngineTest::tableAgreesWithPlainSearch()
{
    // The table may only save work: the score at a fixed depth is the one a search
    // without it finds.
    QFETCH(QString, board);
    QFETCH(int, depth);
    auto request = requestFor(board.toStdString(), 'O', engine::Strength::Master, 0);
    request.maxDepth = depth;
    engine::Engine plain(0);
    QCOMPARE(plain.tableBytes(), std::size_t{0});
    engine::Engine withTable(1 << 20);
    const auto expected = plain.play(request);
    const auto answer = withTable.play(request);
    QCOMPARE(answer.depth, expected.depth);
    QCOMPARE(answer.score, expected.score);
}

void EngineTest::beginnerPicksFromOneDepth()
{
    // Cut short at any point, the beginner chooses among the scores of the last depth it
    // finished, just as a search told to stop at that depth would.
    const std::string board = boardOf({"..........", "..........", "..........", "....O.....", "....XO....",
                                       "...X......", "..........", "..........", "..........", ".........."});
    int compared = 0;
    for (std::uint64_t nodes = 12; nodes < 400; nodes += 3) {
        engine::Engine cut(1 << 20);
        auto request = requestFor(board, 'O', engine::Strength::Beginner, nodes);
        request.seed = nodes;
        const auto answer = cut.play(request);
        if (answer.depth == 0)
            continue;
        engine::Engine whole(1 << 20);
        request.maxNodes = 0;
        request.maxDepth = answer.depth;
        const auto expected = whole.play(request);
        QCOMPARE(answer.cell, expected.cell);
        QCOMPARE(answer.score, expected.score);
        ++compared;
    }
    QVERIFY(compared > 10);
}

void EngineTest::tableForgetsByGeneration()
{
    engine::TranspositionTable table(1 << 16);
    table.newSearch();
    table.store(42, 3, 100, engine::Bound::Exact, 7);
    QVERIFY(table.probe(42) != nullptr);
    QCOMPARE(table.probe(42)->score, 100);
    table.newSearch();
    QCOMPARE(table.probe(42), nullptr);
    // However many searches later the generation comes round again, the old entry stays gone.
    for (int i = 0; i < (1 << 17); ++i) {
        table.newSearch();
        QVERIFY(table.probe(42) == nullptr);
    }
}

void EngineTest::tableWithoutEntries()
{
    engine::TranspositionTable table;
    QCOMPARE(table.bytes(), std::size_t{0});
    table.newSearch();
    table.store(42, 3, 100, engine::Bound::Exact, 7);
    QCOMPARE(table.probe(42), nullptr);
    engine::Engine engine(0);
    const auto answer = engine.play(requestFor(boardOf(kBlockFour), 'O', engine::Strength::Master, 5'000));
    QCOMPARE(answer.cell, cellOf(6, 5));
}

void EngineTest::proofLengths_data()
{
    findsFourWins_data();
}

void EngineTest::proofLengths()
{
    // n fours, each blocked, then the five: the score names the ply of the five, so a
    // shorter win scores higher.
    QFETCH(QString, board);
    QFETCH(int, fours);
    engine::Engine engine(1 << 20);
    const auto answer = engine.play(requestFor(board.toStdString(), 'O', engine::Strength::Master, 20'000));
    QCOMPARE(answer.score, 1'000'000 - (2 * fours + 1));
}

void EngineTest::defenceMovesAreTheAnswers_data()
{
    QTest::addColumn<QString>("board");
    const auto add = [](const char *name, const Rows &rows) { QTest::newRow(name) << QString::fromStdString(boardOf(rows)); };
    // X has an open three; O to move, with and without threats of its own.
    add("open three, nothing of O's", {"..........", "..........", "..........", "...XXX....", "....O.....",
                                       "...O......", "..........", "..........", "..........", ".........."});
    add("split three, O has a three", {"..........", "..........", "..X.XX....", "..........", "...O......",
                                       "...O......", "...O......", "..........", "..........", ".........."});
    add("two threes at once", {"..........", "..........", "..XXX.....", "..X.......", "..X...O...",
                               ".......O..", ".........O", "..........", "..........", ".........."});
    add("three by the edge", {".XXX......", "..........", "....O.....", "..........", "..........",
                              "..........", "..........", "..........", "..........", ".........O"});
}

void EngineTest::defenceMovesAreTheAnswers()
{
    // The list is exactly the cells after which X can no longer make an open four (two
    // cells that complete five) with one mark, and O's own fours.
    QFETCH(QString, board);
    const std::string cells = board.toStdString();
    engine::Position position;
    for (int cell = 0; cell < engine::kCellCount; ++cell)
        if (cells[cell] != '.') {
            position.setSideToMove(cells[cell] == 'O' ? 0 : 1);
            position.play(cell);
        }
    position.setSideToMove(0);
    QVERIFY(engine::facesOpenThree(position));
    engine::MoveList moves{};
    const int count = engine::generateMoves(position, moves);
    std::set<int> listed;
    for (int i = 0; i < count; ++i)
        listed.insert(moves[i].cell);

    auto xThreatens = [](const std::string &b) {
        for (int e = 0; e < 100; ++e) {
            if (b[e] != '.')
                continue;
            std::string next = b;
            next[e] = 'X';
            if (fourwins::fiveCells(next, 'X').size() >= 2)
                return true;
        }
        return false;
    };
    QVERIFY(xThreatens(cells));
    std::set<int> answers;
    for (int cell = 0; cell < 100; ++cell) {
        if (cells[cell] != '.')
            continue;
        std::string next = cells;
        next[cell] = 'O';
        if (!fourwins::fiveCells(next, 'O').empty() || !xThreatens(next))
            answers.insert(cell);
    }
    QCOMPARE(listed, answers);
}

void EngineTest::cutNodesStoreOnlyWhatTheyProved()
{
    // Searched over only its first few candidates, a node knows a lower bound at most: an
    // exact or upper bound would claim a defence it never tried was no better.
    engine::Position position;
    for (int cell : {cellOf(4, 4), cellOf(5, 5), cellOf(5, 4), cellOf(3, 6)})
        position.play(cell);
    engine::SearchProfile profile = engine::profileOf(engine::Strength::Master);
    profile.maxDepth = 3;
    profile.width = 3;
    engine::Search search(1 << 20);
    search.run(position, profile, {});

    // The nodes one and two plies from the root, where most of the failing low happens.
    int cutNodesStored = 0;
    int notLower = 0;
    const auto checkStored = [&] {
        if (const engine::TableEntry *entry = search.table().probe(position.key())) {
            engine::MoveList moves{};
            if (engine::generateMoves(position, moves) > profile.width) {
                ++cutNodesStored;
                notLower += entry->bound != engine::Bound::Lower ? 1 : 0;
            }
        }
    };
    for (int cell = 0; cell < engine::kCellCount; ++cell) {
        if (!position.isEmpty(cell))
            continue;
        position.play(cell);
        checkStored();
        for (int reply = 0; reply < engine::kCellCount; ++reply) {
            if (!position.isEmpty(reply) || position.winner() != engine::kNoSide)
                continue;
            position.play(reply);
            checkStored();
            position.undo(reply);
        }
        position.undo(cell);
    }
    QVERIFY(cutNodesStored > 0);
    QCOMPARE(notLower, 0);
}

void EngineTest::proofs_data()
{
    // What the search must find, each at a small fixed depth and no clock: "win in N" (the
    // side to move's five comes at ply N), "win" at any distance, "no win" for either side;
    // "leaves no threat win" checks the move with a solver of its own, given plenty.
    QTest::addColumn<QString>("board");
    QTest::addColumn<QChar>("toMove");
    QTest::addColumn<bool>("solvers");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QList<int>>("moves");

    // Boards as one string of 100 cells in reading order, or as rows.
    const auto add = [](const char *name, const std::string &board, char toMove, bool solvers, int depth, const QString &expected,
                        QList<int> moves = {}) {
        QTest::newRow(name) << QString::fromStdString(board) << QChar(toMove) << solvers << depth << expected << moves;
    };
    // Wins by fours alone: the solver finds the shortest (the fixtures need exactly that many
    // fours, by a check of their own), and the move starts one.
    for (const FourWin &win : kFourWins) {
        QList<int> starts;
        const std::string board = boardOf(win.rows);
        for (int cell = 0; cell < engine::kCellCount; ++cell)
            if (board[cell] == '.' && startsFourWin(board, 'O', cell, win.fours))
                starts << cell;
        QTest::addRow("%d fours, solvers", win.fours) << QString::fromStdString(board) << QChar('O') << true << 1
                                                     << QStringLiteral("win in %1").arg(2 * win.fours + 1) << starts;
        // The main search alone sees them at a depth of one ply per own four, as a forced
        // block costs no depth; where threes give another win first, it plays that.
        const bool onlyFours = win.fours != 4 && win.fours != 6;
        QTest::addRow("%d fours, search alone", win.fours)
            << QString::fromStdString(board) << QChar('O') << false << win.fours
            << (onlyFours ? QStringLiteral("win in %1").arg(2 * win.fours + 1) : QStringLiteral("win")) << (onlyFours ? starts : QList<int>{});
    }
    add("two threes at once, solvers", boardOf(kDoubleThree), 'O', true, 1, "win in 5", {cellOf(5, 5)});
    // At depth one only the search of the answers to an open three sees it.
    add("two threes at once, search alone", boardOf(kDoubleThree), 'O', false, 1, "win in 5", {cellOf(5, 5)});
    add("threes against a four, depth 2", boardOf(kThreesAgainstAFour), 'O', false, 2, "no win");
    add("threes against a four, depth 4", boardOf(kThreesAgainstAFour), 'O', false, 4, "win in 11");
    // Wins by threes the search alone must find, the threat moves searched to full depth.
    add("threes, win in 11", "..........................X.....XX.O......O.O.................O..........X..........................",
        'O', false, 5, "win in 11");
    add("threes, win in 13", "...X........O........................X......OO.....X..........X..X..X..O..O........OX..........O....",
        'O', false, 5, "win in 13");
    const std::string winInNine = "........X.............XOXXOX......XOO.....OOOX.....O.X.............................O...........X....";
    add("fours and threes, win in 9", winInNine, 'O', true, 2, "win in 9");
    add("fours and threes, win in 9, search alone", winInNine, 'O', false, 2, "win in 9");
    // The fours-and-threes solver, given the marks, finds a win in 11; within these budgets
    // the distance is the search's own, and the leaf solvers' along the principal line the
    // static score picks (a fitted score found one in 13).
    const std::string winInFifteen = "...............O.........XX........XO.X.....O...OO....O.....................................X....X..";
    add("threes, win in 15", winInFifteen, 'O', true, 4, "win in 15");
    add("threes, win in 15, search alone", winInFifteen, 'O', false, 4, "win in 15");
    // The fours-and-threes solver must not call a win where a defence holds.
    add("quiet, O to move", "...O........X....................XX.X..O....O.O......X.........OOX...X..................O...........",
        'O', true, 2, "no win");
    add("quiet, X to move", "............O..O.................O.X.O...XO.O.X....X...X..........O........X.....O.......X..........",
        'X', true, 2, "no win");
    const std::string opening = "............................................OX.......X......O.......................................";
    add("quiet opening", opening, 'O', true, 4, "no win");
    add("quiet opening, search alone", opening, 'O', false, 4, "no win");
    // Must-blocks: a four, and threat sequences of O's that X must stop now; the main search
    // at one ply sees none of the latter.
    add("block the four", boardOf(kBlockFour), 'O', false, 2, "", {cellOf(6, 5)});
    add("stop the threat sequence, 1", "..............................XO.O.......XO.O.........XO.......OX.X.................................",
        'X', true, 1, "leaves no threat win");
    add("stop the threat sequence, 2", "...............................O.X.O.......XO..X.....O.......O...O.....X......................X.....",
        'X', true, 1, "leaves no threat win");
    add("stop the threat sequence, 3", "...X...................O.OX.........O......OOX.......X..O.....OX.O................O.........X...X..X",
        'X', true, 1, "leaves no threat win");
}

void EngineTest::proofs()
{
    QFETCH(QString, board);
    QFETCH(QChar, toMove);
    QFETCH(bool, solvers);
    QFETCH(int, depth);
    QFETCH(QString, expected);
    QFETCH(QList<int>, moves);

    const std::string cells = board.toStdString();
    const char mover = char(toMove.unicode());
    engine::Position position = positionOf(cells, mover);
    engine::Search search(1 << 20);
    engine::SearchLimits limits;
    // A safety net only: every row finishes its depth far below it.
    limits.maxNodes = 5'000'000;
    const engine::Answer answer = search.run(position, proofProfile(solvers, depth), limits);
    const QString where = played(answer, 10);
    QVERIFY2(answer.cell >= 0 && cells[answer.cell] == '.', qPrintable(where));
    QVERIFY2(answer.nodes < limits.maxNodes, qPrintable(where));
    if (!moves.isEmpty())
        QVERIFY2(moves.contains(answer.cell), qPrintable(where));
    if (expected == QLatin1String("win"))
        QVERIFY2(answer.score >= engine::kWinBound, qPrintable(where));
    else if (expected == QLatin1String("leaves no threat win")) {
        position.play(answer.cell);
        engine::ThreatSolver solver;
        int first = -1;
        QVERIFY2(solver.findThreatWin(position, 14, 1'000'000, first) == 0, qPrintable(where));
    } else if (!expected.isEmpty())
        QCOMPARE(describe(answer.score), expected);

    // A win kept in the table counts from the node that holds it: after the move, the other
    // side loses a ply sooner than the root says.
    if (engine::isWinScore(answer.score) && !solvers) {
        position.play(answer.cell);
        const engine::TableEntry *entry = search.table().probe(position.key());
        if (entry)
            QCOMPARE(describe(entry->score), describe(-answer.score - 1));
    }
}

void EngineTest::twoThreatsAgainstAFour_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("wins");
    QTest::newRow("nothing of X's") << QString::fromStdString(boardOf(kDoubleThree)) << true;
    QTest::newRow("X has a four to make") << QString::fromStdString(boardOf(kThreesAgainstAFour)) << false;
}

void EngineTest::twoThreatsAgainstAFour()
{
    // Two threats win only when the other side has no four to answer with.
    QFETCH(QString, board);
    QFETCH(bool, wins);
    const engine::Position position = positionOf(board.toStdString(), 'O');
    QVERIFY(!engine::isEmptySet(engine::unite(position.cellsWith(0, engine::Threat::DoubleThree),
                                               position.cellsWith(0, engine::Threat::FourThree))));
    QCOMPARE(engine::winsByTwoThreats(position), wins);
}

void EngineTest::undoLeavesWhatAFreshSetUpHas()
{
    // Undo copies shapes back rather than working them out: after any run of moves and
    // take-backs, everything the search reads must be what the same marks set up afresh give.
    std::uint64_t state = 7;
    for (int game = 0; game < 12; ++game) {
        engine::Position position;
        std::vector<int> played;
        for (int step = 0; step < 240; ++step) {
            const bool full = static_cast<int>(played.size()) == engine::kCellCount;
            if (!played.empty() && (full || position.winner() != engine::kNoSide || engine::splitMix64(state) % 3 == 0)) {
                position.undo(played.back());
                played.pop_back();
            } else {
                int cell = static_cast<int>(engine::splitMix64(state) % engine::kCellCount);
                while (!position.isEmpty(cell))
                    cell = (cell + 1) % engine::kCellCount;
                position.play(cell);
                played.push_back(cell);
            }
            engine::Position fresh;
            for (int cell : played)
                fresh.play(cell);
            QCOMPARE(position.key(), fresh.key());
            QCOMPARE(position.sideToMove(), fresh.sideToMove());
            QCOMPARE(position.markCount(), fresh.markCount());
            QCOMPARE(position.winner(), fresh.winner());
            for (int side = 0; side < 2; ++side) {
                QCOMPARE(position.cellScoreToMove(side), fresh.cellScoreToMove(side));
                QCOMPARE(position.cellScoreWaiting(side), fresh.cellScoreWaiting(side));
                for (int threat = 0; threat < engine::kThreatCount; ++threat) {
                    const auto klass = static_cast<engine::Threat>(threat);
                    QVERIFY(position.cellsWith(side, klass) == fresh.cellsWith(side, klass));
                }
                for (int cell = 0; cell < engine::kCellCount; ++cell) {
                    QCOMPARE(position.at(cell), fresh.at(cell));
                    QCOMPARE(position.value(side, cell), fresh.value(side, cell));
                    for (int direction = 0; direction < engine::kDirectionCount; ++direction)
                        QCOMPARE(position.shape(side, cell, direction), fresh.shape(side, cell, direction));
                }
            }
        }
    }
}

// The profile of one phase before the main search, the others off and the main search one
// ply deep (with no phase named, just that); the main search alone has no solvers and its
// full depth.
engine::SearchProfile phaseProfile(const QString &phase)
{
    engine::SearchProfile profile = engine::profileOf(engine::Strength::Master);
    profile.leafFourBudget = 0;
    if (phase == QLatin1String("main search"))
        return proofProfile(false, profile.maxDepth);
    profile.maxDepth = 1;
    if (phase != QLatin1String("root fours"))
        profile.rootFourBudget = 0;
    if (phase != QLatin1String("root fours and threes"))
        profile.rootThreatBudget = 0;
    if (phase != QLatin1String("defence look"))
        profile.rootDefenceBudget = 0;
    return profile;
}

void EngineTest::lateSearchAnswersAtOnce_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QChar>("toMove");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<bool>("byDeadline");
    // Positions where the phase alone, unhurried, spends thousands of nodes without a win.
    const struct {
        const char *phase;
        const char *board;
        char toMove;
    } kRows[] = {
        {"root fours", "XO.XXO..OOOXXO.....XOO..OXO....X...XO..X.X...OXOXO.O.XX...OO.OXO..OXXXO.XX.....OO.XXOOXX..O.O.O..XXX", 'O'},
        {"root fours and threes", ".............X....O......X.X........X.....OOOX..O.....X........O...................O................", 'X'},
        {"defence look", ".....O..O...X........XO........XOOO.....X...O..........X...........X................................", 'X'},
        {"main search", "............................................OX.......X......O.......................................", 'O'},
    };
    for (const auto &row : kRows)
        for (bool byDeadline : {false, true})
            QTest::addRow("%s, %s", row.phase, byDeadline ? "deadline past" : "stop requested")
                << QString::fromLatin1(row.board) << QChar(row.toMove) << QString::fromLatin1(row.phase) << byDeadline;
}

void EngineTest::lateSearchAnswersAtOnce()
{
    // A search asked after its time is over, or after a stop, answers with a legal move
    // having spent hardly a node in whatever phase would have kept it busy; the phases run
    // solve after solve, and each must look before it starts.
    QFETCH(QString, board);
    QFETCH(QChar, toMove);
    QFETCH(QString, phase);
    QFETCH(bool, byDeadline);
    constexpr std::uint64_t kFewNodes = 8;
    const std::string cells = board.toStdString();
    const char mover = char(toMove.unicode());
    const engine::SearchProfile profile = phaseProfile(phase);

    engine::Search search(1 << 20);
    engine::Position unhurried = positionOf(cells, mover);
    engine::SearchLimits plenty;
    plenty.maxNodes = 100'000;
    const engine::Answer busy = search.run(unhurried, profile, plenty);
    // What the main search one ply deep spends on its own, with every phase off.
    const std::uint64_t rest = phase == QLatin1String("main search") ? 0 : search.run(unhurried, phaseProfile({}), plenty).nodes;
    QVERIFY2(busy.nodes >= rest + 1'000,
             qPrintable(QStringLiteral("the fixture keeps the phase busy for only %1 nodes").arg(busy.nodes - rest)));
    QVERIFY2(!engine::isWinScore(busy.score), "the fixture must not end in a forced win");

    engine::Position position = positionOf(cells, mover);
    engine::SearchLimits late;
    std::stop_source stop;
    if (byDeadline) {
        late.timed = true;
        late.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    } else {
        stop.request_stop();
        late.stop = stop.get_token();
    }
    const engine::Answer answer = search.run(position, profile, late);
    QVERIFY2(answer.cell >= 0 && cells[answer.cell] == '.', qPrintable(QStringLiteral("played %1").arg(answer.cell)));
    QVERIFY2(answer.nodes <= kFewNodes, qPrintable(QStringLiteral("%1 nodes after the end").arg(answer.nodes)));
}

void EngineTest::tableWarmsBeforeTheSearchWithinItsLimits()
{
    // The table's memory is brought in before the main search's first probe, in steps that
    // look at the limits: a search stopped before it starts touches none of it, the next
    // one all of it, and the steps keep what the table holds.
    const std::string cells = "............................................OX.......X......O.......................................";
    engine::Search search(std::size_t{4} << 20);
    QCOMPARE(search.table().warmedBytes(), std::size_t{0});
    engine::Position position = positionOf(cells, 'O');
    engine::SearchLimits stopped;
    std::stop_source stop;
    stop.request_stop();
    stopped.stop = stop.get_token();
    search.run(position, engine::profileOf(engine::Strength::Master), stopped);
    QCOMPARE(search.table().warmedBytes(), std::size_t{0});

    engine::SearchLimits limits;
    limits.maxNodes = 2'000;
    const engine::Answer answer = search.run(position, proofProfile(false, 2), limits);
    QVERIFY(search.table().warm());
    QCOMPARE(search.table().warmedBytes(), search.table().bytes());
    QVERIFY(answer.cell >= 0 && cells[answer.cell] == '.');
    QVERIFY(answer.depth >= 1);

    // An entry at the start of a small page, where the steps touch.
    engine::TranspositionTable table(std::size_t{1} << 20);
    constexpr std::uint64_t kKey = (std::uint64_t{0x5a5a} << 32) | (4096 / sizeof(engine::TableEntry));
    table.newSearch();
    table.store(kKey, 3, 100, engine::Bound::Exact, 7);
    while (!table.warm())
        table.warmStep();
    QVERIFY(table.probe(kKey) != nullptr);
    QCOMPARE(table.probe(kKey)->score, 100);
}

void EngineTest::largeBoardFourWins_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("fours");
    // The fixtures of the game's Board at the corners and far edges of the tournaments'
    // boards, cut by a near edge or with the game's far edges on the board's; the fours
    // they need there are the plain check's own count.
    const struct {
        int size;
        int fixture;
        int dx;
        int dy;
        int fours;
    } kRows[] = {
        {15, 0, -2, -2, 2}, {15, 1, 5, 5, 3}, {15, 2, 7, -2, 4}, {15, 3, 5, 0, 5}, {20, 0, 10, 10, 2},
        {20, 1, 0, 10, 3}, {20, 2, 12, 5, 4}, {20, 3, 10, 0, 5},
    };
    for (const auto &row : kRows)
        QTest::addRow("%d x %d, %d fours, moved %d,%d", row.size, row.size, row.fours, row.dx, row.dy)
            << row.size << QString::fromStdString(movedOnto(boardOf(kFourWins[row.fixture].rows), row.size, row.dx, row.dy)) << row.fours;
}

void EngineTest::largeBoardFourWins()
{
    // A win by fours near the edges and corners of a large board, found at its length.
    QFETCH(int, size);
    QFETCH(QString, board);
    QFETCH(int, fours);
    std::string cells = board.toStdString();
    QVERIFY2(fourwins::winsByFours(cells, 'O', fours, size) && !fourwins::winsByFours(cells, 'O', fours - 1, size),
             "the fixture needs exactly this many fours");
    engine::Engine engine(1 << 20, size);
    engine::Request request;
    request.boardSize = size;
    for (int cell = 0; cell < size * size; ++cell)
        request.cells[cell] = cells[cell] == 'O' ? engine::Mark::O : cells[cell] == 'X' ? engine::Mark::X : engine::Mark::Empty;
    request.maxNodes = 50'000;
    const auto answer = engine.play(request);
    const QString where = QStringLiteral("played %1,%2 (score %3)").arg(answer.cell % size).arg(answer.cell / size).arg(answer.score);
    QCOMPARE(answer.score, engine::winIn(2 * fours + 1));
    std::string after = cells;
    after[answer.cell] = 'O';
    const auto gaps = fourwins::fiveCells(after, 'O', size);
    QVERIFY2(gaps.size() >= 2 || (gaps.size() == 1 && [&] {
                 after[gaps[0]] = 'X';
                 return fourwins::winsByFours(after, 'O', fours - 1, size);
             }()),
             qPrintable(where));
}

void EngineTest::largeBoards_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QChar>("toMove");
    QTest::addColumn<bool>("solvers");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QList<int>>("moves");
    const auto add = [](const char *name, int size, int rule, const std::string &board, char toMove, bool solvers, int depth,
                        const QString &expected, QList<std::pair<int, int>> moves = {}) {
        QList<int> cells;
        for (auto [x, y] : moves)
            cells << y * size + x;
        QTest::newRow(name) << size << rule << QString::fromStdString(board) << QChar(toMove) << solvers << depth << expected << cells;
    };
    // Two threes at once at the far corner of 20 x 20, and at the near one of 15 x 15.
    add("20: two threes at the far corner", 20, 0, boardWith(20, "14,16 14,15 16,14 15,14", "0,0 19,0 0,19"), 'O', false, 1,
        "win in 5", {{14, 14}});
    add("15: two threes at a corner", 15, 0, boardWith(15, "1,2 1,3 2,1 3,1", "14,14 7,7"), 'O', false, 1, "win in 5", {{1, 1}});
    add("20: a four along the bottom edge", 20, 0, boardWith(20, "18,18 16,19 17,19 15,19", ""), 'O', true, 1, "win in 3",
        {{14, 19}, {18, 19}});
    // Must-blocks at the far edges: a four closed by the edge, threes to stop now.
    add("20: block the four at the far corner", 20, 0, boardWith(20, "10,10 9,9", "19,16 19,17 19,18 19,19"), 'O', false, 2, "",
        {{19, 15}});
    add("15: block the four on the far edge", 15, 0, boardWith(15, "7,7", "10,14 11,14 12,14 13,14 3,3"), 'O', false, 2, "",
        {{9, 14}, {14, 14}});
    add("20: stop the three at the far edge", 20, 0, boardWith(20, "10,10 9,9 10,9", "16,19 17,19 18,18 17,18"), 'O', true, 1,
        "leaves no threat win");
    add("15: stop the threat sequence near a corner", 15, 0, boardWith(15, "7,7", "12,12 12,13 13,12 11,11 14,10"), 'O', true, 1,
        "leaves no threat win");
    // Quiet positions: nothing forced for either side.
    add("20: quiet opening", 20, 0, boardWith(20, "9,9 11,10", "10,10"), 'X', true, 4, "no win");
    add("15: quiet near the edge", 15, 0, boardWith(15, "0,7 1,8 13,1", "1,7 2,8"), 'O', true, 4, "no win");
    // Exactly five: a six is no win, nor a four that could only make one, nor a block that
    // stops only a six.
    const std::string sixOrFive = boardWith(15, "3,3 4,3 5,3 6,3 8,3", "0,0 9,9 1,1 12,12");
    add("rule 1: five at the far end, not the six", 15, 1, sixOrFive, 'O', true, 1, "win in 1", {{2, 3}});
    add("rule 0: either wins", 15, 0, sixOrFive, 'O', true, 1, "win in 1", {{2, 3}, {7, 3}});
    const std::string onlySix = boardWith(15, "3,3 4,3 5,3 6,3 8,3", "2,3 9,9 1,1 12,12");
    add("rule 1: the six is no win", 15, 1, onlySix, 'O', true, 2, "no win");
    add("rule 0: the six wins", 15, 0, onlySix, 'O', true, 1, "win in 1", {{7, 3}});
    const std::string theirSix = boardWith(15, "2,7 9,7 5,10 6,10 7,10", "3,7 4,7 5,7 6,7 8,7 0,0");
    add("rule 1: no block for a six, the open four", 15, 1, theirSix, 'O', false, 2, "win in 3", {{4, 10}, {8, 10}});
    add("rule 0: the block", 15, 0, theirSix, 'O', false, 2, "", {{7, 7}});
    add("rule 1, 20: the six is no win", 20, 1, boardWith(20, "15,19 16,19 17,19 18,19 14,19", "13,19 0,0"), 'O', true, 2, "no win");
}

void EngineTest::largeBoards()
{
    QFETCH(int, size);
    QFETCH(int, rule);
    QFETCH(QString, board);
    QFETCH(QChar, toMove);
    QFETCH(bool, solvers);
    QFETCH(int, depth);
    QFETCH(QString, expected);
    QFETCH(QList<int>, moves);
    const std::string cells = board.toStdString();
    bool leavesNoThreatWin = false;
    const engine::Answer answer = searchOn(size, rule, cells, char(toMove.unicode()), solvers, depth, leavesNoThreatWin);
    const QString where = played(answer, size);
    QVERIFY2(answer.cell >= 0 && cells[answer.cell] == '.', qPrintable(where));
    if (!moves.isEmpty())
        QVERIFY2(moves.contains(answer.cell), qPrintable(where));
    if (expected == QLatin1String("leaves no threat win"))
        QVERIFY2(leavesNoThreatWin, qPrintable(where));
    else if (!expected.isEmpty())
        QCOMPARE(describe(answer.score), expected);
}

void EngineTest::smallBoardsWallTheGrid()
{
    // A board smaller than its grid: the cells past its edge are never played, close every
    // line as the edge does, and a full small board ends the game.
    for (int size = engine::kMinBoardSize; size < engine::kBoardSize; ++size) {
        engine::Engine engine(1 << 20, size);
        engine::Request request;
        request.boardSize = size;
        request.maxNodes = 2'000;
        // O's four along the right edge, open only at the top: the one block is there.
        for (int y = 1; y <= 4; ++y)
            request.cells[y * size + size - 1] = engine::Mark::X;
        request.cells[0] = engine::Mark::O;
        const auto block = engine.play(request);
        QCOMPARE(block.cell, size - 1);
        // Every answer lies on the board, up to a full board.
        engine::Request game;
        game.boardSize = size;
        game.maxNodes = 500;
        int marks = 0;
        for (; marks < size * size; ++marks) {
            const auto answer = engine.play(game);
            if (answer.cell < 0)
                break;
            QVERIFY2(answer.cell < size * size && game.cells[answer.cell] == engine::Mark::Empty, qPrintable(QString::number(answer.cell)));
            game.cells[answer.cell] = game.toMove;
            game.toMove = game.toMove == engine::Mark::O ? engine::Mark::X : engine::Mark::O;
        }
        QVERIFY(marks >= 9);
    }
}

void EngineTest::stoppedSearchAnswersAtOnceOnEveryGrid_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("rule");
    for (int size : {7, 10, 13, 15, 18, 20, 21, 22})
        for (int rule : {0, 1})
            QTest::addRow("%d x %d, rule %d", size, size, rule) << size << rule;
}

void EngineTest::stoppedSearchAnswersAtOnceOnEveryGrid()
{
    // Asked after the stop, the first search of a new engine on every grid and rule, whose
    // table is not yet brought in, answers a legal move having spent hardly a node.
    QFETCH(int, size);
    QFETCH(int, rule);
    const std::string board = boardWith(size, "2,2 3,3 4,2 3,1 2,4", "3,2 2,3 4,4 1,1 5,5");
    engine::Engine engine(std::size_t{16} << 20, size, rule == 0 ? engine::Rule::FreeStyle : engine::Rule::ExactlyFive);
    engine::Request request;
    request.boardSize = size;
    request.rule = rule == 0 ? engine::Rule::FreeStyle : engine::Rule::ExactlyFive;
    for (int cell = 0; cell < size * size; ++cell)
        request.cells[cell] = board[cell] == 'O' ? engine::Mark::O : board[cell] == 'X' ? engine::Mark::X : engine::Mark::Empty;
    std::stop_source stop;
    stop.request_stop();
    const auto answer = engine.play(request, stop.get_token());
    QVERIFY2(answer.cell >= 0 && answer.cell < size * size && board[answer.cell] == '.', qPrintable(QString::number(answer.cell)));
    QVERIFY2(answer.nodes <= 8, qPrintable(QStringLiteral("%1 nodes after the stop").arg(answer.nodes)));
}

QTEST_APPLESS_MAIN(EngineTest)
#include "test_engine.moc"
