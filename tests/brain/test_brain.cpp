// test_brain.cpp: brain-protocol sessions as lines in and lines out, bad input included, and the console program itself.
// SPDX-License-Identifier: MIT
#include "brain/linequeue.h"
#include "brain/linesplitter.h"
#include "brain/session.h"
#include "version/version.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <set>
#include <thread>

// The ABOUT answer, with the version the build was configured with.
constexpr char kAboutLine[] =
    "name=\"Zenkolky\", version=\"" ZENKOLKY_VERSION_TEXT "\", author=\"Orv Software CZ\", country=\"CZ\"";

namespace {

// Any legal-looking move: the tests that need a particular one name it.
const QString kAnyMove = QStringLiteral("<move>");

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

// Answers against the expected ones, where kAnyMove inside a line stands for any cell.
void compareAnswers(const QStringList &got, const QStringList &expected)
{
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        if (!expected[i].contains(kAnyMove)) {
            QCOMPARE(got[i], expected[i]);
            continue;
        }
        const QString pattern = QRegularExpression::escape(expected[i]).replace(QRegularExpression::escape(kAnyMove), "[0-9]{1,2},[0-9]{1,2}");
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(got[i]).hasMatch(),
                 qPrintable(got[i] + " is not " + expected[i]));
    }
}

// Empty when the program ended by itself with the status expected, else how it ended and
// what it said on stderr (under Wine, Wine's own complaints too).
QString endProblem(QProcess &program, int expected)
{
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    if (program.exitStatus() == QProcess::NormalExit && program.exitCode() == expected)
        return {};
    return QStringLiteral("%1 with status %2, stderr: %3")
        .arg(program.exitStatus() == QProcess::NormalExit ? QStringLiteral("ended") : QStringLiteral("crashed"))
        .arg(program.exitCode())
        .arg(errors);
}

// The console program under test: this build's own, or the command in ZENKOLKY_BRAIN_COMMAND,
// so the same rows also try a build for another system (wine path/to/pbrain-zenkolky.exe).
void startBrain(QProcess &program, const QStringList &arguments)
{
    QStringList command = QProcess::splitCommand(QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZENKOLKY_BRAIN_COMMAND")));
    if (command.isEmpty())
        command = {QStringLiteral(PBRAIN_PATH)};
    const QString name = command.takeFirst();
    program.start(name, command + arguments);
}

brain::SessionSettings quick()
{
    brain::SessionSettings settings;
    settings.maxNodes = 5'000;
    settings.seed = 1;
    settings.tableBytes = 1 << 20;
    return settings;
}

} // namespace

class BrainTest : public QObject {
    Q_OBJECT

private slots:
    void sessions_data();
    void sessions();
    void programSessions_data();
    void programSessions();
    void movesAreOnEmptyCells();
    void badBytes_data();
    void badBytes();
    void endOfInputInsideBoard();
    void endStopsEverything();
    void endLines_data();
    void endLines();
    void requests_data();
    void requests();
    void everySizePlays_data();
    void everySizePlays();
    void tableFollowsMaxMemory_data();
    void tableFollowsMaxMemory();
    void clockLastsTheGame_data();
    void clockLastsTheGame();
    void longGameOnAFallingClock();
    void answersAsFresh_data();
    void answersAsFresh();
    void lineQueue();
    void lineQueueEnd();
    void strengthNames_data();
    void strengthNames();
    void lineSplitter();
    void consoleProgram();
    void consoleSessions_data();
    void consoleSessions();
    void closedInputAnswersAsHeldOpen_data();
    void closedInputAnswersAsHeldOpen();
    void endsWhenTheManagerHasGone();
    void options_data();
    void options();
    void floods_data();
    void floods();
    void floodWhileSearching();
    void endWithItsAnswersUnread_data();
    void endWithItsAnswersUnread();
};

void BrainTest::sessions_data()
{
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");

    const QString start = QStringLiteral("START 10");
    QTest::newRow("start") << QStringList{start} << QStringList{"OK"};
    QTest::newRow("start in lower case") << QStringList{"start 10"} << QStringList{"OK"};
    QTest::newRow("start of the tournaments' sizes") << QStringList{"START 15", "BEGIN", "START 20", "TURN 19,19"}
                                                     << QStringList{"OK", kAnyMove, "OK", kAnyMove};
    const QString sizes = QStringLiteral("boards from 5 to 22 cells a side are played");
    QTest::newRow("start too small, too large") << QStringList{"START 4", "START 23", "START 0", "START 99999999999999999999"}
        << QStringList{"ERROR unsupported board size 4: " + sizes, "ERROR unsupported board size 23: " + sizes,
                       "ERROR unsupported board size 0: " + sizes, "ERROR START needs one board size from 5 to 22, not '99999999999999999999'"};
    QTest::newRow("start without a size") << QStringList{"START"} << QStringList{"ERROR START needs one board size from 5 to 22, not ''"};
    QTest::newRow("rectstart") << QStringList{"RECTSTART 10,10", "RECTSTART 20,20", "TURN 19,0"} << QStringList{"OK", "OK", kAnyMove};
    QTest::newRow("rectstart not square") << QStringList{"RECTSTART 10,12", "RECTSTART 20,15", "RECTSTART 20"}
        << QStringList{"ERROR only square boards are played, from 5 to 22 cells a side, not '10,12'",
                       "ERROR only square boards are played, from 5 to 22 cells a side, not '20,15'",
                       "ERROR only square boards are played, from 5 to 22 cells a side, not '20'"};
    QTest::newRow("rectstart square but too large") << QStringList{"RECTSTART 30,30"}
                                                    << QStringList{"ERROR unsupported board size 30: " + sizes};
    QTest::newRow("a refused START keeps the game") << QStringList{"START 15", "START 23", "TURN 14,14"} << QStringList{"OK", "ERROR unsupported board size 23: " + sizes, kAnyMove};
    QTest::newRow("begin") << QStringList{start, "BEGIN"} << QStringList{"OK", kAnyMove};
    QTest::newRow("turn") << QStringList{start, "TURN 0,0"} << QStringList{"OK", kAnyMove};
    QTest::newRow("turn before start") << QStringList{"TURN 3,3"} << QStringList{"ERROR no game started: START comes first"};
    QTest::newRow("begin before start") << QStringList{"BEGIN"} << QStringList{"ERROR no game started: START comes first"};
    QTest::newRow("turn off the board") << QStringList{start, "TURN 10,0", "TURN -1,2"}
        << QStringList{"OK", "ERROR coordinates 10,0 are off the 10 x 10 board", "ERROR coordinates -1,2 are off the 10 x 10 board"};
    QTest::newRow("turn off a smaller board, then a larger") << QStringList{"START 5", "TURN 5,0", "START 22", "TURN 22,21", "TURN 21,21"}
        << QStringList{"OK", "ERROR coordinates 5,0 are off the 5 x 5 board", "OK", "ERROR coordinates 22,21 are off the 22 x 22 board", kAnyMove};
    QTest::newRow("turn malformed") << QStringList{start, "TURN 3", "TURN a,b", "TURN 3,4,5", "TURN"}
        << QStringList{"OK", "ERROR malformed coordinates '3', expected x,y", "ERROR malformed coordinates 'a,b', expected x,y",
                       "ERROR malformed coordinates '3,4,5', expected x,y", "ERROR malformed coordinates '', expected x,y"};
    QTest::newRow("turn onto a taken cell") << QStringList{start, "BOARD", "2,2,1", "2,3,2", "DONE", "TURN 2,2"}
        << QStringList{"OK", kAnyMove, "ERROR cell 2,2 is taken"};
    QTest::newRow("board: five in one") << QStringList{start, "BOARD", "0,0,1", "1,0,1", "2,0,1", "3,0,1", "0,5,2", "1,5,2",
                                                       "2,5,2", "3,5,2", "DONE"}
                                        << QStringList{"OK", "4,0"};
    QTest::newRow("board: block the four") << QStringList{start, "BOARD", "0,0,1", "9,9,1", "0,5,2", "1,5,2", "2,5,2", "3,5,2", "DONE"}
                                           << QStringList{"OK", "4,5"};
    QTest::newRow("board: opponent already has five") << QStringList{start, "BOARD", "0,5,2", "1,5,2", "2,5,2", "3,5,2", "4,5,2", "DONE"}
        << QStringList{"OK", "ERROR no move to make: the board is full or has five in a row"};
    QTest::newRow("board: bad lines") << QStringList{start, "BOARD", "1,1,1", "1,1,2", "2,2,3", "DONE"}
                                      << QStringList{"OK", "ERROR BOARD rejected: cell 1,1 is given twice"};
    QTest::newRow("board: unknown owner") << QStringList{start, "BOARD", "2,2,3", "DONE"}
        << QStringList{"OK", "ERROR BOARD rejected: unknown owner 3 in '2,2,3', expected 1 or 2"};
    QTest::newRow("board: malformed and off-board lines") << QStringList{start, "BOARD", "2,2", "DONE", "BOARD", "12,2,1", "DONE"}
        << QStringList{"OK", "ERROR BOARD rejected: malformed line '2,2', expected x,y,1 or x,y,2",
                       "ERROR BOARD rejected: coordinates 12,2 are off the 10 x 10 board"};
    QTest::newRow("board: empty line inside") << QStringList{start, "BOARD", "", "DONE"}
        << QStringList{"OK", "ERROR BOARD rejected: malformed line '', expected x,y,1 or x,y,2"};
    QTest::newRow("board without done") << QStringList{start, "BOARD", "1,1,1", "TURN 5,5"}
                                        << QStringList{"OK", "ERROR BOARD ended without DONE", kAnyMove};
    QTest::newRow("board before start") << QStringList{"BOARD"} << QStringList{"ERROR no game started: START comes first"};
    // The far corner of the tournaments' boards: a four to block, a five to make.
    QTest::newRow("board 20: block at the far corner") << QStringList{"START 20", "BOARD", "19,16,2", "19,17,2", "19,18,2", "19,19,2", "10,10,1", "DONE"}
                                                       << QStringList{"OK", "19,15"};
    QTest::newRow("board 15: five at the far edge") << QStringList{"START 15", "BOARD", "14,11,1", "14,12,1", "14,13,1", "14,14,1",
                                                                    "0,0,2", "5,5,2", "7,7,2", "DONE"}
                                                    << QStringList{"OK", "14,10"};
    QTest::newRow("done without board") << QStringList{start, "DONE"} << QStringList{"OK", "ERROR DONE without BOARD"};
    QTest::newRow("info keys") << QStringList{"INFO timeout_turn 1000", "INFO timeout_match 100000", "INFO time_left 5000",
                                              "INFO max_memory 83886080", "INFO game_type 1", "INFO rule 0", "INFO folder /tmp",
                                              "INFO evaluate 1,1"}
                               << QStringList{};
    // An INFO has no answer, or the manager would read it as the answer to its next
    // command: what is wrong with one is told in place of the next move asked for.
    const auto refused = [](int rule) {
        return QStringLiteral("ERROR rule %1 is not played: only rule 0, free-style (five or more in a row wins), and rule 1 (exactly five wins)")
            .arg(rule);
    };
    QTest::newRow("info rule renju: every move refused") << QStringList{"INFO rule 4", start, "BEGIN", "TURN 1,1", "BOARD", "2,2,2", "DONE"}
        << QStringList{"OK", refused(4), refused(4), refused(4)};
    QTest::newRow("info rule caro, continuous") << QStringList{"INFO rule 8", start, "TURN 1,1", "INFO rule 2", "TURN 1,1"}
        << QStringList{"OK", refused(8), refused(2)};
    QTest::newRow("info rule back to free-style") << QStringList{"INFO rule 4", start, "TURN 1,1", "INFO rule 0", "TURN 1,1"}
        << QStringList{"OK", refused(4), kAnyMove};
    // Four of ours and one more past a gap: under rule 1 the gap makes six, the other end five.
    const QStringList sixOrFive{"START 15", "BOARD", "3,3,1", "4,3,1", "5,3,1", "6,3,1", "8,3,1", "0,0,2", "9,9,2", "1,1,2", "12,12,2", "DONE"};
    QTest::newRow("info rule 1: exactly five") << QStringList{"INFO rule 1"} + sixOrFive << QStringList{"OK", "2,3"};
    QTest::newRow("info rule 0: six wins too") << QStringList{"INFO rule 0"} + sixOrFive << QStringList{"OK", "2,3"};
    // A six on the board set up by a BOARD, whatever order its lines come in: under rule 1
    // the game goes on, under rule 0 it is over.
    const QStringList six{"START 15", "BOARD", "0,5,2", "2,5,2", "4,5,2", "1,5,2", "3,5,2", "5,5,2", "7,7,1", "8,8,1", "9,9,1", "DONE"};
    QTest::newRow("info rule 1: a six on the board ends nothing") << QStringList{"INFO rule 1"} + six << QStringList{"OK", kAnyMove};
    QTest::newRow("info rule 0: a six on the board is a win")
        << QStringList{"INFO rule 0"} + six << QStringList{"OK", "ERROR no move to make: the board is full or has five in a row"};
    QTest::newRow("info rule 0: the same six must be blocked")
        << QStringList{"INFO rule 0", "START 15", "BOARD", "3,3,2", "4,3,2", "5,3,2", "6,3,2", "8,3,2", "2,3,1", "9,3,1", "7,10,1", "DONE"}
        << QStringList{"OK", "7,3"};
    QTest::newRow("info bad numbers: the first told once") << QStringList{"INFO timeout_turn fast", "INFO max_memory -5", "INFO rule", start, "BEGIN", "BEGIN"}
        << QStringList{"OK", "ERROR INFO TIMEOUT_TURN needs a whole number that is not negative, not 'fast'", kAnyMove};
    QTest::newRow("info strength") << QStringList{"INFO strength pokrocily", "INFO strength Mistr", "INFO strength Začátečník",
                                                  "INFO strength nejlepší", start, "ABOUT", "BEGIN"}
        << QStringList{"OK", kAboutLine,
                       "ERROR unknown strength 'nejlep?\?\?\?', expected zacatecnik, pokrocily or mistr"};
    QTest::newRow("info time left run out") << QStringList{"INFO time_left -500", start, "BEGIN"} << QStringList{"OK", kAnyMove};
    QTest::newRow("info figures past any range") << QStringList{"INFO timeout_turn 9223372036854775807", "INFO timeout_match 99999999999999999999999",
                                                                "INFO max_memory 99999999999999999999999", "INFO time_left 20000", start, "BEGIN"}
                                                 << QStringList{"OK", kAnyMove};
    QTest::newRow("tiny memory still plays") << QStringList{"INFO max_memory 1", start, "BEGIN"} << QStringList{"OK", kAnyMove};
    QTest::newRow("restart") << QStringList{start, "TURN 1,1", "RESTART", "TURN 1,1"} << QStringList{"OK", kAnyMove, "OK", kAnyMove};
    // Only the last move is taken back: the answer, then the BOARD's last line.
    QTest::newRow("takeback") << QStringList{start, "BOARD", "0,0,1", "9,9,1", "0,5,2", "1,5,2", "2,5,2", "3,5,2", "DONE",
                                             "TAKEBACK 3,5", "TAKEBACK 4,5", "TAKEBACK 4,5", "TAKEBACK 3,5", "TAKEBACK 9,9", "TAKEBACK x"}
        << QStringList{"OK", "4,5", "ERROR cell 3,5 is not the last move, 4,5 is", "OK", "ERROR cell 4,5 is empty, nothing to take back",
                       "OK", "ERROR cell 9,9 is not the last move, 2,5 is", "ERROR malformed coordinates 'x', expected x,y"};
    QTest::newRow("takeback of the opponent's move") << QStringList{start, "TURN 0,0", "TAKEBACK 0,0"}
        << QStringList{"OK", kAnyMove, "ERROR cell 0,0 is not the last move, " + kAnyMove + " is"};
    QTest::newRow("about") << QStringList{"ABOUT"}
                           << QStringList{kAboutLine};
    QTest::newRow("unknown command") << QStringList{"PLAY 1,1", "SWAP2BOARD", "ENDING"}
        << QStringList{"UNKNOWN command 'PLAY'", "UNKNOWN command 'SWAP2BOARD'", "UNKNOWN command 'ENDING'"};
    QTest::newRow("empty line") << QStringList{"", "   "} << QStringList{"ERROR empty line", "ERROR empty line"};
    QTest::newRow("full board") << QStringList{start, "BOARD"} + [] {
        // Rows of OOXX pairs never hold five; the last cell is the opponent's move.
        QStringList lines;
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
    compareAnswers(run(session, in), out);
}

void BrainTest::programSessions_data()
{
    sessions_data();
}

void BrainTest::programSessions()
{
    // The same rows through the console program, with the settings of quick() that it takes
    // on its command line: every line ends in CR LF both ways, as managers write them.
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    QProcess program;
    startBrain(program, {QStringLiteral("--nodes"), QStringLiteral("5000"), QStringLiteral("--seed"), QStringLiteral("1")});
    QVERIFY(program.waitForStarted());
    program.write((in.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    // END, which stops a search at once, only once every answer has come: then nothing is
    // cut short, and whatever comes after it is an answer too many.
    QByteArray written;
    const QDeadlineTimer patience(60'000);
    while (written.count("\r\n") < out.size() && program.waitForReadyRead(int(patience.remainingTime())))
        written += program.readAllStandardOutput();
    program.write("END\r\n");
    // A program that has already ended is not "finished" to waitForFinished().
    QVERIFY(program.waitForFinished(60'000) || program.state() == QProcess::NotRunning);
    const QString problem = endProblem(program, 0);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    written += program.readAllStandardOutput();
    QVERIFY2(written.isEmpty() || written.endsWith("\r\n"), written.right(40).constData());
    QStringList got = QString::fromUtf8(written).split(QStringLiteral("\r\n"));
    got.removeLast();
    compareAnswers(got, out);
}

void BrainTest::movesAreOnEmptyCells()
{
    // A whole game against itself through two sessions: every answer is a free cell,
    // and the game ends in five or a full Board, not in an error.
    brain::Session first(quick());
    brain::SessionSettings otherSettings = quick();
    otherSettings.strength = engine::Strength::Beginner;
    brain::Session second(otherSettings);
    QCOMPARE(run(first, {"START 10"}), QStringList{"OK"});
    QCOMPARE(run(second, {"START 10"}), QStringList{"OK"});
    std::set<QString> taken;
    QStringList answer = run(first, {"BEGIN"});
    brain::Session *next = &second;
    while (answer.size() == 1 && !answer[0].startsWith(QLatin1String("ERROR"))) {
        QVERIFY2(taken.insert(answer[0]).second, qPrintable(answer[0] + " was played twice"));
        answer = run(*next, {"TURN " + answer[0]});
        next = next == &first ? &second : &first;
    }
    QCOMPARE(answer, QStringList{"ERROR no move to make: the board is full or has five in a row"});
    QVERIFY(taken.size() >= 9);
}

void BrainTest::badBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("invalid UTF-8") << QByteArray("TURN \xff\xfe") << QByteArray("ERROR line is not valid UTF-8");
    QTest::newRow("overlong encoding") << QByteArray("\xc0\xafTURN") << QByteArray("ERROR line is not valid UTF-8");
    QTest::newRow("cut-off sequence") << QByteArray("ABOUT \xc5") << QByteArray("ERROR line is not valid UTF-8");
    QTest::newRow("very long line") << QByteArray(100'000, 'A') << QByteArray("ERROR line longer than 1024 bytes");
    QTest::newRow("control bytes") << QByteArray("\x01\x02", 2) << QByteArray("UNKNOWN command '?\?'");
    QTest::newRow("NUL in a command") << QByteArray("ABO\0UT", 6) << QByteArray("UNKNOWN command 'ABO?UT'");
    // An INFO has no answer, whatever its bytes (an empty answer here: none at all).
    QTest::newRow("INFO folder in a Windows code page") << QByteArray("INFO folder C:\\Hry\\Pi\x9akvorky") << QByteArray();
    QTest::newRow("INFO folder longer than a line") << "INFO folder /" + QByteArray(3'000, 'x') << QByteArray();
    QTest::newRow("INFO strength in a Windows code page") << QByteArray("INFO strength Za\xe8\xe1te\xe8n\xedk") << QByteArray();
}

void BrainTest::badBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, answer);
    brain::LineSplitter splitter;
    std::vector<brain::InputLine> lines;
    splitter.feed(std::string_view(bytes.constData(), bytes.size()) , lines);
    splitter.feed("\r\nABOUT\r\n", lines);
    QCOMPARE(lines.size(), std::size_t{2});
    brain::Session session(quick());
    const auto first = session.handle(lines[0]);
    QCOMPARE(first.size(), answer.isEmpty() ? std::size_t{0} : std::size_t{1});
    if (!answer.isEmpty())
        QCOMPARE(QByteArray::fromStdString(first[0]), answer);
    // The session goes on as if nothing had happened.
    QCOMPARE(session.handle(lines[1]).size(), std::size_t{1});
}

void BrainTest::endOfInputInsideBoard()
{
    brain::Session session(quick());
    run(session, {"START 10", "BOARD", "1,1,1"});
    QCOMPARE(session.endOfInput(), std::vector<std::string>{"ERROR input ended inside BOARD, before DONE"});
    brain::Session idle(quick());
    run(idle, {"START 10", "TURN 1,1"});
    QVERIFY(idle.endOfInput().empty());
}

void BrainTest::endStopsEverything()
{
    brain::Session session(quick());
    QCOMPARE(run(session, {"START 10", "END"}), QStringList{"OK"});
    QVERIFY(session.ended());
    QCOMPARE(run(session, {"BEGIN", "ABOUT"}), QStringList{});
}

void BrainTest::endLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("end");
    QTest::newRow("END") << QStringLiteral("END") << true;
    QTest::newRow("blank before") << QStringLiteral(" END") << true;
    QTest::newRow("tab before") << QStringLiteral("\tEND") << true;
    QTest::newRow("blanks after") << QStringLiteral("END \t ") << true;
    QTest::newRow("a word after") << QStringLiteral("END now") << true;
    QTest::newRow("a number after a tab") << QStringLiteral("END\t1") << true;
    QTest::newRow("lower case") << QStringLiteral("end") << true;
    QTest::newRow("longer word") << QStringLiteral("ENDING") << false;
    QTest::newRow("another command first") << QStringLiteral("ABOUT END") << false;
    QTest::newRow("joined by a comma") << QStringLiteral("END,1") << false;
}

void BrainTest::endLines()
{
    // The reader thread and the session must read a line alike, or the process waits
    // for input after the session has ended.
    QFETCH(QString, line);
    QFETCH(bool, end);
    const brain::InputLine input{line.toStdString(), false};
    QCOMPARE(brain::isEnd(input), end);
    brain::Session session(quick());
    run(session, {"START 10"});
    session.handle(input);
    QCOMPARE(session.ended(), end);
    // Inside a BOARD too, with nothing said about the BOARD left without DONE.
    brain::Session boarding(quick());
    run(boarding, {"START 10", "BOARD", "1,1,1"});
    const auto answer = boarding.handle(input);
    QCOMPARE(boarding.ended(), end);
    if (end)
        QVERIFY(answer.empty());
}

void BrainTest::requests_data()
{
    // What the next move asks of the engine after START 10 and these lines.
    QTest::addColumn<QStringList>("info");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<qint64>("moveTime");
    QTest::addColumn<int>("maxDepth");

    const qint64 margin = brain::Session::kAnswerMargin.count();
    const qint64 most = 2'147'483'647 - margin;
    QTest::newRow("nothing said: a second") << QStringList{} << 0 << 1000 - margin << 0;
    QTest::newRow("timeout_turn") << QStringList{"INFO timeout_turn 5000"} << 0 << 5000 - margin << 0;
    QTest::newRow("timeout_turn 0: as fast as possible") << QStringList{"INFO timeout_turn 0"} << 0 << qint64{1} << 1;
    QTest::newRow("timeout_turn within the margin") << QStringList{"INFO timeout_turn 20"} << 0 << qint64{1} << 1;
    QTest::newRow("timeout_turn of int64's largest") << QStringList{"INFO timeout_turn 9223372036854775807"} << 0 << most << 0;
    QTest::newRow("timeout_turn of 10^13") << QStringList{"INFO timeout_turn 10000000000000"} << 0 << most << 0;
    QTest::newRow("timeout_turn past int64") << QStringList{"INFO timeout_turn 99999999999999999999"} << 0 << most << 0;
    QTest::newRow("time_left: a tenth of what the answers to come leave, on an empty 10 x 10") << QStringList{"INFO timeout_turn 5000", "INFO time_left 8000"} << 0 << (8000 - 50 * 50) / 10 - margin << 0;
    QTest::newRow("time_left without a clock") << QStringList{"INFO timeout_turn 5000", "INFO time_left 2147483647"} << 0 << 5000 - margin << 0;
    QTest::newRow("time_left run out") << QStringList{"INFO timeout_turn 5000", "INFO time_left -40"} << 0 << qint64{1} << 1;
    QTest::newRow("time_left huge") << QStringList{"INFO time_left 9223372036854775807"} << 0 << 1000 - margin << 0;
    QTest::newRow("timeout_match before time_left") << QStringList{"INFO timeout_turn 5000", "INFO timeout_match 16000"} << 0 << (16000 - 50 * 50) / 10 - margin << 0;
    QTest::newRow("timeout_match huge") << QStringList{"INFO timeout_match 9223372036854775807"} << 0 << 1000 - margin << 0;
    QTest::newRow("--nodes: no clock") << QStringList{"INFO timeout_turn 100"} << 5000 << qint64{0} << 0;
    // The node count alone decides, however little time the clocks would leave.
    QTest::newRow("--nodes and timeout_turn 0") << QStringList{"INFO timeout_turn 0"} << 5000 << qint64{0} << 0;
    QTest::newRow("--nodes and timeout_turn within the margin") << QStringList{"INFO timeout_turn 20"} << 5000 << qint64{0} << 0;
    QTest::newRow("--nodes and time_left run out") << QStringList{"INFO time_left 10"} << 5000 << qint64{0} << 0;
    QTest::newRow("--nodes and a short match") << QStringList{"INFO timeout_match 50"} << 5000 << qint64{0} << 0;
    // The time left belongs to the game it was told for.
    QTest::newRow("time_left of an earlier game, then START")
        << QStringList{"INFO timeout_match 100000", "INFO time_left 100", "START 10"} << 0 << 1000 - margin << 0;
}

void BrainTest::requests()
{
    QFETCH(QStringList, info);
    QFETCH(int, nodes);
    QFETCH(qint64, moveTime);
    QFETCH(int, maxDepth);
    brain::SessionSettings settings = quick();
    settings.maxNodes = static_cast<std::uint64_t>(nodes);
    brain::Session session(settings);
    const QStringList answers = run(session, QStringList{"START 10"} + info);
    QVERIFY(!answers.isEmpty());
    QCOMPARE(answers, QStringList(answers.size(), QStringLiteral("OK")));
    const engine::Request request = session.request();
    QCOMPARE(qint64(request.moveTime.count()), moveTime);
    QCOMPARE(request.maxDepth, maxDepth);
    QCOMPARE(request.maxNodes, std::uint64_t(nodes));
}

void BrainTest::everySizePlays_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("rule");
    for (int size = engine::kMinBoardSize; size <= engine::kMaxBoardSize; ++size)
        QTest::addRow("%d x %d, rule 0", size, size) << size << 0;
    for (int size : {5, 10, 15, 20, 22})
        QTest::addRow("%d x %d, rule 1", size, size) << size << 1;
}

void BrainTest::everySizePlays()
{
    // Two sessions play each other: every answer is an empty cell of the board, until one
    // has five or the board is full (the small boards), or forty marks.
    QFETCH(int, size);
    QFETCH(int, rule);
    brain::SessionSettings settings = quick();
    settings.maxNodes = 2'000;
    brain::Session first(settings);
    brain::Session second(settings);
    const QStringList setUp{QStringLiteral("INFO rule %1").arg(rule), QStringLiteral("START %1").arg(size)};
    QCOMPARE(run(first, setUp), QStringList{"OK"});
    QCOMPARE(run(second, setUp), QStringList{"OK"});
    std::set<std::pair<int, int>> taken;
    QStringList answer = run(first, {"BEGIN"});
    brain::Session *next = &second;
    while (answer.size() == 1 && !answer[0].startsWith(QLatin1String("ERROR")) && taken.size() < 40) {
        const QStringList xy = answer[0].split(',');
        QCOMPARE(xy.size(), 2);
        const std::pair<int, int> cell{xy[0].toInt(), xy[1].toInt()};
        QVERIFY2(cell.first >= 0 && cell.first < size && cell.second >= 0 && cell.second < size, qPrintable(answer[0] + " is off the board"));
        QVERIFY2(taken.insert(cell).second, qPrintable(answer[0] + " was played twice"));
        answer = run(*next, {"TURN " + answer[0]});
        next = next == &first ? &second : &first;
    }
    QVERIFY2(taken.size() == 40 || answer == QStringList{"ERROR no move to make: the board is full or has five in a row"},
             qPrintable(answer.join('|')));
    QVERIFY(taken.size() >= 9);
}

void BrainTest::tableFollowsMaxMemory_data()
{
    QTest::addColumn<QStringList>("info");
    QTest::addColumn<qint64>("tableBytes");
    constexpr qint64 kMiB = 1 << 20;
    const qint64 own = 20 * kMiB;
    QTest::newRow("nothing said: the default") << QStringList{} << qint64(engine::kDefaultTableBytes);
    QTest::newRow("no limit") << QStringList{"INFO max_memory 0"} << qint64(engine::kDefaultTableBytes);
    QTest::newRow("tournaments' 350 MB: the largest") << QStringList{"INFO max_memory 350000000"} << 256 * kMiB;
    QTest::newRow("a terabyte: the largest") << QStringList{"INFO max_memory 1099511627776"} << 256 * kMiB;
    QTest::newRow("100 MiB: what the program leaves") << QStringList{"INFO max_memory 104857600"} << 100 * kMiB - own;
    QTest::newRow("told after START") << QStringList{"START 20", "INFO max_memory 52428800"} << 50 * kMiB - own;
    QTest::newRow("the latest figure") << QStringList{"INFO max_memory 52428800", "INFO max_memory 41943040"} << 40 * kMiB - own;
    QTest::newRow("less than the program needs: none") << QStringList{"INFO max_memory 20971520"} << qint64{0};
}

void BrainTest::tableFollowsMaxMemory()
{
    // The default and the largest table are the program's own, whatever the tests' quick
    // settings say.
    QFETCH(QStringList, info);
    QFETCH(qint64, tableBytes);
    brain::SessionSettings settings = quick();
    settings.tableBytes = engine::kDefaultTableBytes;
    settings.largestTableBytes = brain::SessionSettings{}.largestTableBytes;
    brain::Session session(settings);
    run(session, info);
    QCOMPARE(qint64(session.tableBytes()), tableBytes);
}

void BrainTest::clockLastsTheGame_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("marks");
    QTest::addColumn<qint64>("turn");
    QTest::addColumn<qint64>("match");
    QTest::addColumn<qint64>("lastMove");
    // The tournaments' clocks, over games that fill the board far more than most do; the
    // last move's least budget where the board is not full by then (-1: not asked).
    QTest::newRow("20 x 20, 200 marks, 30 s a move, 180 s a match") << 20 << 200 << qint64{30'000} << qint64{180'000} << qint64{150};
    QTest::newRow("20 x 20, 400 marks, 30 s, 180 s") << 20 << 400 << qint64{30'000} << qint64{180'000} << qint64{-1};
    QTest::newRow("15 x 15, 225 marks, 5 s, 120 s") << 15 << 225 << qint64{5'000} << qint64{120'000} << qint64{-1};
    QTest::newRow("15 x 15, 120 marks, 30 s, 1000 s") << 15 << 120 << qint64{30'000} << qint64{1'000'000} << qint64{2'000};
    QTest::newRow("10 x 10, 100 marks, 5 s, 60 s") << 10 << 100 << qint64{5'000} << qint64{60'000} << qint64{-1};
}

void BrainTest::clockLastsTheGame()
{
    // Every move of ours takes its whole budget and answers as late as allowed, 50 ms past
    // it: the match clock must still last the whole game, each move within the turn's
    // limit, and the moves near the end must still get time to think.
    QFETCH(int, size);
    QFETCH(int, marks);
    QFETCH(qint64, turn);
    QFETCH(qint64, match);
    QFETCH(qint64, lastMove);
    const qint64 late = brain::Session::kLateAnswer.count();
    qint64 left = match;
    qint64 budget = 0;
    for (int placed = 1; placed < marks; placed += 2) {
        budget = brain::Session::moveBudget(turn, match, left, size * size - placed).count();
        QVERIFY2(budget + brain::Session::kAnswerMargin.count() <= turn, qPrintable(QString::number(budget)));
        left -= std::max<qint64>(budget, 1) + late;
        QVERIFY2(left > 0, qPrintable(QStringLiteral("the clock ran out at mark %1").arg(placed)));
    }
    QVERIFY2(lastMove < 0 || budget >= lastMove, qPrintable(QStringLiteral("the last move got %1 ms, %2 left").arg(budget).arg(left)));
}

void BrainTest::longGameOnAFallingClock()
{
    // A game on 20 x 20 whose clock falls to a few seconds, as the manager tells it: every
    // move is still a move, on an empty cell of the board.
    brain::SessionSettings settings = quick();
    settings.maxNodes = 0;
    brain::Session ours(settings);
    brain::SessionSettings theirSettings = quick();
    theirSettings.maxNodes = 1'000;
    brain::Session theirs(theirSettings);
    QCOMPARE(run(ours, {"INFO timeout_turn 30000", "INFO timeout_match 180000", "START 20"}), QStringList{"OK"});
    QCOMPARE(run(theirs, {"START 20"}), QStringList{"OK"});
    std::set<QString> taken;
    QString their = run(theirs, {"BEGIN"}).value(0);
    for (int move = 0; move < 40; ++move) {
        QVERIFY2(taken.insert(their).second, qPrintable(their));
        const qint64 left = std::max<qint64>(6'000 - 140 * move, 300);
        const QStringList answer = run(ours, {QStringLiteral("INFO time_left %1").arg(left), "TURN " + their});
        QCOMPARE(answer.size(), 1);
        if (answer[0].startsWith(QLatin1String("ERROR no move to make")))
            break;
        QVERIFY2(QRegularExpression(QStringLiteral("^(1?[0-9]),(1?[0-9])$")).match(answer[0]).hasMatch(), qPrintable(answer[0]));
        QVERIFY2(taken.insert(answer[0]).second, qPrintable(answer[0] + " was played twice"));
        const QStringList next = run(theirs, {"TURN " + answer[0]});
        if (next.value(0).startsWith(QLatin1String("ERROR")))
            break;
        their = next.value(0);
    }
    QVERIFY(taken.size() >= 20);
}

void BrainTest::answersAsFresh_data()
{
    // After the lines played, the last lines give the answer and ask the engine what a
    // fresh session given only the fresh lines does. "TAKEBACK <answer>" takes back the
    // session's latest answer.
    QTest::addColumn<int>("strength");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QStringList>("fresh");
    const int beginner = int(engine::Strength::Beginner);
    const int master = int(engine::Strength::Master);
    const QString start = QStringLiteral("START 10");
    QTest::newRow("RESTART after a game") << master << 20'000 << QStringList{start, "TURN 4,4", "TURN 6,6", "TURN 3,5", "RESTART", "TURN 4,4"}
                                          << QStringList{start, "TURN 4,4"};
    QTest::newRow("RESTART after a game, Začátečník")
        << beginner << 5'000 << QStringList{start, "TURN 4,4", "TURN 6,6", "TURN 3,5", "RESTART", "TURN 4,4", "TURN 5,5"}
        << QStringList{start, "TURN 4,4", "TURN 5,5"};
    QTest::newRow("TAKEBACK rewinds the seed, Začátečník")
        << beginner << 5'000 << QStringList{start, "TURN 4,4", "TURN 5,5", "TAKEBACK <answer>", "TAKEBACK 5,5", "TURN 5,5"}
        << QStringList{start, "TURN 4,4", "TURN 5,5"};
    QTest::newRow("a BOARD after a game") << beginner << 5'000
                                          << QStringList{start, "TURN 4,4", "TURN 6,6", "BOARD", "4,4,2", "5,5,1", "3,3,2", "DONE"}
                                          << QStringList{start, "BOARD", "4,4,2", "5,5,1", "3,3,2", "DONE"};
    // On the clock: what the next move would be asked after a game whose clock ran down.
    QTest::newRow("RESTART after a game with its clock run down")
        << master << 0 << QStringList{"INFO timeout_match 100000", start, "INFO time_left 100", "RESTART"}
        << QStringList{"INFO timeout_match 100000", start};
    QTest::newRow("a game told timeout_match 0 after one whose clock ran down")
        << master << 0 << QStringList{"INFO timeout_match 100000", start, "INFO time_left 100", start, "INFO timeout_match 0"}
        << QStringList{"INFO timeout_match 0", start};
    QTest::newRow("timeout_match 0: no match clock, whatever time_left says")
        << master << 0 << QStringList{"INFO timeout_match 0", start, "INFO time_left 100"} << QStringList{"INFO timeout_match 0", start};
}

void BrainTest::answersAsFresh()
{
    QFETCH(int, strength);
    QFETCH(int, nodes);
    QFETCH(QStringList, played);
    QFETCH(QStringList, fresh);
    brain::SessionSettings settings = quick();
    settings.strength = engine::Strength(strength);
    settings.maxNodes = std::uint64_t(nodes);
    brain::Session again(settings);
    QStringList lastAnswers;
    for (QString line : played) {
        if (line == QLatin1String("TAKEBACK <answer>"))
            line = "TAKEBACK " + lastAnswers.last();
        const QStringList answers = run(again, {line});
        if (!answers.isEmpty())
            lastAnswers = answers;
    }
    brain::Session first(settings);
    const QStringList expected = run(first, fresh);
    if (nodes != 0)
        QCOMPARE(lastAnswers.last(), expected.last());
    const engine::Request a = again.request();
    const engine::Request b = first.request();
    QVERIFY(a.cells == b.cells);
    QCOMPARE(a.seed, b.seed);
    QCOMPARE(a.moveTime.count(), b.moveTime.count());
    QCOMPARE(a.maxDepth, b.maxDepth);
    QCOMPARE(a.maxNodes, b.maxNodes);
}

void BrainTest::lineQueue()
{
    // A line is in hand (a search runs) while the manager sends a BOARD block of the
    // largest board, every line of the longest: all of it waits, and the search goes on.
    brain::LineQueue queue;
    QVERIFY(queue.tryPush({"BEGIN", false}));
    const auto inHand = queue.next();
    QVERIFY(inHand.has_value());
    const std::string longest(brain::LineSplitter::kMaxLineBytes, '1');
    QVERIFY(queue.tryPush({"BOARD", false}));
    for (std::size_t i = 0; i < brain::kLargestBoardCells; ++i)
        QVERIFY2(queue.tryPush({longest, false}), qPrintable(QString::number(i) + " board lines went in"));
    QVERIFY(queue.tryPush({"DONE", false}));
    QVERIFY(!inHand->stop.stop_requested());
    QCOMPARE(queue.size(), brain::kLargestBoardCells + 2);

    // Past the room a line is refused, never dropped: the reader waits with it, and stops
    // the line in hand first, so that the session makes room soon.
    std::size_t sent = queue.size();
    while (queue.tryPush({"ABOUT " + std::to_string(sent), false}))
        ++sent;
    QVERIFY(queue.bytes() <= brain::LineQueue::kCapacity);
    QVERIFY(!inHand->stop.stop_requested());
    std::thread reader([&] { queue.push({"ABOUT " + std::to_string(sent), false}); });
    const QDeadlineTimer patience(10'000);
    while (!inHand->stop.stop_requested() && !patience.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool stopped = inHand->stop.stop_requested();
    const std::size_t waiting = queue.size();
    // Taking lines out makes room: the reader's line goes in.
    const auto board = queue.next();
    const auto firstCell = queue.next();
    reader.join();
    queue.finish();
    QVERIFY2(stopped, "the line in hand was not stopped");
    QCOMPARE(waiting, sent);
    QCOMPARE(board->line.text, std::string("BOARD"));
    QCOMPARE(firstCell->line.text, longest);
    // Every line comes out, in the order it went in.
    std::size_t taken = 2;
    while (auto entry = queue.next()) {
        const std::string expected = taken <= brain::kLargestBoardCells ? longest
            : taken == brain::kLargestBoardCells + 1                   ? std::string("DONE")
                                                                       : "ABOUT " + std::to_string(taken);
        QCOMPARE(entry->line.text, expected);
        ++taken;
    }
    QCOMPARE(taken, sent + 1);
    QCOMPARE(queue.bytes(), std::size_t{0});
}

void BrainTest::lineQueueEnd()
{
    // END among the lines of one read, with the queue full: the lines before it go in all
    // the same, then END, and not what follows; the line in hand and every later one are
    // stopped, so that what is left is answered at once.
    brain::LineQueue queue(3 * brain::LineQueue::cost({"ABOUT", false}));
    QVERIFY(queue.tryPush({"BEGIN", false}));
    const auto inHand = queue.next();
    while (queue.tryPush({"ABOUT", false})) {
    }
    const std::size_t full = queue.size();
    std::vector<brain::InputLine> read{{"TURN 1,1", false}, {"ABOUT", false}, {"  end", false}, {"BEGIN", false}};
    QVERIFY(queue.pushRead(read));
    QVERIFY(inHand->stop.stop_requested());
    QCOMPARE(queue.size(), full + 3);
    QStringList rest;
    while (auto entry = queue.next()) {
        QVERIFY(entry->stop.stop_requested());
        rest << QString::fromStdString(entry->line.text);
    }
    QCOMPARE(rest.mid(int(full)), (QStringList{"TURN 1,1", "ABOUT", "  end"}));

    // A read without END waits for room but says so: no END.
    brain::LineQueue open;
    std::vector<brain::InputLine> lines{{"START 10", false}, {"BEGIN", false}};
    QVERIFY(!open.pushRead(lines));
    QCOMPARE(open.size(), std::size_t{2});
    QVERIFY(!open.next()->stop.stop_requested());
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
    splitter.feed("START 10\r\nTU", lines);
    splitter.feed("RN 1,1\nBEGIN\rAB", lines);
    splitter.feed("OUT", lines);
    QCOMPARE(lines.size(), std::size_t{3});
    QCOMPARE(lines[0].text, std::string("START 10"));
    QCOMPARE(lines[1].text, std::string("TURN 1,1"));
    QCOMPARE(lines[2].text, std::string("BEGIN"));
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
    startBrain(program, {QStringLiteral("--nodes"), QStringLiteral("5000")});
    QVERIFY(program.waitForStarted());
    program.write("START 10\r\nBOARD\r\n0,0,1\r\n1,0,1\r\n2,0,1\r\n3,0,1\r\nDONE\r\nFOO\r\nABOUT\r\nTURN 9,9\r\n");
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(60'000));
    const QString problem = endProblem(program, 0);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QByteArray out = program.readAllStandardOutput();
    // After its own five the game is over, so the last TURN gets a reason, not a move.
    QCOMPARE(out, QByteArray("OK\r\n4,0\r\nUNKNOWN command 'FOO'\r\n"
                             "name=\"Zenkolky\", version=\"" ZENKOLKY_VERSION_TEXT "\", author=\"Orv Software CZ\", country=\"CZ\"\r\n"
                             "ERROR no move to make: the board is full or has five in a row\r\n"));

    QProcess bad;
    startBrain(bad, {QStringLiteral("--strength"), QStringLiteral("grandmaster")});
    QVERIFY(bad.waitForFinished(60'000));
    QCOMPARE(bad.exitCode(), 2);
}

namespace {

// A long think, so that what comes next arrives while it runs.
const QByteArray kLongThink = "INFO timeout_turn 30000\r\nSTART 10\r\nBEGIN\r\n";
// A short one, for input that ends while it runs.
const QByteArray kShortThink = "INFO timeout_turn 300\r\nSTART 10\r\nBEGIN\r\n";

// Reads everything the program writes until it ends, or until limitMs have passed since its
// first answer: starting the program (under Wine, a whole Windows process) is not timed.
QStringList answersUntilEnd(QProcess &program, int limitMs, qint64 &endedAfterMs)
{
    program.waitForReadyRead(60'000);
    QElapsedTimer clock;
    clock.start();
    const bool ended = program.waitForFinished(limitMs);
    endedAfterMs = ended ? clock.elapsed() : -1;
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    QStringList lines = out.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

void BrainTest::consoleSessions_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("closeInput");
    QTest::addColumn<QStringList>("out");

    // Mid-search, with the input left open: END stops the search and ends the process,
    // however the line is written.
    for (const char *end : {"END", " END", "\tEND", "END now", "END 1", "end"})
        QTest::newRow(qPrintable(QStringLiteral("'%1' mid-search").arg(QString::fromLatin1(end))))
            << kLongThink + end + "\r\n" << false << QStringList{"OK", kAnyMove};
    QTest::newRow("END inside BOARD") << QByteArray("START 10\r\nBOARD\r\n1,1,1\r\n END\r\n") << false << QStringList{"OK"};
    // The end of input stops nothing: what was read is answered, then the program ends.
    QTest::newRow("input closed mid-search") << kShortThink << true << QStringList{"OK", kAnyMove};
    QTest::newRow("input closed mid-search, no line end") << kShortThink + "ABOUT" << true
        << QStringList{"OK", kAnyMove, kAboutLine};
    QTest::newRow("figure past any range, then END") << QByteArray("INFO timeout_turn 9223372036854775807\r\nSTART 10\r\nBEGIN\r\nEND\r\n")
        << false << QStringList{"OK", kAnyMove};
}

void BrainTest::consoleSessions()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, closeInput);
    QFETCH(QStringList, out);
    QProcess program;
    startBrain(program, {});
    QVERIFY(program.waitForStarted());
    program.write(input);
    if (closeInput)
        program.closeWriteChannel();
    // "At once" is a few milliseconds; the bound leaves room for a loaded machine, and is
    // far below the thirty seconds the search would otherwise take.
    qint64 endedAfter = 0;
    const QStringList got = answersUntilEnd(program, 2'000, endedAfter);
    QVERIFY2(endedAfter >= 0, "still running after 2 s");
    const QString problem = endProblem(program, 0);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    compareAnswers(got, out);
}

void BrainTest::closedInputAnswersAsHeldOpen_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("answers");
    QTest::newRow("three moves piped") << QByteArray("START 10\nTURN 4,4\nTURN 5,5\nTURN 3,3\n") << 4;
    QTest::newRow("a BOARD and a move, no line end at the last")
        << QByteArray("START 10\r\nBOARD\r\n4,4,2\r\n5,5,1\r\n4,5,2\r\nDONE\r\nTURN 4,3") << 3;
}

void BrainTest::closedInputAnswersAsHeldOpen()
{
    // Under --nodes every answer repeats: the lines read before the end of input get the
    // very answers they get while the input stays open.
    QFETCH(QByteArray, input);
    QFETCH(int, answers);
    const QStringList arguments{QStringLiteral("--nodes"), QStringLiteral("100000")};
    QProcess piped;
    piped.start(QStringLiteral(PBRAIN_PATH), arguments);
    QVERIFY(piped.waitForStarted());
    piped.write(input);
    piped.closeWriteChannel();
    qint64 endedAfter = 0;
    const QStringList got = answersUntilEnd(piped, 60'000, endedAfter);
    QVERIFY2(endedAfter >= 0, "still running after 60 s");
    QCOMPARE(piped.exitCode(), 0);

    QProcess open;
    open.start(QStringLiteral(PBRAIN_PATH), arguments);
    QVERIFY(open.waitForStarted());
    open.write(input.endsWith('\n') ? input : input + "\r\n");
    QByteArray out;
    while (out.count("\r\n") < answers && open.waitForReadyRead(60'000))
        out += open.readAllStandardOutput();
    open.write("END\r\n");
    QVERIFY(open.waitForFinished(10'000));
    out += open.readAllStandardOutput();
    QStringList expected = QString::fromUtf8(out).split(QStringLiteral("\r\n"));
    expected.removeAll(QString());
    QCOMPARE(expected.size(), answers);
    QCOMPARE(got, expected);
}

void BrainTest::endsWhenTheManagerHasGone()
{
    // The reader of the answers goes after the first line; the input stays open. The next
    // answer cannot be written, and the program ends at once, of its own accord.
    QProcess reader;
    QProcess program;
    program.setStandardOutputProcess(&reader);
    program.start(QStringLiteral(PBRAIN_PATH), {QStringLiteral("--nodes"), QStringLiteral("1000")});
    reader.start(QStringLiteral("head"), {QStringLiteral("-c"), QStringLiteral("4")});
    QVERIFY(reader.waitForStarted());
    QVERIFY(program.waitForStarted());
    program.write("START 10\r\n");
    QVERIFY(program.waitForBytesWritten(10'000));
    QVERIFY(reader.waitForFinished(10'000));
    QCOMPARE(reader.readAllStandardOutput(), QByteArray("OK\r\n"));
    program.write("ABOUT\r\nBEGIN\r\n");
    const bool ended = program.waitForFinished(5'000);
    if (!ended)
        program.kill();
    QVERIFY2(ended, "still running 5 s after its answer could not be written");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
}

void BrainTest::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    const QString range = QStringLiteral("needs a whole number from 0 to 18446744073709551615");
    QTest::newRow("the largest seed") << QStringList{"--seed", "18446744073709551615"} << 0 << QString();
    QTest::newRow("a seed past the largest") << QStringList{"--seed", "18446744073709551616"} << 2 << "--seed " + range;
    QTest::newRow("a seed with a sign") << QStringList{"--seed", "-1"} << 2 << "--seed " + range;
    QTest::newRow("the largest node count") << QStringList{"--nodes", "18446744073709551615"} << 0 << QString();
    QTest::newRow("a node count past the largest") << QStringList{"--nodes", "99999999999999999999"} << 2 << "--nodes " + range;
}

void BrainTest::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QProcess program;
    program.start(QStringLiteral(PBRAIN_PATH), arguments + QStringList{QStringLiteral("--strength"), QStringLiteral("zacatecnik")});
    QVERIFY(program.waitForStarted());
    program.write("START 10\r\nBEGIN\r\nEND\r\n");
    QVERIFY(program.waitForFinished(60'000));
    QCOMPARE(program.exitCode(), exitCode);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    if (exitCode == 0) {
        compareAnswers(QString::fromUtf8(program.readAllStandardOutput()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                       {"OK", kAnyMove});
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    } else {
        QVERIFY2(errors.contains(error), qPrintable(errors));
    }
}

namespace {

QByteArray protocolLines(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

const QString kAbout = QString::fromUtf8(kAboutLine);

// The console program's answers to input, written at once: piped (the input closed after
// it) or held open (END once the answers expected have come, so that whatever comes after
// them is an answer too many). Where pauseReading, the answers go through a reader that
// reads nothing for its first second, as a manager busy with something else.
QStringList converse(const QByteArray &input, bool holdOpen, bool pauseReading, qsizetype expected, const QStringList &arguments,
                     int &exitCode)
{
    QProcess program;
    QProcess reader;
    if (pauseReading) {
        program.setStandardOutputProcess(&reader);
        reader.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 1; exec cat")});
    }
    startBrain(program, arguments);
    QProcess &answers = pauseReading ? reader : program;
    program.write(input);
    if (!holdOpen)
        program.closeWriteChannel();
    QByteArray written;
    const QDeadlineTimer patience(60'000);
    while (program.bytesToWrite() > 0 && program.waitForBytesWritten(int(patience.remainingTime()))) {
    }
    while (written.count("\r\n") < expected && answers.waitForReadyRead(int(patience.remainingTime())))
        written += answers.readAllStandardOutput();
    if (holdOpen)
        program.write("END\r\n");
    if (!program.waitForFinished(int(patience.remainingTime()) + 1'000)) {
        program.kill();
        program.waitForFinished();
    }
    exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    if (pauseReading)
        reader.waitForFinished(10'000);
    written += answers.readAllStandardOutput();
    QStringList got = QString::fromUtf8(written).split(QStringLiteral("\r\n"));
    if (!got.isEmpty() && got.back().isEmpty())
        got.removeLast();
    return got;
}

} // namespace

void BrainTest::floods_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("pauseReading");
    QTest::addColumn<bool>("holdOpen");
    QTest::addColumn<QStringList>("out");

    const QString start = QStringLiteral("START 10");
    const QStringList infos(260, QStringLiteral("INFO timeout_turn 100"));
    QStringList repeatedBoard;
    for (int i = 0; i < 5'000; ++i)
        repeatedBoard << QStringLiteral("%1,%2,1").arg(i % 10).arg(i / 10 % 10);
    QStringList largestBoard;
    const int side = int(brain::kLargestBoardSide);
    for (int i = 0; i < int(brain::kLargestBoardCells); ++i)
        largestBoard << QStringLiteral("%1,%2,%3").arg(i % side).arg(i / side).arg((i % side + i / side) % 2 + 1);

    struct Flood {
        const char *name;
        QStringList in;
        bool pauseReading;
        QStringList out;
    };
    const Flood floods[] = {
        {"260 INFO, then START and BEGIN", infos + QStringList{start, "BEGIN"}, false, {"OK", kAnyMove}},
        // START takes a while to bring in the table's memory: the lines pile up behind it.
        {"260 INFO behind a START", QStringList{start} + infos + QStringList{start, "BEGIN"}, false, {"OK", "OK", kAnyMove}},
        // No answer to a board line, one to the whole block.
        {"a BOARD of 5 000 lines, then TURN", QStringList{start, "BOARD"} + repeatedBoard + QStringList{"DONE", "TURN 5,5"}, false,
         {"OK", "ERROR BOARD rejected: cell 0,0 is given twice", kAnyMove}},
        {"the BOARD of the largest board, then TURN", QStringList{start, "BOARD"} + largestBoard + QStringList{"DONE", "TURN 5,5"}, false,
         {"OK", "ERROR BOARD rejected: coordinates 10,0 are off the 10 x 10 board", kAnyMove}},
        {"3 000 ABOUT to a manager that stops reading, then START and BEGIN",
         QStringList(3'000, QStringLiteral("ABOUT")) + QStringList{start, "BEGIN"}, true,
         QStringList(3'000, kAbout) + QStringList{"OK", kAnyMove}},
    };
    for (const Flood &flood : floods)
        for (const bool holdOpen : {false, true})
            QTest::newRow(qPrintable(QString::fromLatin1(flood.name) + (holdOpen ? ", held open" : ", piped")))
                << protocolLines(flood.in) << flood.pauseReading << holdOpen << flood.out;
}

void BrainTest::floods()
{
    // Nothing searches long here: every line read is kept and answered, in order, however
    // many come at once and however slowly the answers are read.
    QFETCH(QByteArray, input);
    QFETCH(bool, pauseReading);
    QFETCH(bool, holdOpen);
    QFETCH(QStringList, out);
    int exitCode = -1;
    const QStringList got = converse(input, holdOpen, pauseReading, out.size(),
                                     {QStringLiteral("--nodes"), QStringLiteral("5000"), QStringLiteral("--seed"), QStringLiteral("1")},
                                     exitCode);
    QCOMPARE(exitCode, 0);
    compareAnswers(got, out);
}

void BrainTest::floodWhileSearching()
{
    // More lines than the queue has room for, while a search with no time limit runs: the
    // search answers at once rather than hold the input up, and every line is answered.
    const qsizetype flood = qsizetype(brain::LineQueue::kCapacity / brain::LineQueue::cost({"ABOUT", false})) + 1'000;
    const QByteArray input = protocolLines(QStringList{"INFO timeout_turn 2147483647", "START 10", "TURN 4,4"}
                                           + QStringList(flood, QStringLiteral("ABOUT")));
    int exitCode = -1;
    const QStringList got = converse(input, true, false, 2 + flood, {}, exitCode);
    QCOMPARE(exitCode, 0);
    compareAnswers(got, QStringList{"OK", kAnyMove} + QStringList(flood, kAbout));
}

void BrainTest::endWithItsAnswersUnread_data()
{
    QTest::addColumn<int>("endAfterMs");
    QTest::newRow("END with the lines") << 0;
    QTest::newRow("END once the answers have filled the pipe") << 500;
}

void BrainTest::endWithItsAnswersUnread()
{
    // The manager reads no answers, and END comes after more answers than its pipe holds:
    // the program ends all the same, without waiting for the answers to be read.
    QFETCH(int, endAfterMs);
    QProcess sink;
    QProcess program;
    program.setStandardOutputProcess(&sink);
    sink.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(sink.waitForStarted());
    startBrain(program, {QStringLiteral("--nodes"), QStringLiteral("5000")});
    QVERIFY(program.waitForStarted());
    const QByteArray answered = protocolLines(QStringList{"START 10"} + QStringList(2'000, QStringLiteral("ABOUT")));
    const QByteArray end("END\r\n");
    program.write(endAfterMs == 0 ? answered + end : answered);
    QVERIFY(program.waitForBytesWritten(10'000));
    if (endAfterMs != 0) {
        QTest::qSleep(endAfterMs);
        program.write(end);
        QVERIFY(program.waitForBytesWritten(10'000));
    }
    // A guard against a hang only: the program ends far sooner (docs/benchmarks.md).
    const bool ended = program.waitForFinished(10'000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    sink.kill();
    sink.waitForFinished();
    QVERIFY2(ended, "still running 10 s after END");
    const QString problem = endProblem(program, 0);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_APPLESS_MAIN(BrainTest)
#include "test_brain.moc"
