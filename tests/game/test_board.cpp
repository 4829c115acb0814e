// test_board.cpp: the shared lines of five, the cells as the windows number them and the five-in-a-row verdict, without any window.
// SPDX-License-Identifier: MIT
#include "boards.h"
#include "game/board.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>

namespace {

using Cells = std::array<char, board::kCells + 1>; // index 1..100; '.' is empty

// Builds a position from two lists of cell numbers. The numbers index the array directly without a
// range check, so they must lie in 1..100; slot 0 is only padding and stays '.'.
Cells boardFrom(const QList<int> &oCells, const QList<int> &xCells)
{
    Cells cells;
    // The array has no initial values of its own, so every slot must be filled before single marks
    // are set.
    cells.fill('.');
    for (int n : oCells)
        cells[static_cast<std::size_t>(n)] = 'O';
    // X is written after O, so a cell named in both lists ends up as X.
    for (int n : xCells)
        cells[static_cast<std::size_t>(n)] = 'X';
    return cells;
}

// What one scan gave: the number of the first complete line, counted from 1 and empty when there
// is none, and how many cells were looked at to find out.
struct Scan {
    std::optional<int> line;
    int reads = 0;
};

// Runs the shared finder over a position for one mark. The finder sees the board only through the
// callback, so counting the calls counts every cell read, repeated reads of the same cell
// included.
Scan scan(const Cells &cells, char mark)
{
    Scan result;
    result.line = testing::firstCompleteLine([&](int n) {
        ++result.reads;
        return cells[static_cast<std::size_t>(n)] == mark;
    });
    return result;
}

// A line finder written the other way round: from every cell, walk in four directions
// by row and column and count equal marks, so it shares nothing with the line table.
bool hasFiveByWalking(const Cells &cells, char mark)
{
    // Right, down, down-right and down-left. The opposite directions are not needed, because every
    // cell is tried as a start and a run is found from its other end.
    constexpr int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    for (int row = 1; row <= 10; ++row) {
        for (int column = 1; column <= 10; ++column) {
            for (const auto &step : steps) {
                int length = 0;
                int r = row;
                int c = column;
                // The bounds are tested before the cell is read. They also stop a run at the edge:
                // going right from row 1, column 10 gives column 11, which as a number would be
                // cell 11, the start of row 2.
                while (r >= 1 && r <= 10 && c >= 1 && c <= 10
                       && cells[static_cast<std::size_t>((r - 1) * 10 + c)] == mark) {
                    ++length;
                    r += step[0];
                    c += step[1];
                }
                // Longer runs count too, so six in a row is a five here just as it is for the line
                // table.
                if (length >= 5)
                    return true;
            }
        }
    }
    return false;
}

// Lines are numbered from 1 as the tests speak of them.
const lines::Line &line(int number)
{
    // The number must be 1..192; 0 would turn into a huge index after the cast. The entries of the
    // returned line are board indices, which need board::cellOf to become cell numbers.
    return lines::kLines[static_cast<std::size_t>(number - 1)];
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a matching _data function
// once for each row of its table. No state is kept between tests; each builds its own boards.
class TestBoard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellRule_data();
    void cellRule();
    void linesLieInsideTheBoard();
    void linesAreAllDifferentAndCoverTheBoard();
    void tellingLinesWinAlone_data();
    void tellingLinesWinAlone();
    void verdict_data();
    void verdict();
    void agreesWithAWalkingFinderOnRandomBoards();
    void readsStopAtTheFirstCellWithoutTheMark_data();
    void readsStopAtTheFirstCellWithoutTheMark();
    void everyCellKnowsItsLines();
    void checkThroughACellAgreesWithTheFullScan();
};

// The rows sit at the edges where a division by ten easily slips: cell 10 still belongs to row 1,
// cell 11 opens row 2. Cell 55 is (6 - 1) * 10 + 5, so row 6, column 5.
void TestBoard::cellRule_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("cell 1") << 1 << 1 << 1;
    QTest::newRow("cell 10") << 10 << 1 << 10;
    QTest::newRow("cell 11") << 11 << 2 << 1;
    QTest::newRow("cell 55") << 55 << 6 << 5;
    QTest::newRow("cell 91") << 91 << 10 << 1;
    QTest::newRow("cell 100") << 100 << 10 << 10;
}

void TestBoard::cellRule()
{
    QFETCH(int, cell);
    QFETCH(int, row);
    QFETCH(int, column);
    QCOMPARE(board::rowOf(cell), row);
    QCOMPARE(board::columnOf(cell), column);
    QCOMPARE(board::cellAt(row, column), cell);
}

void TestBoard::linesLieInsideTheBoard()
{
    for (const lines::Line &line : lines::kLines) {
        const int first = board::cellOf(line[0]);
        const int rowStep = board::rowOf(board::cellOf(line[1])) - board::rowOf(first);
        const int columnStep = board::columnOf(board::cellOf(line[1])) - board::columnOf(first);
        QVERIFY(rowStep == 0 || rowStep == 1);
        QVERIFY(columnStep >= -1 && columnStep <= 1);
        // A step of zero both ways would mean the same cell twice.
        QVERIFY(rowStep != 0 || columnStep != 0);
        for (std::size_t k = 0; k < line.size(); ++k) {
            const int cell = board::cellOf(line[k]);
            QVERIFY(cell >= 1 && cell <= 100);
            // Each cell one step on from the one before, by row and column: no wrapping over an edge.
            QCOMPARE(board::rowOf(cell), board::rowOf(first) + static_cast<int>(k) * rowStep);
            QCOMPARE(board::columnOf(cell), board::columnOf(first) + static_cast<int>(k) * columnStep);
        }
    }
}

void TestBoard::linesAreAllDifferentAndCoverTheBoard()
{
    QSet<QList<int>> seen;
    std::array<int, 4> perGroup{};
    for (const lines::Line &line : lines::kLines) {
        seen.insert(QList<int>(line.begin(), line.end()));
        const int step = line[1] - line[0];
        // The difference between neighbours tells the direction: 1 along a row, 10 down a column,
        // 11 down-right. Whatever is left goes into the last group, and the exact counts below
        // catch a stray.
        perGroup[step == 1 ? 0 : step == 10 ? 1 : step == 11 ? 2 : 3]++;
    }
    QCOMPARE(seen.size(), 192);
    // A five has 6 possible starts along a side of ten: 6 * 10 = 60 for rows and for columns, 6 *
    // 6 = 36 for each diagonal direction, 192 together.
    QCOMPARE(perGroup, (std::array<int, 4>{60, 60, 36, 36}));
    // Groups come in order: horizontal, vertical, down-right, down-left.
    QCOMPARE(line(60)[1] - line(60)[0], 1);
    QCOMPARE(line(61)[1] - line(61)[0], 10);
    QCOMPARE(line(156)[1] - line(156)[0], 11);
    QCOMPARE(line(157)[1] - line(157)[0], 9);
}

void TestBoard::tellingLinesWinAlone_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<int>>("cells");
    using L = QList<int>;
    QTest::newRow("1") << 1 << L{1, 2, 3, 4, 5};
    QTest::newRow("6") << 6 << L{6, 7, 8, 9, 10};
    QTest::newRow("7") << 7 << L{11, 12, 13, 14, 15};
    QTest::newRow("60") << 60 << L{96, 97, 98, 99, 100};
    QTest::newRow("61") << 61 << L{1, 11, 21, 31, 41};
    QTest::newRow("62") << 62 << L{2, 12, 22, 32, 42};
    QTest::newRow("70") << 70 << L{10, 20, 30, 40, 50};
    QTest::newRow("71") << 71 << L{11, 21, 31, 41, 51};
    QTest::newRow("111") << 111 << L{51, 61, 71, 81, 91};
    QTest::newRow("120") << 120 << L{60, 70, 80, 90, 100};
    QTest::newRow("121") << 121 << L{1, 12, 23, 34, 45};
    QTest::newRow("126") << 126 << L{6, 17, 28, 39, 50};
    QTest::newRow("127") << 127 << L{11, 22, 33, 44, 55};
    QTest::newRow("156") << 156 << L{56, 67, 78, 89, 100};
    QTest::newRow("157") << 157 << L{5, 14, 23, 32, 41};
    QTest::newRow("162") << 162 << L{10, 19, 28, 37, 46};
    QTest::newRow("163") << 163 << L{15, 24, 33, 42, 51};
    QTest::newRow("192") << 192 << L{60, 69, 78, 87, 96};
}

void TestBoard::tellingLinesWinAlone()
{
    QFETCH(int, number);
    QFETCH(QList<int>, cells);
    // Five marks on exactly these cells: that line and no other is complete, for either mark.
    QCOMPARE(scan(boardFrom(cells, {}), 'O').line.value_or(0), number);
    QCOMPARE(scan(boardFrom({}, cells), 'X').line.value_or(0), number);
    QVERIFY(!scan(boardFrom({}, cells), 'O').line);
    // Take any one cell away and the line no longer wins.
    for (qsizetype i = 0; i < cells.size(); ++i) {
        QList<int> four = cells;
        four.removeAt(i);
        // The removed cell goes to X instead of staying empty, so all five cells are taken and
        // only the foreign mark breaks the line.
        QVERIFY(!scan(boardFrom(four, {cells.at(i)}), 'O').line);
    }
}

void TestBoard::verdict_data()
{
    QTest::addColumn<QList<int>>("oCells");
    QTest::addColumn<QList<int>>("xCells");
    QTest::addColumn<char>("mark");
    QTest::addColumn<int>("firstLine"); // 0: no five

    using L = QList<int>;
    QTest::newRow("top row start") << L{1, 2, 3, 4, 5} << L{} << 'O' << 1;
    QTest::newRow("no wrap from row 1 to row 2") << L{7, 8, 9, 10, 11} << L{} << 'O' << 0;
    // The numbers rise by 11 throughout, but 40 is in column 10 and 51 in column 1, so the last
    // step leaves the board.
    QTest::newRow("false diagonal 7 18 29 40 51") << L{7, 18, 29, 40, 51} << L{} << 'O' << 0;
    QTest::newRow("down-left from the top row") << L{} << L{5, 14, 23, 32, 41} << 'X' << 157;
    QTest::newRow("six in a row") << L{41, 42, 43, 44, 45, 46} << L{} << 'O' << 25;
    QTest::newRow("row and column at once") << L{51, 52, 53, 54, 55, 15, 25, 35, 45} << L{} << 'O' << 31;
    QTest::newRow("four and an empty cell") << L{21, 22, 23, 24} << L{} << 'O' << 0;
    QTest::newRow("four and a foreign cell") << L{21, 22, 23, 24} << L{25} << 'O' << 0;
    QTest::newRow("the other mark's five") << L{} << L{1, 2, 3, 4, 5} << 'O' << 0;
    QTest::newRow("empty board") << L{} << L{} << 'O' << 0;
    QTest::newRow("last row end") << L{96, 97, 98, 99, 100} << L{} << 'O' << 60;
    QTest::newRow("last column") << L{} << L{60, 70, 80, 90, 100} << 'X' << 120;
    QTest::newRow("main diagonal corner") << L{56, 67, 78, 89, 100} << L{} << 'O' << 156;
    QTest::newRow("anti-diagonal bottom") << L{60, 69, 78, 87, 96} << L{} << 'O' << 192;
    QTest::newRow("column 1 bottom") << L{51, 61, 71, 81, 91} << L{} << 'O' << 111;
    QTest::newRow("broken by a gap") << L{1, 2, 3, 5, 6} << L{} << 'O' << 0;
}

void TestBoard::verdict()
{
    QFETCH(QList<int>, oCells);
    QFETCH(QList<int>, xCells);
    QFETCH(char, mark);
    QFETCH(int, firstLine);
    const Scan result = scan(boardFrom(oCells, xCells), mark);
    QCOMPARE(result.line.value_or(0), firstLine);
    QVERIFY(result.reads <= static_cast<int>(testing::kMaxCellReads));
}

void TestBoard::agreesWithAWalkingFinderOnRandomBoards()
{
    // A fixed seed gives the same boards on every run, so a reported round can be repeated.
    QRandomGenerator random(20021404);
    int wins = 0;
    for (int round = 0; round < 20000; ++round) {
        Cells cells;
        cells.fill('.');
        // Sparse to crowded boards, so both verdicts turn up often.
        const int fill = static_cast<int>(random.bounded(10, 101));
        for (int n = 1; n <= board::kCells; ++n) {
            // The upper bound of bounded() is exclusive, so fill is 10..100 and works as a
            // percentage; at 100 every cell is taken.
            if (static_cast<int>(random.bounded(100)) < fill)
                cells[static_cast<std::size_t>(n)] = random.bounded(2) ? 'O' : 'X';
        }
        for (char mark : {'O', 'X'}) {
            const Scan result = scan(cells, mark);
            const bool expected = hasFiveByWalking(cells, mark);
            // Only the presence of a five is compared, as the walking finder knows no line
            // numbers.
            if (result.line.has_value() != expected)
                QFAIL(qPrintable(QStringLiteral("round %1, mark %2").arg(round).arg(QLatin1Char(mark))));
            QVERIFY(result.reads <= static_cast<int>(testing::kMaxCellReads));
            wins += expected ? 1 : 0;
        }
    }
    // 20000 boards with two marks make 40000 verdicts; the limits demand more than 1000 of each
    // kind.
    QVERIFY2(wins > 1000 && wins < 39000, "the random boards must give both verdicts");
}

// A line costs one read for each leading cell with the mark, plus one for the cell that fails it.
// With only cell 1 marked that is 189 * 1 + 3 * 2 = 195.
void TestBoard::readsStopAtTheFirstCellWithoutTheMark_data()
{
    QTest::addColumn<QList<int>>("oCells");
    QTest::addColumn<int>("reads");
    using L = QList<int>;
    // An empty board costs one read per line.
    QTest::newRow("empty") << L{} << 192;
    // Cell 1 starts three lines (row, column, diagonal); each then fails at its second cell.
    QTest::newRow("cell 1") << L{1} << 195;
    // A five in line 1 ends the scan after its five cells.
    QTest::newRow("line 1 complete") << L{1, 2, 3, 4, 5} << 5;
    // The same five one row down: the first six lines fail at once, then line 7 is read whole.
    QTest::newRow("line 7 complete") << L{11, 12, 13, 14, 15} << 6 + 5;
}

void TestBoard::readsStopAtTheFirstCellWithoutTheMark()
{
    QFETCH(QList<int>, oCells);
    QFETCH(int, reads);
    QCOMPARE(scan(boardFrom(oCells, {}), 'O').reads, reads);
}

void TestBoard::everyCellKnowsItsLines()
{
    for (int cell = 1; cell <= board::kCells; ++cell) {
        QList<std::size_t> expected;
        for (std::size_t i = 0; i < lines::kLines.size(); ++i) {
            const lines::Line &line = lines::kLines[i];
            // Lines hold board indices, so the cell number is converted before the search.
            if (std::find(line.begin(), line.end(), board::indexOf(cell)) != line.end())
                expected.append(i);
        }
        const lines::CellLines &through = board::linesThrough(cell);
        QList<std::size_t> listed;
        // Only the first count entries are meaningful. The comparison below includes their order,
        // so a cell's lines must be listed by rising index, counted from 0.
        for (int k = 0; k < through.count; ++k)
            listed.append(through.line[static_cast<std::size_t>(k)]);
        QCOMPARE(listed, expected);
    }
}

// After a move, a five exists anywhere for the mover exactly when one passes through
// the cell just played, given there was none before it: play random games and compare.
void TestBoard::checkThroughACellAgreesWithTheFullScan()
{
    QRandomGenerator random(19991231);
    int fives = 0;
    for (int round = 0; round < 5000; ++round) {
        Cells cells;
        cells.fill('.');
        QList<int> free;
        for (int n = 1; n <= board::kCells; ++n)
            free.append(n);
        char mover = 'O';
        while (!free.isEmpty()) {
            // Taking the cell out of the list keeps any cell from being played twice.
            const int cell = free.takeAt(static_cast<qsizetype>(random.bounded(static_cast<int>(free.size()))));
            // The mark must be on the board before either check, since both read the position
            // after the move.
            cells[static_cast<std::size_t>(cell)] = mover;
            const bool throughCell = board::completesFive(cell, [&](int n) {
                return cells[static_cast<std::size_t>(n)] == mover;
            });
            const bool anywhere = scan(cells, mover).line.has_value();
            if (throughCell != anywhere)
                QFAIL(qPrintable(QStringLiteral("round %1, cell %2").arg(round).arg(cell)));
            if (anywhere) {
                ++fives;
                // Stopping at the first five keeps the condition that none existed before a move.
                // A game that fills the board without one simply ends.
                break;
            }
            mover = mover == 'O' ? 'X' : 'O';
        }
    }
    QVERIFY2(fives > 1000, "the random games must end in fives often");
}

// Supplies main() without creating an application object. The moc include below is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestBoard)
#include "test_board.moc"
