// test_record.cpp: game records as .psq files: written and read back, files of other programs, bad files with their words, and the files themselves.
// SPDX-License-Identifier: MIT
#include "boards.h"
#include "game/record.h"
#include "recordmessages.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using game::GameRecord;
using game::Mark;
using game::RecordEnding;
using game::RecordProblem;
using game::WriteResult;
using Ending = game::RecordEnding::Kind;
using Problem = game::RecordProblem::Kind;

// Checks the reading and writing of game records, the words shown for their problems, and the file
// name offered for a new record. Some checks work on bytes in memory through writeRecord and
// readRecord, others go through writeRecordFile and readRecordFile to real files in a temporary
// folder. Small helpers build the records, the file text and the expected problems. The data
// tables feed these to test functions, which compare the whole record, problem or ending. The
// metatype declarations let the game types travel as table columns, and the toString overloads
// make a mismatch readable.
Q_DECLARE_METATYPE(GameRecord)
Q_DECLARE_METATYPE(RecordEnding)
Q_DECLARE_METATYPE(RecordProblem)
Q_DECLARE_METATYPE(WriteResult)

namespace game {

// What a failed comparison prints.
char *toString(const RecordProblem &p)
{
    // QTest::toString allocates the text with new[] and the comparison frees it with delete[], so
    // a pointer to a local or static buffer must not be returned here. The overloads sit in
    // namespace game because QCOMPARE finds them by the namespace of their argument.
    return QTest::toString(QString::asprintf("kind %d, %dx%d, mark %d on line %d at column %d row %d, five at %d, %lld bytes",
                                             int(p.kind), p.width, p.height, p.mark, p.line, p.column, p.row, p.fiveAt, p.bytes));
}

char *toString(const GameRecord &r)
{
    // Gives text such as "Adam / Eva: 23 (0 ms) 24 (1 ms)". The names are joined on and not passed
    // through arg(), so a name with a percent sign cannot be taken for a placeholder.
    QString text = r.nameO + u" / "_s + r.nameX + u':';
    for (const RecordedMark &m : r.marks)
        text += u" %1 (%2 ms)"_s.arg(m.cell).arg(m.milliseconds);
    return QTest::toString(text);
}

char *toString(const RecordEnding &e)
{
    return QTest::toString(QString::asprintf("ending %d, winner %d, five at %d", int(e.kind), int(e.winner), e.fiveAt));
}

} // namespace game

namespace {

// The marks of the clicks, the i-th taking i * 100 ms, or 0 ms each.
GameRecord recordOf(const QList<int> &cells, const QString &nameO, const QString &nameX, bool timed = true)
{
    // The empty braces are the marks, which come before the two names in GameRecord.
    GameRecord record{{}, nameO, nameX};
    // Cells are numbered from 1 along the rows, so column c of row r is cell (r - 1) * 10 + c.
    // Clicks alternate, O first: odd marks are O's, even ones X's. The cast is needed because a
    // qsizetype would narrow inside the braces, which does not compile.
    for (qsizetype i = 0; i < cells.size(); ++i)
        record.marks.push_back({cells.at(i), timed ? static_cast<int>(i) * 100 : 0});
    return record;
}

RecordEnding won(Mark winner, int fiveAt)
{
    return {Ending::Won, winner, fiveAt};
}

// The .psq text of lines joined by the line end.
QByteArray psq(const QList<QByteArray> &lines, const QByteArray &end = "\r\n")
{
    // The line end follows the last line too, so a test for a file without it has to chop it off,
    // two bytes for CRLF and one for LF.
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + end;
    return text;
}

RecordProblem problem(Problem kind)
{
    return RecordProblem{kind};
}

RecordProblem markProblem(Problem kind, int mark, int column, int row, int fiveAt = 0)
{
    RecordProblem p{kind};
    p.mark = mark;
    p.line = mark + 1;
    p.column = column;
    p.row = row;
    p.fiveAt = fiveAt;
    return p;
}

// O's five on row 1 with X on row 2 in between.
const QList<int> kOWins{1, 11, 2, 12, 3, 13, 4, 14, 5};
// X's five down the diagonal from the top left, O scattered.
const QList<int> kXWinsDiagonally{10, 1, 20, 12, 30, 23, 40, 34, 60, 45};
// Leaving 50 out of O's cells matters: 10, 20, 30, 40, 50 would be a five down the last column at
// mark 9, before X finishes 1, 12, 23, 34, 45 at mark 10.
const QByteArray kHeader = "Piskvorky 10x10, 11:11, 0";

// Hidden and system entries are listed as well, so a temporary file left behind under a dotted
// name would show up. The list comes sorted by name, which lets two listings be compared directly.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is not
// a test itself: it fills the table for the slot of the same name without the ending, which then
// runs once for each row.
class TestRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writtenText();
    void writtenThenRead_data();
    void writtenThenRead();
    void otherFiles_data();
    void otherFiles();
    void windows1250();
    void badFiles_data();
    void badFiles();
    void tooLargeFileIsNotRead();
    void unreadableFiles_data();
    void unreadableFiles();
    void savedOverAnEarlierRecord();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void writeFailureWords_data();
    void writeFailureWords();
    void defaultFileName_data();
    void defaultFileName();
};

void TestRecord::writtenText()
{
    // Cell 23 is column 3 of row 3, as 2 * 10 + 3 = 23, and cell 100 is column 10 of row 10.
    // Column and row would look the same if swapped here; the row "LF line ends" in
    // otherFiles_data tells them apart, with "4,3,1" for cell 24.
    const GameRecord record{{{1, 0}, {23, 1500}, {100, 42}}, u"Jiří"_s, u"Eva"_s};
    // The bytes are spelled out in full, since a round trip alone would not notice a change made
    // to writer and reader alike. Names go out as UTF-8, lines end in CRLF, and the -1 line closes
    // the text.
    QCOMPARE(game::writeRecord(record),
             QByteArray("Piskvorky 10x10, 11:11, 0\r\n1,1,0\r\n3,3,1500\r\n10,10,42\r\nJi\xC5\x99\xC3\xAD\r\nEva\r\n-1\r\n"));
}

void TestRecord::writtenThenRead_data()
{
    QTest::addColumn<GameRecord>("record");
    QTest::addColumn<RecordEnding>("ending");

    // A default RecordEnding stands for a game still going on, including one without any mark.
    QTest::newRow("no mark yet") << recordOf({}, u"Adam"_s, u"Eva"_s) << RecordEnding{};
    QTest::newRow("unfinished, with times") << recordOf({55, 56, 45, 66}, u"Adam"_s, u"Eva"_s) << RecordEnding{};
    QTest::newRow("O wins across") << recordOf(kOWins, u"Adam"_s, u"Eva"_s) << won(Mark::O, 9);
    // The untimed variant, with 0 ms for every mark. O's name is the accented one, so the win of X
    // also shows that the names keep their order.
    QTest::newRow("X wins diagonally") << recordOf(kXWinsDiagonally, u"Počítač"_s, u"Eva"_s, false) << won(Mark::X, 10);
    QTest::newRow("drawn on a full Board")
        << recordOf(testing::fillClicks(testing::kDrawnBoard), u"Adam"_s, u"Eva"_s) << RecordEnding{Ending::Drawn};
    QTest::newRow("won by the hundredth mark")
        << recordOf(testing::fillClicks(testing::kLastMarkWinsBoard, 73), u"Adam"_s, u"Eva"_s) << won(Mark::X, 100);
    // Names a reader could take for a mark or for the end of the names.
    QTest::newRow("names like a mark and the end") << recordOf({1, 2}, u"1,2,3"_s, u"-1"_s) << RecordEnding{};
    // Both names would be valid marks, at cells 23 and 34. Only their place, the two lines before
    // the closing -1, makes them names.
    QTest::newRow("both names like marks") << recordOf({1, 2}, u"3,3,0"_s, u"4,4,0"_s) << RecordEnding{};
    // The text is the header and three lines of -1. Only the third has two lines between it and
    // the header to serve as names, so the first -1 cannot simply be taken for the end.
    QTest::newRow("both names the end") << recordOf({}, u"-1"_s, u"-1"_s) << RecordEnding{};
    // Both names are exactly at the limit. The emoji takes two UTF-16 units, so the second name
    // has ten characters but a QString size of 11; counting units would cut it.
    QTest::newRow("ten characters, accents and an emoji")
        << recordOf({7}, u"Šťastný Ďů"_s, u"Eva 🎲 Nová"_s) << RecordEnding{};
}

void TestRecord::writtenThenRead()
{
    QFETCH(GameRecord, record);
    QFETCH(RecordEnding, ending);

    const game::RecordReading reading = game::readRecord(game::writeRecord(record));
    // QVERIFY leaves the test function on failure, so the comparisons below run only on a reading
    // without a problem.
    QVERIFY(!reading.problem);
    QCOMPARE(reading.record, record);
    QCOMPARE(reading.ending, ending);
    // Names within the limit and without control characters must come back untouched, so a row
    // added to this table has to keep to such names.
    QVERIFY(!reading.namesAdjusted);
}

void TestRecord::otherFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<GameRecord>("record");
    QTest::addColumn<bool>("namesAdjusted");

    const GameRecord three{{{23, 0}, {24, 1}, {34, 2}}, u"Adam"_s, u"Eva"_s};
    // The body of three marks fits cells 23, 24 and 34 with 0, 1 and 2 ms. Several rows vary just
    // its line ends, its header or what follows -1, and expect the same record.
    const QList<QByteArray> body{kHeader, "3,3,0", "4,3,1", "4,4,2", "Adam", "Eva", "-1"};
    QTest::newRow("LF line ends") << psq(body, "\n") << three << false;
    QTest::newRow("no line end after -1") << psq(body).chopped(2) << three << false;
    QTest::newRow("a rule line after -1") << psq(body + QList<QByteArray>{"0"}) << three << false;
    // Taking the last -1 for the end would turn "Freestyle" and the empty line into the names and
    // leave Adam, Eva and the first -1 among the marks. Together with the names spelled -1 in
    // writtenThenRead_data, this rules out both simple searches.
    QTest::newRow("anything after -1") << psq(body + QList<QByteArray>{"Freestyle", "", "-1", "x"}) << three << false;
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF") + psq(body) << three << false;
    // Blanks around the numbers are accepted and a time below zero is read as 0, so -20 becomes 0
    // while the mark itself is kept.
    QTest::newRow("blanks in a mark line, negative time")
        << psq({kHeader, " 3, 3 ,0", "4,3,-20", "4,4, 2", "Adam", "Eva", "-1"}) << GameRecord{{{23, 0}, {24, 0}, {34, 2}}, u"Adam"_s, u"Eva"_s}
        << false;
    QTest::newRow("another header's times") << psq({"Piskvorky 10x10, 5:7, 1", "3,3,0", "4,3,1", "4,4,2", "Adam", "Eva", "-1"})
                                            << three << false;
    // The literal is split after \x9D because a hex escape takes in every hex digit that follows,
    // and the "a" of "astn" is one.
    QTest::newRow("Windows-1250 names")
        << psq({kHeader, "3,3,0", "4,3,1", "4,4,2", "Ji\xF8\xED \xC8\xE1p", "\x8A\x9D" "astn\xFD", "-1"})
        << GameRecord{three.marks, u"Jiří Čáp"_s, u"Šťastný"_s} << false;
    // The encoding is settled for each name on its own: the first is valid UTF-8, while the byte
    // BE at the start of the second is not and is read as Windows-1250.
    QTest::newRow("one name UTF-8, one Windows-1250")
        << psq({kHeader, "Ji\xC5\x99\xC3\xAD", "\xBE\x61\x62\x61", "-1"}) << GameRecord{{}, u"Jiří"_s, u"ľaba"_s} << false;
    QTest::newRow("names too long") << psq({kHeader, "Bartolomej Novak", "Eva", "-1"})
                                    << GameRecord{{}, u"Bartolomej"_s, u"Eva"_s} << true;
    // The name has eleven code points, the last one an accent belonging to the "a" before it. A
    // cut after ten would keep the "a" and lose its accent, so the whole letter goes and nine
    // characters stay.
    QTest::newRow("too long, not splitting a letter from its accent")
        << psq({kHeader, "Adam", "Evicka Noa\xCC\x81", "-1"}) << GameRecord{{}, u"Adam"_s, u"Evicka No"_s} << true;
    // Only the control characters themselves are dropped. Of the escape sequence in the second
    // name the printable "[1m" stays.
    QTest::newRow("control characters") << psq({kHeader, "Ad\tam\x7F", "E\x1B[1mva", "-1"})
                                        << GameRecord{{}, u"Adam"_s, u"E[1mva"_s} << true;
    QTest::newRow("an unused Windows-1250 byte is a control character")
        << psq({kHeader, "Ad\x81" "am", "Eva", "-1"}) << GameRecord{{}, u"Adam"_s, u"Eva"_s} << true;
    // The three bytes are U+2028, a line separator. The name ends there; merely dropping the
    // separator would give "AdamNovák", which at nine characters would fit the limit.
    QTest::newRow("a line break inside a name") << psq({kHeader, "Adam\xE2\x80\xA8Nov\xC3\xA1k", "Eva", "-1"})
                                                << GameRecord{{}, u"Adam"_s, u"Eva"_s} << true;
    QTest::newRow("empty names") << psq({kHeader, "", "", "-1"}) << GameRecord{} << false;
    // A byte order mark is skipped at the start of the file only. At the start of a name the same
    // three bytes are a character of the name and must survive decoding.
    QTest::newRow("a name starting with U+FEFF") << psq({kHeader, "\xEF\xBB\xBF" "Adam", "Eva", "-1"}) << GameRecord{{}, u"\uFEFFAdam"_s, u"Eva"_s}
                                                 << false;
}

void TestRecord::otherFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(GameRecord, record);
    QFETCH(bool, namesAdjusted);

    const game::RecordReading reading = game::readRecord(bytes);
    QVERIFY(!reading.problem);
    QCOMPARE(reading.record, record);
    QCOMPARE(reading.namesAdjusted, namesAdjusted);
    // None of the rows has more than three marks, so no game here can have ended.
    QCOMPARE(reading.ending, RecordEnding{});
    if (namesAdjusted)
        QCOMPARE(adjustedNamesMessage(),
                 u"Jména hráčů v záznamu byla upravena: jméno smí mít nejvýš deset znaků a žádné řídicí znaky."_s);
}

void TestRecord::windows1250()
{
    // The Czech letters, each as the code page has it.
    const QByteArray czech("\xE1\xE8\xEF\xE9\xEC\xED\xF2\xF3\xF8\x9A\x9D\xFA\xF9\xFD\x9E"
                           "\xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD3\xD8\x8A\x8D\xDA\xD9\xDD\x8E");
    QCOMPARE(game::fromWindows1250(czech), u"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"_s);
    QCOMPARE(game::fromWindows1250("\x80\x84\x96\x97\xA0"), u"€„–—\u00A0"_s);
    // These five bytes have no character in the code page and come out as the control characters
    // of the same number. That is why otherFiles_data expects 0x81 to vanish from a name.
    QCOMPARE(game::fromWindows1250("\x81\x83\x88\x90\x98"), u"\u0081\u0083\u0088\u0090\u0098"_s);
    QCOMPARE(game::fromWindows1250("Eva 1,2"), u"Eva 1,2"_s);

    // The whole table against the system's own converter, where Qt has one.
    QStringDecoder system("windows-1250");
    // The skip comes after the fixed comparisons above, so those count even where the converter is
    // absent.
    if (!system.isValid())
        QSKIP("this Qt has no Windows-1250 converter to hold the table against");
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98)
            continue;
        // One byte at a time, so that a mismatch points to a single place in the table. The five
        // bytes without a character are left out, as the comparison above already settles them.
        const QByteArray byte(1, static_cast<char>(b));
        QCOMPARE(game::fromWindows1250(byte), system.decode(byte));
    }
}

void TestRecord::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<RecordProblem>("problem");
    QTest::addColumn<QString>("message");

    const QString notARecord = u"Soubor není záznam hry."_s;
    QTest::newRow("empty") << QByteArray() << problem(Problem::NotARecord) << notARecord;
    QTest::newRow("some text") << QByteArray("Dear diary,\r\ntoday I won.\r\n") << problem(Problem::NotARecord) << notARecord;
    // The length is given because the bytes contain zeros, at which a plain literal would end: 8
    // bytes of signature, 4 of length and the 4 letters make 16.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << problem(Problem::NotARecord) << notARecord;
    QTest::newRow("no -1") << psq({kHeader, "1,1,0", "Adam", "Eva"}) << problem(Problem::NotARecord) << notARecord;
    QTest::newRow("one name") << psq({kHeader, "Adam", "-1"}) << problem(Problem::NotARecord) << notARecord;
    QTest::newRow("a stray line among the marks") << psq({kHeader, "1,1,0", "hello", "2,2,0", "Adam", "Eva", "-1"})
                                                  << problem(Problem::NotARecord) << notARecord;
    // The last two lines before -1 are the names, so "1,1" can only be a mark, and a mark needs
    // three numbers.
    QTest::newRow("a mark of two numbers") << psq({kHeader, "1,1", "Adam", "Eva", "-1"}) << problem(Problem::NotARecord)
                                           << notARecord;
    // A size of zero counts as no record at all, not as a record from another board.
    QTest::newRow("a Board of no size") << psq({"Piskvorky 0x0, 11:11, 0", "Adam", "Eva", "-1"})
                                        << problem(Problem::NotARecord) << notARecord;

    RecordProblem fifteen{Problem::OtherBoardSize};
    fifteen.width = 15;
    fifteen.height = 15;
    QTest::newRow("15 x 15") << psq({"Piskvorky 15x15, 11:11, 0", "8,8,0", "Adam", "Eva", "-1"}) << fifteen
                             << u"Záznam je ze hry na ploše 15 × 15, tato hra se hraje jen na ploše 10 × 10."_s;
    RecordProblem oblong{Problem::OtherBoardSize};
    oblong.width = 20;
    oblong.height = 10;
    QTest::newRow("20 x 10") << psq({"Piskvorky 20x10, 11:11, 0", "Adam", "Eva", "-1"}, "\n") << oblong
                             << u"Záznam je ze hry na ploše 20 × 10, tato hra se hraje jen na ploše 10 × 10."_s;

    // Columns and rows run from 1 to 10. The file gives the column first, but the message names
    // the row first: "11,1,0" becomes row 1, column 11.
    QTest::newRow("column 11") << psq({kHeader, "5,5,0", "11,1,0", "Adam", "Eva", "-1"})
                               << markProblem(Problem::MarkOffBoard, 2, 11, 1)
                               << u"2. tah (na 3. řádku souboru) leží mimo hrací plochu: řádek 1, sloupec 11."_s;
    QTest::newRow("row 0") << psq({kHeader, "5,5,0", "6,6,0", "7,0,0", "Adam", "Eva", "-1"})
                           << markProblem(Problem::MarkOffBoard, 3, 7, 0)
                           << u"3. tah (na 4. řádku souboru) leží mimo hrací plochu: řádek 0, sloupec 7."_s;
    QTest::newRow("negative") << psq({kHeader, "-3,4,0", "Adam", "Eva", "-1"}) << markProblem(Problem::MarkOffBoard, 1, -3, 4)
                              << u"1. tah (na 2. řádku souboru) leží mimo hrací plochu: řádek 4, sloupec -3."_s;
    // Marks 1 and 3 are both O's, while in the next row mark 4 is X's on a cell O took with mark
    // 1. A taken cell is refused whoever holds it.
    QTest::newRow("the same player's cell") << psq({kHeader, "5,5,0", "6,6,0", "5,5,0", "Adam", "Eva", "-1"})
                                            << markProblem(Problem::MarkOnTakenCell, 3, 5, 5)
                                            << u"3. tah (na 4. řádku souboru) jde na obsazené pole: řádek 5, sloupec 5."_s;
    QTest::newRow("the other player's cell") << psq({kHeader, "2,3,0", "5,5,0", "1,1,0", "2,3,0", "Adam", "Eva", "-1"}, "\n")
                                             << markProblem(Problem::MarkOnTakenCell, 4, 2, 3)
                                             << u"4. tah (na 5. řádku souboru) jde na obsazené pole: řádek 3, sloupec 2."_s;
    // O's marks 1, 3, 5, 7 and 9 fill columns 1 to 5 of row 1. Mark 10 goes to a free cell on the
    // board, so the five at mark 9 is the only reason to refuse it.
    QTest::newRow("a mark after O's five")
        << psq({kHeader, "1,1,0", "1,2,0", "2,1,0", "2,2,0", "3,1,0", "3,2,0", "4,1,0", "4,2,0", "5,1,0", "9,9,0", "Adam", "Eva", "-1"})
        << markProblem(Problem::MarksAfterFive, 10, 9, 9, 9)
        << u"Hra skončila pětkou v 9. tahu, ale záznam pokračuje dalšími tahy."_s;
    // What comes after a five is not looked at as a mark at all.
    QTest::newRow("an off-Board mark after X's five")
        << psq({kHeader, "10,1,0", "1,1,0", "10,2,0", "2,2,0", "10,3,0", "3,3,0", "10,4,0", "4,4,0", "9,9,0", "5,5,0", "99,99,0",
                "Adam", "Eva", "-1"})
        << markProblem(Problem::MarksAfterFive, 11, 99, 99, 10)
        << u"Hra skončila pětkou v 10. tahu, ale záznam pokračuje dalšími tahy."_s;

    RecordProblem tooLarge{Problem::TooLarge};
    tooLarge.bytes = game::kMaxRecordBytes + 1;
    QByteArray large = psq({kHeader, "Adam", "Eva", "-1"});
    // Pads the text to exactly one byte over the limit. The line ends come after -1, where
    // anything is ignored, so the size alone makes the record bad.
    large.append(QByteArray(game::kMaxRecordBytes + 1 - large.size(), '\n'));
    QTest::newRow("one byte over the limit") << large << tooLarge
                                             << u"Soubor je na záznam hry příliš velký (záznam má nejvýš 256 KiB)."_s;
}

void TestRecord::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(RecordProblem, problem);
    QFETCH(QString, message);

    const game::RecordReading reading = game::readRecord(bytes);
    QVERIFY(reading.problem);
    QCOMPARE(*reading.problem, problem);
    // A refused record hands back no marks, not even the good ones before the bad line.
    QVERIFY(reading.record.marks.empty());
    QCOMPARE(recordMessage(*reading.problem), message);
}

void TestRecord::tooLargeFileIsNotRead()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A gigabyte that takes no room on the disk: its size alone refuses it, since reading
    // would stop one byte past the limit and report that.
    const QString path = folder.filePath(u"huge.psq"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(game::writeRecord(GameRecord{{}, u"Adam"_s, u"Eva"_s})) > 0);
    QVERIFY(file.resize(qint64(1) << 30));
    // Closing flushes what QFile still buffers, so that readRecordFile, which opens the file by
    // its path, sees all of it.
    file.close();

    const game::RecordReading reading = game::readRecordFile(path);
    QVERIFY(reading.problem);
    QCOMPARE(reading.problem->kind, Problem::TooLarge);
    QCOMPARE(reading.problem->bytes, qint64(1) << 30);

    // At the limit exactly, the file is read.
    QVERIFY(file.resize(game::kMaxRecordBytes));
    // Shrinking keeps the start of the file, so the short record is still there, followed by zero
    // bytes up to the limit. They come after -1 and are ignored.
    QVERIFY(!game::readRecordFile(path).problem);
}

void TestRecord::unreadableFiles_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("no such file") << u"/nonexistent-folder/game.psq"_s;
    QTest::newRow("a folder") << QDir::tempPath();
    // A device gives bytes for ever: it is never read.
    QTest::newRow("a device") << u"/dev/zero"_s;
}

void TestRecord::unreadableFiles()
{
    QFETCH(QString, path);

    const game::RecordReading reading = game::readRecordFile(path);
    // A missing file, a folder and a device all end in the same kind of problem and the same
    // sentence.
    QVERIFY(reading.problem);
    QCOMPARE(reading.problem->kind, Problem::ReadError);
    QCOMPARE(recordMessage(*reading.problem), u"Soubor se nepodařilo přečíst."_s);
}

void TestRecord::savedOverAnEarlierRecord()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"game.psq"_s);
    const GameRecord first = recordOf(kOWins, u"Adam"_s, u"Eva"_s);
    const GameRecord second = recordOf({45, 46}, u"Jiří"_s, u"Marie"_s);

    QCOMPARE(game::writeRecordFile(path, first), WriteResult::Written);
    QCOMPARE(game::readRecordFile(path).record, first);
    QCOMPARE(game::writeRecordFile(path, second), WriteResult::Written);
    const game::RecordReading reading = game::readRecordFile(path);
    QVERIFY(!reading.problem);
    QCOMPARE(reading.record, second);
    // The second save must replace the first and leave nothing beside it, such as a temporary
    // file.
    QCOMPARE(entriesOf(folder.path()), QStringList{u"game.psq"_s});
}

void TestRecord::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("name");

    // A root account may write anywhere, so the file's place is made unwritable instead.
    QTest::newRow("a folder in the file's place") << u"game.psq"_s;
    QTest::newRow("no such folder") << u"missing/game.psq"_s;
}

void TestRecord::failedWriteLeavesNothing()
{
    QFETCH(QString, name);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The folder named like the record exists for both rows. The file inside it shows that a
    // failed write neither replaces nor empties the folder in its place.
    QVERIFY(QDir(folder.path()).mkdir(u"game.psq"_s));
    QFile inside(folder.filePath(u"game.psq/inside"_s));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.close();
    // Taken after the setup and before the write, so that any difference later comes from the
    // write. It would also reveal a "missing" folder created on the way.
    const QStringList before = entriesOf(folder.path());

    QCOMPARE(game::writeRecordFile(folder.filePath(name), recordOf(kOWins, u"Adam"_s, u"Eva"_s)), WriteResult::Failed);
    QCOMPARE(entriesOf(folder.path()), before);
    QCOMPARE(entriesOf(folder.filePath(u"game.psq"_s)), QStringList{u"inside"_s});
}

void TestRecord::writeFailureWords_data()
{
    QTest::addColumn<WriteResult>("result");
    QTest::addColumn<QString>("message");

    // Success has no words: the message is empty. The lack of rights and the full disk are checked
    // here by their words only; the write tests above bring about just the plain failure.
    QTest::newRow("written") << WriteResult::Written << QString();
    QTest::newRow("no right") << WriteResult::NoRight << u"Hru se nepodařilo uložit, protože sem nemáte právo zapisovat."_s;
    QTest::newRow("disk full") << WriteResult::DiskFull << u"Hru se nepodařilo uložit, protože na disku není dost místa."_s;
    QTest::newRow("failed") << WriteResult::Failed << u"Hru se nepodařilo uložit."_s;
}

void TestRecord::writeFailureWords()
{
    QFETCH(WriteResult, result);
    QFETCH(QString, message);

    QCOMPARE(recordMessage(result), message);
}

void TestRecord::defaultFileName_data()
{
    QTest::addColumn<QString>("nameO");
    QTest::addColumn<QString>("nameX");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("plain") << u"Adam"_s << u"Eva"_s << u"2026-12-18 09-05 Adam - Eva.psq"_s;
    QTest::newRow("accents") << u"Jiří Čáp"_s << u"Počítač"_s << u"2026-12-18 09-05 Jiří Čáp - Počítač.psq"_s;
    // The refused characters are removed and not replaced, so "a/b\c:d*e?" becomes "abcde". The
    // control character at the end of the other name goes too.
    QTest::newRow("every refused character") << u"a/b\\c:d*e?"_s << u"\"f<g>h|i\u0007"_s
                                             << u"2026-12-18 09-05 abcde - fghi.psq"_s;
    // The blanks around the first name are trimmed, but the dot ending the second stays and meets
    // the dot of the extension.
    QTest::newRow("blanks at the ends") << u" <Adam> "_s << u"Eva."_s << u"2026-12-18 09-05 Adam - Eva..psq"_s;
    QTest::newRow("longer than a name") << u"Bartolomej Novák"_s << u"Eva"_s << u"2026-12-18 09-05 Bartolomej - Eva.psq"_s;
    // When both names come out empty, the blank and the dash between them are left out as well.
    QTest::newRow("nothing left of the names") << u"???"_s << u"//"_s << u"2026-12-18 09-05.psq"_s;
}

void TestRecord::defaultFileName()
{
    QFETCH(QString, nameO);
    QFETCH(QString, nameX);
    QFETCH(QString, fileName);

    // The 41 seconds do not appear in the name, and 9:05 is written 09-05, with leading zeros and
    // no colon, which is among the characters refused in names.
    const QDateTime when(QDate(2026, 12, 18), QTime(9, 5, 41));
    QCOMPARE(game::defaultRecordFileName(when, nameO, nameX), fileName);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRecord)
#include "test_record.moc"
