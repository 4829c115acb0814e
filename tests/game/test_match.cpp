// test_match.cpp: the whole match without a window or a thread: phases, the computer's requests and answers, take-backs, hints and the end due.
// SPDX-License-Identifier: MIT
#include "boards.h"
#include "game/match.h"

#include <QTest>

#include <algorithm>

#include <vector>

using namespace Qt::StringLiterals;
using game::ComputerRequest;
using game::Mark;
using game::Match;
using Phase = Match::Phase;
using Happening = Match::Happening;
using Task = ComputerRequest::Task;

namespace {

// Stands in for the computer: it keeps what it is asked and answers only when the test
// hands the match an answer, so every answer can come as late as a test likes.
class FakeComputer : public game::ComputerOpponent
{
public:
    void ask(const ComputerRequest &request) override { asked.push_back(request); }
    void stop() override { ++stops; }
    void newGame() override { ++newGames; }

    std::vector<ComputerRequest> asked;
    int stops = 0;
    int newGames = 0;
};

QString phaseName(Phase phase)
{
    switch (phase) {
    case Phase::NamesEntry:
        return u"names entry"_s;
    case Phase::PersonToMove:
        return u"person to move"_s;
    case Phase::ComputerToMove:
        return u"computer to move"_s;
    case Phase::EndDue:
        return u"end due"_s;
    case Phase::Ending:
        return u"ending"_s;
    case Phase::Over:
        return u"over"_s;
    }
    return {};
}

// Everything a window could show of the match, in one line.
QString pictureOf(const Match &match)
{
    QString board;
    for (int cell = 1; cell <= board::kCells; ++cell) {
        const std::optional<Mark> mark = match.game().at(cell);
        board += mark ? (*mark == Mark::O ? u'O' : u'X') : u'.';
    }
    const std::optional<Task> searching = match.searching();
    return u"%1 %2 to move %3, hint %4, searching %5, board %6"_s.arg(phaseName(match.phase()))
        .arg(match.game().toMove() == Mark::O ? u"O"_s : u"X"_s)
        .arg(match.game().gameNumber())
        .arg(match.hint() ? QString::number(*match.hint()) : u"none"_s)
        .arg(!searching ? u"nothing"_s : *searching == Task::Move ? u"move"_s : u"hint"_s)
        .arg(board + (match.boardOpen() ? u" open"_s : u" locked"_s));
}

game::OpponentChoice computerAs(Mark mark)
{
    return {.computer = true, .computerMark = mark, .strength = 2};
}

} // namespace

class TestMatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void phasesOfAMatch_data();
    void phasesOfAMatch();
    void requestsCarryThePosition();
    void answersThatNoLongerFit_data();
    void answersThatNoLongerFit();
    void endWaitsUntilItIsShown();
    void takeBackToTheStart();
    void computersLatestMark();
};

void TestMatch::phasesOfAMatch_data()
{
    // Each step is a command and the phase it leaves the match in. A command whose phase
    // does not allow it must change nothing at all; one that is allowed must change
    // something. "late" answers with the ticket of a request given up since, and must
    // never change anything.
    QTest::addColumn<QStringList>("steps");
    QStringList twoWon{u"start: names entry"_s,      u"mark 45: names entry"_s,      u"hint: names entry"_s,
                       u"show end: names entry"_s,   u"two players: names entry"_s,  u"names: person to move"_s,
                       u"hint: person to move"_s,    u"take-back: person to move"_s, u"names: person to move"_s};
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14})
        twoWon << u"mark %1: person to move"_s.arg(cell);
    twoWon << u"mark 5: end due"_s << u"mark 50: end due"_s << u"take-back: end due"_s << u"names: end due"_s
           << u"show end: ending"_s << u"new game: ending"_s << u"mark 50: ending"_s << u"announced: ending"_s
           << u"shown: over"_s << u"take-back: over"_s << u"new game: names entry"_s
           << u"two players: names entry"_s;
    QTest::newRow("a game of two, won") << twoWon;
    QTest::newRow("a game of two, drawn")
        << QStringList{u"names: person to move"_s, u"fill the drawn Board: end due"_s, u"show end: ending"_s,
                       u"announced: ending"_s, u"shown: over"_s, u"new game: names entry"_s};
    QTest::newRow("against the computer as X")
        << QStringList{u"start: names entry"_s,
                       u"computer as X: names entry"_s,
                       u"hint: names entry"_s,
                       u"names: person to move"_s,
                       u"take-back: person to move"_s,
                       u"mark 45: computer to move"_s,
                       u"mark 46: computer to move"_s,
                       u"hint: computer to move"_s,
                       u"take-back: person to move"_s,
                       u"late 46: person to move"_s,
                       u"mark 45: computer to move"_s,
                       u"answer 56: person to move"_s,
                       u"hint: person to move"_s,
                       u"found 34: person to move"_s,
                       u"mark 34: computer to move"_s,
                       u"answer 67: person to move"_s,
                       u"hint: person to move"_s,
                       u"mark 23: computer to move"_s,
                       u"late 12: computer to move"_s,
                       u"answer 12: person to move"_s,
                       u"take-back: person to move"_s,
                       u"mark 23: computer to move"_s,
                       u"answer 12: person to move"_s,
                       u"new game: names entry"_s,
                       u"late 78: names entry"_s};
    // The computer wins under a window: its end stays due until the window has gone,
    // and the opponent window's OK may start a new game before it is shown.
    QTest::newRow("the computer as O wins")
        << QStringList{u"computer as O: names entry"_s, u"names: computer to move"_s, u"answer 1: person to move"_s,
                       u"mark 91: computer to move"_s,  u"answer 2: person to move"_s, u"mark 92: computer to move"_s,
                       u"answer 3: person to move"_s,  u"mark 93: computer to move"_s, u"answer 4: person to move"_s,
                       u"mark 94: computer to move"_s, u"answer 5: end due"_s,         u"hint: end due"_s,
                       u"take-back: end due"_s,        u"computer as X: names entry"_s, u"late 6: names entry"_s};
    QTest::newRow("a new game while the computer thinks")
        << QStringList{u"computer as O: names entry"_s, u"names: computer to move"_s, u"new game: names entry"_s,
                       u"late 55: names entry"_s,       u"names: computer to move"_s, u"answer 55: person to move"_s};
}

void TestMatch::phasesOfAMatch()
{
    QFETCH(QStringList, steps);
    FakeComputer computer;
    Match match;
    match.setComputer(&computer);
    std::uint64_t givenUp = 0; // a ticket the match no longer waits for
    for (const QString &step : steps) {
        const QString command = step.section(u": "_s, 0, 0);
        const QString verb = command.section(u' ', 0, 0);
        const int cell = command.section(u' ', -1).toInt();
        const QString before = pictureOf(match);
        if (!computer.asked.empty() && match.searching() && verb != u"late"_s)
            givenUp = computer.asked.back().ticket;
        const auto may = [&match](Happening what) { return std::optional(match.allows(what)); };
        std::optional<bool> allowed; // whether the phase allowed it, for a command the table covers
        if (command == u"two players"_s || command.startsWith(u"computer as "_s)) {
            allowed = may(Happening::NewGame);
            match.chooseOpponent(command == u"two players"_s ? game::OpponentChoice{}
                                                               : computerAs(command.endsWith(u'O') ? Mark::O : Mark::X));
        } else if (command == u"names"_s) {
            allowed = may(Happening::ConfirmNames);
            const std::optional<Mark> computerMark = match.game().computerMark();
            match.confirmNames(computerMark == Mark::O ? u"Počítač"_s : u"Adam"_s,
                               computerMark == Mark::X ? u"Počítač"_s : u"Eva"_s);
        } else if (verb == u"mark"_s) {
            allowed = may(Happening::Mark);
            match.place(cell);
        } else if (verb == u"answer"_s || verb == u"found"_s) {
            allowed = may(verb == u"answer"_s ? Happening::ComputersAnswer : Happening::HintFound);
            QVERIFY2(!computer.asked.empty(), qPrintable(step));
            QCOMPARE(computer.asked.back().task, verb == u"answer"_s ? Task::Move : Task::Hint);
            match.answer(computer.asked.back().ticket, cell);
        } else if (verb == u"late"_s) {
            QVERIFY2(givenUp != 0, qPrintable(step));
            QCOMPARE(match.answer(givenUp, cell), Match::Answer::Dropped);
            allowed = false;
        } else if (command == u"hint"_s) {
            allowed = may(Happening::Hint);
            match.askForHint();
        } else if (command == u"take-back"_s) {
            allowed = may(Happening::TakeBack);
            match.takeBack();
        } else if (command == u"new game"_s) {
            allowed = may(Happening::NewGame);
            match.newGame();
        } else if (command == u"fill the drawn Board"_s) {
            for (int click : testing::fillClicks(testing::kDrawnBoard))
                match.place(click);
        } else if (command == u"show end"_s) {
            allowed = may(Happening::EndShown);
            match.showEnd();
        } else if (command == u"announced"_s) {
            match.endAnnounced();
        } else if (command == u"shown"_s) {
            match.endShown();
        } else {
            QCOMPARE(command, u"start"_s);
        }
        const QString after = pictureOf(match);
        QVERIFY2(phaseName(match.phase()) == step.section(u": "_s, 1), qPrintable(step + u" → "_s + after));
        // A command the phase refused left the match exactly as it was; one it allowed changed it.
        if (allowed)
            QVERIFY2((after != before) == *allowed, qPrintable(step + u" → "_s + after));
        // The computer is asked for a move exactly while it is to move.
        QCOMPARE(match.searching() == Task::Move, match.phase() == Phase::ComputerToMove);
        if (match.searching())
            QCOMPARE(computer.asked.back().task, *match.searching());
    }
}

// The computer is asked about the position as it stands, with the side to move, its
// strength, and a new ticket every time.
void TestMatch::requestsCarryThePosition()
{
    FakeComputer computer;
    Match match(computerAs(Mark::X));
    match.setComputer(&computer);
    QCOMPARE(match.confirmNames(u"Eva"_s, u"Počítač"_s), game::NamesVerdict::Accepted);
    QVERIFY(computer.asked.empty());
    match.place(45);
    QCOMPARE(computer.asked.size(), std::size_t{1});
    const ComputerRequest first = computer.asked.back();
    QCOMPARE(first.task, Task::Move);
    QCOMPARE(first.toMove, Mark::X);
    QCOMPARE(first.strength, 2);
    QCOMPARE(first.cells[std::size_t(board::indexOf(45))], std::optional(Mark::O));
    QCOMPARE(std::count(first.cells.begin(), first.cells.end(), std::nullopt), 99);
    QCOMPARE(match.answer(first.ticket, 56), Match::Answer::Moved);
    QCOMPARE(match.game().at(56), std::optional(Mark::X));
    QVERIFY(match.askForHint());
    const ComputerRequest hint = computer.asked.back();
    QCOMPARE(hint.task, Task::Hint);
    QCOMPARE(hint.toMove, Mark::O);
    QVERIFY(hint.ticket != first.ticket);
    // The same answer twice is taken once.
    QCOMPARE(match.answer(hint.ticket, 34), Match::Answer::HintShown);
    QCOMPARE(match.answer(hint.ticket, 35), Match::Answer::Dropped);
    QCOMPARE(match.hint(), std::optional(34));
}

void TestMatch::answersThatNoLongerFit_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("move of an earlier game") << u"move, earlier game"_s;
    QTest::newRow("hint of an earlier game") << u"hint, earlier game"_s;
    QTest::newRow("hint on a cell taken since") << u"hint, taken cell"_s;
    QTest::newRow("hint while the computer is to move") << u"hint, computer to move"_s;
    QTest::newRow("move after a take-back") << u"move, take-back"_s;
    QTest::newRow("move on a taken cell") << u"move, taken cell"_s;
    QTest::newRow("move off the Board") << u"move, off the Board"_s;
}

// Whatever the answer was asked for, it is taken only while the match still waits for
// it and the position still takes it; otherwise nothing changes.
void TestMatch::answersThatNoLongerFit()
{
    QFETCH(QString, answer);
    FakeComputer computer;
    Match match(computerAs(Mark::X));
    match.setComputer(&computer);
    match.confirmNames(u"Eva"_s, u"Počítač"_s);
    match.place(45);
    match.answer(computer.asked.back().ticket, 56);
    std::uint64_t ticket = 0;
    int cell = 34;
    if (answer == u"move, earlier game"_s) {
        match.place(34);
        ticket = computer.asked.back().ticket;
        match.newGame();
        match.confirmNames(u"Eva"_s, u"Počítač"_s);
        match.place(45);
    } else if (answer == u"hint, earlier game"_s) {
        match.askForHint();
        ticket = computer.asked.back().ticket;
        match.newGame();
        match.confirmNames(u"Eva"_s, u"Počítač"_s);
    } else if (answer == u"hint, taken cell"_s) {
        // The hint's search is given up by the mark; had its answer been on its way, the
        // cell it names is taken now.
        match.askForHint();
        ticket = computer.asked.back().ticket;
        match.place(34);
    } else if (answer == u"hint, computer to move"_s) {
        match.askForHint();
        ticket = computer.asked.back().ticket;
        match.place(33);
        cell = 12;
    } else if (answer == u"move, take-back"_s) {
        match.place(34);
        ticket = computer.asked.back().ticket;
        match.takeBack();
    } else {
        match.place(34);
        ticket = computer.asked.back().ticket;
        cell = answer == u"move, taken cell"_s ? 45 : 101;
    }
    const QString before = pictureOf(match);
    QCOMPARE(match.answer(ticket, cell), Match::Answer::Dropped);
    QCOMPARE(pictureOf(match), before);
}

// An end is due from the mark that made it until the window shows it: nothing is taken
// meanwhile but a new game, and once shown the Board locks after the box.
void TestMatch::endWaitsUntilItIsShown()
{
    Match match;
    match.confirmNames(u"Orv"_s, u"Eva"_s);
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14})
        match.place(cell);
    QVERIFY(!match.endDue());
    QCOMPARE(match.place(5).outcome, game::Move::Outcome::Won);
    const std::optional<Match::End> due = match.endDue();
    QVERIFY(due);
    QCOMPARE(due->mover, Mark::O);
    QVERIFY(due->winnerWindowOpens);
    QVERIFY(match.boardOpen());
    QCOMPARE(match.game().record(Mark::O).marks, 5);
    const std::optional<Match::End> shown = match.showEnd();
    QVERIFY(shown);
    QVERIFY(!match.showEnd());
    QVERIFY(!match.endDue());
    QVERIFY(match.boardOpen());
    match.endAnnounced();
    QVERIFY(!match.boardOpen());
    QCOMPARE(match.phase(), Phase::Ending);
    match.endShown();
    QCOMPARE(match.phase(), Phase::Over);
    QVERIFY(!match.showEnd());
}

// Take-backs against the computer walk the game back to its first mark, a move and its
// answer at a time, and no further.
void TestMatch::takeBackToTheStart()
{
    FakeComputer computer;
    Match match(computerAs(Mark::O));
    match.setComputer(&computer);
    match.confirmNames(u"Počítač"_s, u"Eva"_s);
    match.answer(computer.asked.back().ticket, 55);
    for (auto [mine, its] : {std::pair{45, 46}, std::pair{35, 36}}) {
        match.place(mine);
        match.answer(computer.asked.back().ticket, its);
    }
    QCOMPARE(match.takeBack(), (std::vector<int>{36, 35}));
    QCOMPARE(match.takeBack(), (std::vector<int>{46, 45}));
    QVERIFY(!match.allows(Happening::TakeBack));
    QVERIFY(match.takeBack().empty());
    QCOMPARE(match.game().moves(), std::vector<int>{55});
    QCOMPARE(match.phase(), Phase::PersonToMove);
}

// The frame over the computer's latest mark: on it while it is the latest mark, its move
// kept after the player's next one, and the earlier one's again after a take-back.
void TestMatch::computersLatestMark()
{
    FakeComputer computer;
    Match match(computerAs(Mark::X));
    match.setComputer(&computer);
    match.confirmNames(u"Eva"_s, u"Počítač"_s);
    QVERIFY(!match.computersLatestMark());
    match.place(45);
    QVERIFY(!match.computersLatestMark());
    match.answer(computer.asked.back().ticket, 56);
    QCOMPARE(match.computersLatestMark(), std::optional(56));
    QVERIFY(match.computersMarkIsLatest());
    match.place(34);
    QCOMPARE(match.computersLatestMark(), std::optional(56));
    QVERIFY(!match.computersMarkIsLatest());
    match.answer(computer.asked.back().ticket, 67);
    QCOMPARE(match.computersLatestMark(), std::optional(67));
    match.takeBack();
    QCOMPARE(match.computersLatestMark(), std::optional(56));
    QVERIFY(match.computersMarkIsLatest());
    match.newGame();
    QVERIFY(!match.computersLatestMark());
}

QTEST_APPLESS_MAIN(TestMatch)
#include "test_match.moc"
