// test_brain.cpp: brain-protocol sessions as lines in and lines out, bad input included, and the console program itself.
// SPDX-License-Identifier: MIT
#include "brain/linesplitter.h"
#include "brain/session.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <set>

namespace {

// Any legal-looking move: the tests that need a particular one name it.
const QString kAnyMove = QStringLiteral("<move>");

// Feeds whole lines straight to the session, past the LineSplitter, and joins the answers into one
// flat list. A line without an answer adds nothing and a line may add several, so positions in the
// result don't match positions in the input. The session is the caller's, so a later call goes on
// with the same game.
QStringList run(brain::Session &session, const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines) {
        brain::InputLine input{line.toStdString(), false};
        for (const std::string &answer : session.handle(input))
            out << QString::fromStdString(answer);
    }
    return out;
}

// A fixed seed and a node limit instead of a clock keep the answers from depending on the
// machine's speed. The settings come back by value, so a test can change its own copy, as
// movesAreOnEmptyCells does.
brain::SessionSettings quick()
{
    brain::SessionSettings settings;
    settings.maxNodes = 5'000;
    settings.seed = 1;
    settings.tableBytes = 1 << 20;
    return settings;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the slot of the same name. The tests build their own sessions or splitters, so
// none relies on what an earlier one left behind.
class BrainTest : public QObject {
    Q_OBJECT

private slots:
    void sessions_data();
    void sessions();
    void movesAreOnEmptyCells();
    void badBytes_data();
    void badBytes();
    void endOfInputInsideBoard();
    void endStopsEverything();
    void strengthNames_data();
    void strengthNames();
    void lineSplitter();
    void consoleProgram();
};

// Each row holds the lines sent and the complete list of answers expected, so an extra or a
// missing answer fails it as surely as a wrong one. The error texts are compared word for word.
void BrainTest::sessions_data()
{
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");

    const QString start = QStringLiteral("START 10");
    QTest::newRow("start") << QStringList{start} << QStringList{"OK"};
    QTest::newRow("start in lower case") << QStringList{"start 10"} << QStringList{"OK"};
    QTest::newRow("start of another size") << QStringList{"START 15"}
                                           << QStringList{"ERROR only the 10 x 10 board is played, not '15'"};
    QTest::newRow("start without a size") << QStringList{"START"} << QStringList{"ERROR only the 10 x 10 board is played, not ''"};
    QTest::newRow("rectstart") << QStringList{"RECTSTART 10,10"} << QStringList{"OK"};
    QTest::newRow("rectstart not square") << QStringList{"RECTSTART 10,12"}
                                          << QStringList{"ERROR only the 10 x 10 board is played, not '10,12'"};
    QTest::newRow("begin") << QStringList{start, "BEGIN"} << QStringList{"OK", kAnyMove};
    QTest::newRow("turn") << QStringList{start, "TURN 0,0"} << QStringList{"OK", kAnyMove};
    QTest::newRow("turn before start") << QStringList{"TURN 3,3"} << QStringList{"ERROR no game started: START 10 comes first"};
    QTest::newRow("begin before start") << QStringList{"BEGIN"} << QStringList{"ERROR no game started: START 10 comes first"};
    QTest::newRow("turn off the board") << QStringList{start, "TURN 10,0", "TURN -1,2"}
        << QStringList{"OK", "ERROR coordinates 10,0 are off the 10 x 10 board", "ERROR coordinates -1,2 are off the 10 x 10 board"};
    QTest::newRow("turn malformed") << QStringList{start, "TURN 3", "TURN a,b", "TURN 3,4,5", "TURN"}
        << QStringList{"OK", "ERROR malformed coordinates '3', expected x,y", "ERROR malformed coordinates 'a,b', expected x,y",
                       "ERROR malformed coordinates '3,4,5', expected x,y", "ERROR malformed coordinates '', expected x,y"};
    // DONE makes the brain answer with a move, and the cells given in the block then count as
    // taken for a later TURN.
    QTest::newRow("turn onto a taken cell") << QStringList{start, "BOARD", "2,2,1", "2,3,2", "DONE", "TURN 2,2"}
        << QStringList{"OK", kAnyMove, "ERROR cell 2,2 is taken"};
    // Owner 1 is the brain itself and 2 its opponent. Both have four in a row against the left
    // edge, so 4,0 wins at once while 4,5 would merely block: the win must come first.
    QTest::newRow("board: five in one") << QStringList{start, "BOARD", "0,0,1", "1,0,1", "2,0,1", "3,0,1", "0,5,2", "1,5,2",
                                                       "2,5,2", "3,5,2", "DONE"}
                                        << QStringList{"OK", "4,0"};
    // Without a four of its own the brain has to block. The opponent's cells 0 to 3 of row 5 start
    // at the edge, so 4,5 is the one cell that would complete the five.
    QTest::newRow("board: block the four") << QStringList{start, "BOARD", "0,0,1", "9,9,1", "0,5,2", "1,5,2", "2,5,2", "3,5,2", "DONE"}
                                           << QStringList{"OK", "4,5"};
    QTest::newRow("board: opponent already has five") << QStringList{start, "BOARD", "0,5,2", "1,5,2", "2,5,2", "3,5,2", "4,5,2", "DONE"}
        << QStringList{"OK", "ERROR no move to make: the board is full or has five in a row"};
    // Only the first fault is reported: the repeated 1,1 gives the error, and the unknown owner 3
    // on the next line adds no second one.
    QTest::newRow("board: bad lines") << QStringList{start, "BOARD", "1,1,1", "1,1,2", "2,2,3", "DONE"}
                                      << QStringList{"OK", "ERROR BOARD rejected: cell 1,1 is given twice"};
    QTest::newRow("board: unknown owner") << QStringList{start, "BOARD", "2,2,3", "DONE"}
        << QStringList{"OK", "ERROR BOARD rejected: unknown owner 3 in '2,2,3', expected 1 or 2"};
    // A rejected block leaves the session started: the second BOARD is read and judged on its own,
    // with no new START.
    QTest::newRow("board: malformed and off-board lines") << QStringList{start, "BOARD", "2,2", "DONE", "BOARD", "12,2,1", "DONE"}
        << QStringList{"OK", "ERROR BOARD rejected: malformed line '2,2', expected x,y,1 or x,y,2",
                       "ERROR BOARD rejected: coordinates 12,2 are off the 10 x 10 board"};
    // Inside a block an empty line is judged as a board line, so the answer differs from the plain
    // empty-line error outside it.
    QTest::newRow("board: empty line inside") << QStringList{start, "BOARD", "", "DONE"}
        << QStringList{"OK", "ERROR BOARD rejected: malformed line '', expected x,y,1 or x,y,2"};
    // A command inside an open block gives the error for the block and is then carried out itself,
    // so TURN still gets its move.
    QTest::newRow("board without done") << QStringList{start, "BOARD", "1,1,1", "TURN 5,5"}
                                        << QStringList{"OK", "ERROR BOARD ended without DONE", kAnyMove};
    QTest::newRow("board before start") << QStringList{"BOARD"} << QStringList{"ERROR no game started: START 10 comes first"};
    QTest::newRow("done without board") << QStringList{start, "DONE"} << QStringList{"OK", "ERROR DONE without BOARD"};
    // Accepted INFO lines are silent, even before START, hence the empty list of answers.
    QTest::newRow("info keys") << QStringList{"INFO timeout_turn 1000", "INFO timeout_match 100000", "INFO time_left 5000",
                                              "INFO max_memory 83886080", "INFO game_type 1", "INFO rule 0", "INFO folder /tmp",
                                              "INFO evaluate 1,1"}
                               << QStringList{};
    QTest::newRow("info rules not played") << QStringList{"INFO rule 1", "INFO rule 4"}
        << QStringList{"ERROR rule 1 is not played: only rule 0, free-style (five or more in a row wins)",
                       "ERROR rule 4 is not played: only rule 0, free-style (five or more in a row wins)"};
    // The key is sent in lower case but named in upper case in the error, and a missing value
    // shows as an empty pair of quotes.
    QTest::newRow("info bad numbers") << QStringList{"INFO timeout_turn fast", "INFO max_memory -5", "INFO rule"}
        << QStringList{"ERROR INFO TIMEOUT_TURN needs a whole number that is not negative, not 'fast'",
                       "ERROR INFO MAX_MEMORY needs a whole number that is not negative, not '-5'",
                       "ERROR INFO RULE needs a whole number that is not negative, not ''"};
    // The three known names are accepted silently, whatever their case or accents. In the unknown
    // one, š and í take two UTF-8 bytes each and each byte is shown as a question mark, which
    // makes four. The backslashes between question marks keep them from forming a trigraph.
    QTest::newRow("info strength") << QStringList{"INFO strength pokrocily", "INFO strength Mistr", "INFO strength Začátečník",
                                                  "INFO strength nejlepší"}
        << QStringList{"ERROR unknown strength 'nejlep?\?\?\?', expected zacatecnik, pokrocily or mistr"};
    QTest::newRow("tiny memory still plays") << QStringList{"INFO max_memory 1", start, "BEGIN"} << QStringList{"OK", kAnyMove};
    // The second TURN 1,1 gets a move rather than a taken-cell error, which shows that RESTART
    // emptied the board.
    QTest::newRow("restart") << QStringList{start, "TURN 1,1", "RESTART", "TURN 1,1"} << QStringList{"OK", kAnyMove, "OK", kAnyMove};
    // The mark taken back is the opponent's, although the brain has answered with a move since.
    // The repeated TAKEBACK then finds the cell empty, so the first one did free it.
    QTest::newRow("takeback") << QStringList{start, "BOARD", "3,3,2", "DONE", "TAKEBACK 3,3", "TAKEBACK 3,3", "TAKEBACK x"}
        << QStringList{"OK", kAnyMove, "OK", "ERROR cell 3,3 is empty, nothing to take back",
                       "ERROR malformed coordinates 'x', expected x,y"};
    // consoleProgram spells out the same reply, so a change to it has to be made in both places.
    QTest::newRow("about") << QStringList{"ABOUT"}
                           << QStringList{R"(name="Zenkolky", version="1.4", author="Orv Software CZ", country="CZ")"};
    QTest::newRow("unknown command") << QStringList{"PLAY 1,1", "SWAP2BOARD"}
        << QStringList{"ERROR unknown command 'PLAY'", "ERROR unknown command 'SWAP2BOARD'"};
    QTest::newRow("empty line") << QStringList{"", "   "} << QStringList{"ERROR empty line", "ERROR empty line"};
    // Plus binds tighter than the stream operator, so the three lists are joined before the row
    // receives them. The lambda is called on the spot.
    QTest::newRow("full board") << QStringList{start, "BOARD"} + [] {
        // Rows of OOXX pairs never hold five; the last cell is the opponent's move.
        QStringList lines;
        // Row 0 gets the owners 1,1,2,2 and so on, and odd rows are shifted by two to start
        // 2,2,1,1. Skipping 9,9 leaves 99 marks and one free cell, so the answer is known exactly.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if (x != 9 || y != 9)
                    lines << QStringLiteral("%1,%2,%3").arg(x).arg(y).arg(((x + 2 * (y % 2)) / 2) % 2 == 0 ? 1 : 2);
        return lines;
    }() + QStringList{"DONE"} << QStringList{"OK", "9,9"};
}

void BrainTest::sessions()
{
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    brain::Session session(quick());
    const QStringList got = run(session, in);
    // The sizes are compared first because a failed QCOMPARE leaves the function, which keeps the
    // indexing of both lists below in range.
    QCOMPARE(got.size(), out.size());
    static const QRegularExpression move(QStringLiteral("^[0-9],[0-9]$"));
    for (int i = 0; i < got.size(); ++i) {
        if (out[i] == kAnyMove)
            QVERIFY2(move.match(got[i]).hasMatch(), qPrintable(got[i]));
        else
            QCOMPARE(got[i], out[i]);
    }
}

void BrainTest::movesAreOnEmptyCells()
{
    // A whole game against itself through two sessions: every answer is a free cell,
    // and the game ends in five or a full Board, not in an error.
    brain::Session first(quick());
    // The second player gets another strength, so the two sides don't choose their moves alike.
    brain::SessionSettings otherSettings = quick();
    otherSettings.strength = engine::Strength::Beginner;
    brain::Session second(otherSettings);
    QCOMPARE(run(first, {"START 10"}), QStringList{"OK"});
    QCOMPARE(run(second, {"START 10"}), QStringList{"OK"});
    std::set<QString> taken;
    QStringList answer = run(first, {"BEGIN"});
    brain::Session *next = &second;
    // Each answer becomes the other session's TURN, and next switches sides after every move. A
    // side that completes five still answers with its move; the other side then reports the end.
    // Since a repeated cell fails the test, the loop can't outlast the 100 cells.
    while (answer.size() == 1 && !answer[0].startsWith(QLatin1String("ERROR"))) {
        QVERIFY2(taken.insert(answer[0]).second, qPrintable(answer[0] + " was played twice"));
        answer = run(*next, {"TURN " + answer[0]});
        next = next == &first ? &second : &first;
    }
    // The loop would also stop on no answer or on some other error, so the ending itself is pinned
    // here.
    QCOMPARE(answer, QStringList{"ERROR no move to make: the board is full or has five in a row"});
    // Nine marks is the shortest possible game: five by the side that began and four by the other.
    QVERIFY(taken.size() >= 9);
}

void BrainTest::badBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("answer");
    // The bytes FF and FE occur nowhere in valid UTF-8. The next two rows hold a slash encoded in
    // two bytes instead of one, and a lead byte whose second byte is missing.
    QTest::newRow("invalid UTF-8") << QByteArray("TURN \xff\xfe") << QByteArray("ERROR line is not valid UTF-8");
    QTest::newRow("overlong encoding") << QByteArray("\xc0\xafTURN") << QByteArray("ERROR line is not valid UTF-8");
    QTest::newRow("cut-off sequence") << QByteArray("ABOUT \xc5") << QByteArray("ERROR line is not valid UTF-8");
    QTest::newRow("very long line") << QByteArray(100'000, 'A') << QByteArray("ERROR line longer than 1024 bytes");
    QTest::newRow("control bytes") << QByteArray("\x01\x02", 2) << QByteArray("ERROR unknown command '?\?'");
    // The explicit length is needed because a NUL would otherwise end the array after ABO.
    QTest::newRow("NUL in a command") << QByteArray("ABO\0UT", 6) << QByteArray("ERROR unknown command 'ABO?UT'");
}

void BrainTest::badBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, answer);
    brain::LineSplitter splitter;
    std::vector<brain::InputLine> lines;
    // The bad bytes arrive without a line ending, which comes with the next feed, so the splitter
    // has to carry them over. The view is given its size so that a NUL inside doesn't cut it
    // short.
    splitter.feed(std::string_view(bytes.constData(), bytes.size()) , lines);
    splitter.feed("\r\nABOUT\r\n", lines);
    // Exactly two lines: the bad one is neither split up nor allowed to swallow the ABOUT behind
    // it, even at 100,000 bytes.
    QCOMPARE(lines.size(), std::size_t{2});
    brain::Session session(quick());
    const auto first = session.handle(lines[0]);
    QCOMPARE(first.size(), std::size_t{1});
    QCOMPARE(QByteArray::fromStdString(first[0]), answer);
    // The session goes on as if nothing had happened.
    QCOMPARE(session.handle(lines[1]).size(), std::size_t{1});
}

void BrainTest::endOfInputInsideBoard()
{
    brain::Session session(quick());
    run(session, {"START 10", "BOARD", "1,1,1"});
    QCOMPARE(session.endOfInput(), std::vector<std::string>{"ERROR input ended inside BOARD, before DONE"});
    // The counterpart: with no block open, the end of input in the middle of a game is no error.
    brain::Session idle(quick());
    run(idle, {"START 10", "TURN 1,1"});
    QVERIFY(idle.endOfInput().empty());
}

void BrainTest::endStopsEverything()
{
    brain::Session session(quick());
    QCOMPARE(run(session, {"START 10", "END"}), QStringList{"OK"});
    QVERIFY(session.ended());
    // ABOUT is answered even without a game, so its silence here comes from END alone.
    QCOMPARE(run(session, {"BEGIN", "ABOUT"}), QStringList{});
}

void BrainTest::strengthNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("strength");
    QTest::newRow("Czech beginner") << QStringLiteral("Začátečník") << int(engine::Strength::Beginner);
    QTest::newRow("ASCII beginner") << QStringLiteral("zacatecnik") << int(engine::Strength::Beginner);
    QTest::newRow("Czech advanced") << QStringLiteral("Pokročilý") << int(engine::Strength::Advanced);
    QTest::newRow("ASCII advanced") << QStringLiteral("POKROCILY") << int(engine::Strength::Advanced);
    QTest::newRow("master") << QStringLiteral("mistr") << int(engine::Strength::Master);
    QTest::newRow("number") << QStringLiteral("2") << int(engine::Strength::Advanced);
    QTest::newRow("unknown") << QStringLiteral("4") << -1;
    // In both rows -1 stands for a name that parses to nothing, as strengthNames maps an empty
    // result to it.
    QTest::newRow("empty") << QString() << -1;
}

void BrainTest::strengthNames()
{
    QFETCH(QString, name);
    QFETCH(int, strength);
    const auto parsed = brain::parseStrength(name.toStdString());
    QCOMPARE(parsed ? int(*parsed) : -1, strength);
}

void BrainTest::lineSplitter()
{
    brain::LineSplitter splitter;
    std::vector<brain::InputLine> lines;
    // The three feeds cut TURN and ABOUT in the middle and use all three line endings: CR LF, LF
    // and a lone CR.
    splitter.feed("START 10\r\nTU", lines);
    splitter.feed("RN 1,1\nBEGIN\rAB", lines);
    splitter.feed("OUT", lines);
    QCOMPARE(lines.size(), std::size_t{3});
    QCOMPARE(lines[0].text, std::string("START 10"));
    QCOMPARE(lines[1].text, std::string("TURN 1,1"));
    QCOMPARE(lines[2].text, std::string("BEGIN"));
    // ABOUT has no line ending, so it comes out through finish and not through feed. A second
    // finish has nothing left to give.
    const auto last = splitter.finish();
    QVERIFY(last.has_value());
    QCOMPARE(last->text, std::string("ABOUT"));
    QVERIFY(!splitter.finish().has_value());
    // A CR LF split between two reads is one line ending, not two.
    lines.clear();
    splitter.feed("ABOUT\r", lines);
    splitter.feed("\nEND\r\n", lines);
    QCOMPARE(lines.size(), std::size_t{2});
    QCOMPARE(lines[1].text, std::string("END"));
}

void BrainTest::consoleProgram()
{
    QProcess program;
    program.start(QStringLiteral(PBRAIN_PATH), {QStringLiteral("--nodes"), QStringLiteral("5000")});
    QVERIFY(program.waitForStarted());
    program.write("START 10\r\nBOARD\r\n0,0,1\r\n1,0,1\r\n2,0,1\r\n3,0,1\r\nDONE\r\nFOO\r\nABOUT\r\nTURN 9,9\r\n");
    // The input holds no END, so closing the channel is what tells the program to finish; without
    // it the wait below could run to its full minute.
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(60'000));
    // An exit code means something only after a normal exit, so that is checked first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QByteArray out = program.readAllStandardOutput();
    // After its own five the game is over, so the last TURN gets a reason, not a move.
    QCOMPARE(out, QByteArray("OK\r\n4,0\r\nERROR unknown command 'FOO'\r\n"
                             "name=\"Zenkolky\", version=\"1.4\", author=\"Orv Software CZ\", country=\"CZ\"\r\n"
                             "ERROR no move to make: the board is full or has five in a row\r\n"));

    // An unknown strength on the command line must end the program with code 2, without any input
    // being sent.
    QProcess bad;
    bad.start(QStringLiteral(PBRAIN_PATH), {QStringLiteral("--strength"), QStringLiteral("grandmaster")});
    QVERIFY(bad.waitForFinished(60'000));
    QCOMPARE(bad.exitCode(), 2);
}

// This main creates no application object. The process test manages without an event loop because
// it uses the blocking waitFor calls.
QTEST_APPLESS_MAIN(BrainTest)
#include "test_brain.moc"
