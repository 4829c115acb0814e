// test_match.cpp: the whole match without a window or a thread: phases, the computer's requests and answers, take-backs, hints, the end due, records saved and opened, stepping and playing on.
// SPDX-License-Identifier: MIT
#include "boards.h"
#include "game/match.h"
#include "game/record.h"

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
    case Phase::Shown:
        return u"shown"_s;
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
    const game::Game &game = match.game();
    return u"%1 %2 to move %3, hint %4, searching %5, board %6, marks %7 of %8, %9 and %10, records %11 and %12"_s
        .arg(phaseName(match.phase()))
        .arg(game.toMove() == Mark::O ? u"O"_s : u"X"_s)
        .arg(game.gameNumber())
        .arg(match.hint() ? QString::number(*match.hint()) : u"none"_s)
        .arg(!searching ? u"nothing"_s : *searching == Task::Move ? u"move"_s : u"hint"_s)
        .arg(board + (match.boardOpen() ? u" open"_s : u" locked"_s))
        .arg(match.marksReached())
        .arg(match.marks().size())
        .arg(game.name(Mark::O), game.name(Mark::X))
        .arg(game.record(Mark::O).marks)
        .arg(game.record(Mark::X).marks);
}

// Records the walks open, by their names in the steps.
game::GameRecord recordNamed(const QString &name)
{
    const auto marks = [](std::initializer_list<int> cells) {
        std::vector<game::RecordedMark> marks;
        int ms = 100;
        for (int cell : cells)
            marks.push_back({cell, ms += 100});
        return marks;
    };
    if (name == u"unfinished"_s)
        return {marks({45, 46, 55, 56}), u"Adam"_s, u"Eva"_s};
    if (name == u"won by X"_s) // X's five across row 2, cells 11..15
        return {marks({1, 11, 2, 12, 3, 13, 4, 14, 99, 15}), u"Orv"_s, u"Bráška"_s};
    if (name == u"empty"_s)
        return {{}, u"Adam"_s, u"Eva"_s};
    // A mark on a taken cell: the rules refuse it, whatever a file said.
    return {marks({45, 46, 45}), u"Adam"_s, u"Eva"_s};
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
    void timesOfTheMarks();
    void savedGameOpensAsTheSameGame();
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
    // A won game stepped through from its end and back, then played on from an earlier
    // mark: the marks after it go, and the win played on sets no record.
    QStringList stepped{u"save: names entry"_s, u"back: names entry"_s, u"names: person to move"_s,
                        u"save: person to move"_s};
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14})
        stepped << u"mark %1: person to move"_s.arg(cell);
    stepped << u"back: person to move"_s << u"mark 5: end due"_s << u"save: end due"_s << u"back: end due"_s
            << u"show end: ending"_s << u"back: ending"_s << u"announced: ending"_s << u"shown: over"_s
            << u"records 5 0: over"_s << u"save: over"_s << u"forward: over"_s << u"end: over"_s
            << u"back: shown"_s << u"back: shown"_s << u"mark 4: shown"_s << u"forward: shown"_s
            << u"end: over"_s << u"start: shown"_s << u"back: shown"_s << u"forward: shown"_s
            << u"end: over"_s << u"back: shown"_s << u"save: shown"_s << u"take-back: shown"_s
            << u"hint: shown"_s << u"mark 14: shown"_s << u"mark 50: person to move"_s
            << u"back: person to move"_s << u"mark 15: end due"_s << u"show end: ending"_s
            << u"announced: ending"_s << u"shown: over"_s << u"records 5 0: over"_s
            << u"new game: names entry"_s;
    QTest::newRow("a game of two stepped through and played on") << stepped;
    // Records open wherever a new game could start, as a game of two under their names;
    // a finished one is over at once, announced by nobody and written into no record.
    QTest::newRow("records opened")
        << QStringList{u"open unfinished: shown"_s, u"save: shown"_s, u"end: shown"_s, u"forward: shown"_s,
                       u"start: shown"_s, u"forward: shown"_s, u"end: shown"_s, u"open refused: shown"_s,
                       u"mark 65: person to move"_s, u"mark 66: person to move"_s, u"back: person to move"_s,
                       u"open won by X: over"_s, u"records 0 0: over"_s, u"show end: over"_s,
                       u"mark 20: over"_s, u"back: shown"_s, u"end: over"_s, u"open refused: over"_s,
                       u"open empty: shown"_s, u"back: shown"_s, u"save: shown"_s, u"mark 1: person to move"_s,
                       u"new game: names entry"_s, u"names: person to move"_s, u"open won by X: over"_s,
                       u"new game: names entry"_s};
    // Against the computer a game is stepped through once it is over; from an earlier
    // mark it goes on as a game of two, and the next game is the computer's again.
    QTest::newRow("against the computer, stepped through and played on")
        << QStringList{u"computer as X: names entry"_s, u"names: person to move"_s, u"mark 1: computer to move"_s,
                       u"save: computer to move"_s, u"back: computer to move"_s, u"answer 11: person to move"_s,
                       u"mark 2: computer to move"_s, u"answer 12: person to move"_s, u"mark 3: computer to move"_s,
                       u"answer 13: person to move"_s, u"mark 4: computer to move"_s, u"answer 14: person to move"_s,
                       u"mark 5: end due"_s, u"show end: ending"_s, u"announced: ending"_s, u"shown: over"_s,
                       u"records 5 0: over"_s, u"back: shown"_s, u"back: shown"_s, u"hint: shown"_s,
                       u"mark 15: person to move"_s, u"mark 50: person to move"_s, u"mark 16: person to move"_s,
                       u"hint: person to move"_s, u"new game: names entry"_s, u"names: person to move"_s,
                       u"mark 45: computer to move"_s, u"open unfinished: shown"_s, u"late 46: shown"_s,
                       u"mark 65: person to move"_s, u"mark 66: person to move"_s};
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
        } else if (verb == u"save"_s) {
            // Saving gives the game and changes nothing of it.
            const std::optional<game::GameRecord> saved = match.recordToSave();
            QCOMPARE(saved.has_value(), match.allows(Happening::Save));
            if (saved) {
                QCOMPARE(saved->marks, match.marks());
                QCOMPARE(saved->nameO, match.game().name(Mark::O));
                QCOMPARE(saved->nameX, match.game().name(Mark::X));
            }
        } else if (verb == u"open"_s) {
            const QString name = command.section(u' ', 1);
            const game::GameRecord record = recordNamed(name);
            const bool opened = match.openRecord(record);
            allowed = match.allows(Happening::Open) && name != u"refused"_s;
            QCOMPARE(opened, *allowed);
            if (opened) {
                QCOMPARE(match.marks(), record.marks);
                QCOMPARE(match.marksReached(), int(record.marks.size()));
                QCOMPARE(match.game().name(Mark::X), record.nameX);
                QVERIFY(!match.game().computerMark());
                QVERIFY(!match.endDue());
            }
        } else if (verb == u"back"_s || verb == u"forward"_s || verb == u"start"_s || verb == u"end"_s) {
            const int reached = match.marksReached();
            const bool later = verb == u"forward"_s || verb == u"end"_s;
            const bool moves = later ? reached < int(match.marks().size()) : reached > 0;
            allowed = match.allows(Happening::Step) && moves;
            const auto to = verb == u"back"_s      ? Match::StepTo::Back
                            : verb == u"forward"_s ? Match::StepTo::Forward
                            : verb == u"start"_s   ? Match::StepTo::Start
                                                   : Match::StepTo::End;
            QCOMPARE(match.step(to), *allowed);
            // The Board holds the game's first marks, as many as the step reached.
            const int expected = !*allowed ? reached
                                 : verb == u"back"_s ? reached - 1
                                 : verb == u"forward"_s ? reached + 1
                                 : verb == u"start"_s ? 0
                                                      : int(match.marks().size());
            QCOMPARE(match.marksReached(), expected);
            for (int i = 0; i < int(match.marks().size()); ++i) {
                const int marked = match.marks()[std::size_t(i)].cell;
                const std::optional<Mark> shown = i < expected ? std::optional(i % 2 ? Mark::X : Mark::O) : std::nullopt;
                QCOMPARE(match.game().at(marked), shown);
            }
        } else if (verb == u"records"_s) {
            QCOMPARE(match.game().record(Mark::O).marks, command.section(u' ', 1, 1).toInt());
            QCOMPARE(match.game().record(Mark::X).marks, command.section(u' ', 2, 2).toInt());
        } else if (command == u"names"_s) {
            allowed = may(Happening::ConfirmNames);
            const std::optional<Mark> computerMark = match.game().computerMark();
            match.confirmNames(computerMark == Mark::O ? u"Počítač"_s : u"Adam"_s,
                               computerMark == Mark::X ? u"Počítač"_s : u"Eva"_s);
        } else if (verb == u"mark"_s) {
            // A mark plays on in a shown game; either way only on an empty cell.
            allowed = (match.allows(Happening::Mark) || match.allows(Happening::PlayOn)) && !match.game().at(cell);
            const std::size_t playedOn = std::size_t(match.marksReached());
            const bool playingOn = match.allows(Happening::PlayOn);
            const std::vector<game::RecordedMark> marks = match.marks();
            match.place(cell);
            if (*allowed) {
                // The marks after the one reached are dropped, the new one kept in their place.
                std::vector<game::RecordedMark> kept(marks.begin(), marks.begin() + qsizetype(playedOn));
                kept.push_back({cell, 0});
                QVERIFY2(match.marks() == kept, qPrintable(step));
                // Played on, it is a game of two whose win sets no record.
                if (playingOn)
                    QVERIFY(!match.game().playedWhole() && !match.game().computerMark());
            }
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
            QVERIFY2(!*allowed || match.game().computerMark(), qPrintable(step));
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

// Each mark keeps the time from the position before it to the mark: the names for the
// first, the computer's answer for the player's next, a take-back or a step for a mark
// played from there. An opened record keeps its times; playing on adds the new mark's.
void TestMatch::timesOfTheMarks()
{
    FakeComputer computer;
    std::int64_t now = 1000;
    Match match(computerAs(Mark::X), [&now] { return now; });
    match.setComputer(&computer);
    const auto at = [&now](std::int64_t ms) { now = ms; };
    match.confirmNames(u"Eva"_s, u"Počítač"_s);
    at(3500);
    match.place(45);
    at(3600);
    match.answer(computer.asked.back().ticket, 56);
    at(4000);
    match.place(34);
    at(4100);
    match.answer(computer.asked.back().ticket, 67);
    at(5000);
    match.takeBack();
    at(5600);
    match.place(23);
    using Marks = std::vector<game::RecordedMark>;
    QCOMPARE(match.marks(), (Marks{{45, 2500}, {56, 100}, {23, 600}}));
    const game::GameRecord saved = *match.recordToSave();
    QCOMPARE(saved.marks, match.marks());
    QCOMPARE(saved.nameO, u"Eva"_s);
    QCOMPARE(saved.nameX, u"Počítač"_s);

    at(9000);
    game::GameRecord record{{{45, 1200}, {46, 0}, {55, 3000}, {56, 800}}, u"Adam"_s, u"Eva"_s};
    QVERIFY(match.openRecord(record));
    QCOMPARE(match.marks(), record.marks);
    at(9300);
    QVERIFY(match.step(Match::StepTo::Back));
    QVERIFY(match.step(Match::StepTo::Back));
    at(10'000);
    QCOMPARE(match.place(65).outcome, game::Move::Outcome::Placed);
    at(10'250);
    match.place(66);
    QCOMPARE(match.marks(), (Marks{{45, 1200}, {46, 0}, {65, 700}, {66, 250}}));
    // A clock that went back gives no negative time.
    at(0);
    match.place(75);
    QCOMPARE(match.marks().back(), (game::RecordedMark{75, 0}));
}

// A game written as a record and read back opens as the game it was: the same marks and
// names, the same Board and end, with nothing written into the records of the run that
// opens it. A game won in this run and the same game opened look alike, but only the one
// played set a record.
void TestMatch::savedGameOpensAsTheSameGame()
{
    std::int64_t now = 0;
    Match played(game::OpponentChoice{}, [&now] { return now += 1500; });
    played.confirmNames(u"ZeVRIKek"_s, u"Eva"_s);
    for (int cell : {45, 1, 46, 2, 47, 3, 48, 4, 49}) {
        QVERIFY(played.allows(Happening::Save));
        played.place(cell);
    }
    QVERIFY(played.showEnd());
    played.endAnnounced();
    played.endShown();
    const std::optional<game::GameRecord> saved = played.recordToSave();
    QVERIFY(saved);
    QCOMPARE(saved->marks.size(), std::size_t{9});
    QCOMPARE(saved->marks.front(), (game::RecordedMark{45, 1500}));
    const QByteArray bytes = game::writeRecord(*saved);
    QVERIFY(bytes.startsWith("Piskvorky 10x10, 11:11, 0\r\n5,5,1500\r\n1,1,1500\r\n"));
    const game::RecordReading reading = game::readRecord(bytes);
    QVERIFY(!reading.problem);
    QCOMPARE(reading.record, *saved);

    Match opened;
    QVERIFY(opened.openRecord(reading.record));
    QCOMPARE(pictureOf(opened).section(u", "_s, 3, 5), pictureOf(played).section(u", "_s, 3, 5));
    QCOMPARE(opened.phase(), Phase::Over);
    QVERIFY(!opened.endDue());
    QVERIFY(!opened.boardOpen());
    QCOMPARE(opened.game().winner(), std::optional(Mark::O));
    QCOMPARE(opened.recordToSave(), saved);
    QCOMPARE(played.game().record(Mark::O).marks, 5);
    QCOMPARE(opened.game().record(Mark::O).marks, 0);
    QVERIFY(!opened.game().playedWhole());
    // The same record opened over the played game replaces it, and its record stays.
    QVERIFY(played.openRecord(reading.record));
    QCOMPARE(played.game().record(Mark::O).marks, 5);
    QCOMPARE(played.game().record(Mark::O).holder, u"ZeVRIKek"_s);
}

QTEST_APPLESS_MAIN(TestMatch)
#include "test_match.moc"
