// record.cpp: a game kept as a record: the .psq text five-in-a-row programs exchange, read, written and named.
// SPDX-License-Identifier: MIT
#include "game/record.h"

#include "game/board.h"
#include "game/names.h"

#include <QList>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <string_view>

using namespace Qt::StringLiterals;

namespace game {

namespace {

constexpr QByteArrayView kHeader = "Piskvorky 10x10, 11:11, 0";
constexpr QByteArrayView kHeaderStart = "Piskvorky ";
constexpr QByteArrayView kEnd = "-1";
constexpr QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";

// The upper half of Windows-1250, bytes 0x80..0xFF, as Python's codec reads them, each
// unused byte (0x81, 0x83, 0x88, 0x90, 0x98) as the C1 control of its value. Made by
//   python3 -c "print([hex(ord(bytes([b]).decode('cp1250', 'ignore') or chr(b))) for b in range(128, 256)])"
constexpr std::array<char16_t, 128> kWindows1250{
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// A decimal number of at most nine digits, so it fits an int, with an optional minus and
// blanks around it.
std::optional<int> numberOf(QByteArrayView field)
{
    field = field.trimmed();
    bool negative = false;
    if (field.startsWith('-')) {
        negative = true;
        field = field.sliced(1);
    }
    if (field.isEmpty() || field.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

struct MarkLine {
    int x;
    int y;
    int milliseconds;
};

// "x,y,ms": three numbers, whatever their values.
std::optional<MarkLine> markLineOf(QByteArrayView line)
{
    const qsizetype first = line.indexOf(',');
    if (first < 0)
        return std::nullopt;
    const qsizetype second = line.sliced(first + 1).indexOf(',');
    if (second < 0)
        return std::nullopt;
    const auto x = numberOf(line.first(first));
    const auto y = numberOf(line.sliced(first + 1, second));
    const auto ms = numberOf(line.sliced(first + 1 + second + 1));
    if (!x || !y || !ms)
        return std::nullopt;
    return MarkLine{*x, *y, *ms};
}

// The Board's size from a header "Piskvorky WxH, ...".
std::optional<std::pair<int, int>> boardSizeOf(QByteArrayView header)
{
    if (!header.startsWith(kHeaderStart))
        return std::nullopt;
    header = header.sliced(kHeaderStart.size());
    const qsizetype comma = header.indexOf(',');
    if (comma < 0)
        return std::nullopt;
    const QByteArrayView size = header.first(comma);
    const qsizetype times = size.indexOf('x');
    if (times < 0)
        return std::nullopt;
    const auto width = numberOf(size.first(times));
    const auto height = numberOf(size.sliced(times + 1));
    if (!width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return std::pair{*width, *height};
}

QString textOf(QByteArrayView bytes)
{
    // A name's own U+FEFF is part of it: Qt would drop it as a byte order mark.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromWindows1250(bytes) : text;
}

QString nameToKeep(QStringView name)
{
    return keptOfName(name, kNameLength);
}

RecordProblem problemAt(RecordProblem::Kind kind, int mark, const MarkLine &at)
{
    RecordProblem problem;
    problem.kind = kind;
    problem.mark = mark;
    problem.line = mark + 1; // after the header, one line per mark
    problem.column = at.x;
    problem.row = at.y;
    return problem;
}

RecordReading failed(RecordProblem problem)
{
    RecordReading reading;
    reading.problem = problem;
    return reading;
}

// Places the marks in turn from O and answers how they leave the game, or the first mark
// the game would not have taken.
RecordReading play(const std::vector<MarkLine> &lines)
{
    RecordReading reading;
    std::array<std::optional<Mark>, board::kCells> cells{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const MarkLine &line = lines[i];
        if (reading.ending.kind == RecordEnding::Kind::Won) {
            RecordProblem problem = problemAt(RecordProblem::Kind::MarksAfterFive, number, line);
            problem.fiveAt = reading.ending.fiveAt;
            return failed(problem);
        }
        if (line.x < 1 || line.x > board::kSize || line.y < 1 || line.y > board::kSize)
            return failed(problemAt(RecordProblem::Kind::MarkOffBoard, number, line));
        const int cell = board::cellAt(line.y, line.x);
        std::optional<Mark> &at = cells[static_cast<std::size_t>(board::indexOf(cell))];
        if (at)
            return failed(problemAt(RecordProblem::Kind::MarkOnTakenCell, number, line));
        const Mark mover = i % 2 == 0 ? Mark::O : Mark::X;
        at = mover;
        reading.record.marks.push_back({cell, std::max(0, line.milliseconds)});
        if (board::completesFive(cell, [&](int c) { return cells[static_cast<std::size_t>(board::indexOf(c))] == mover; }))
            reading.ending = {RecordEnding::Kind::Won, mover, number};
    }
    if (reading.ending.kind != RecordEnding::Kind::Won && lines.size() == static_cast<std::size_t>(board::kCells))
        reading.ending.kind = RecordEnding::Kind::Drawn;
    return reading;
}

// Why a write failed, as far as the file system tells: the folder or the file may not be
// written, or its disk has less room than the record.
WriteResult failureOf(const QString &path, qint64 needed)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return WriteResult::Failed;
    if (!folder.isWritable() || (target.exists() && !target.isDir() && !target.isWritable()))
        return WriteResult::NoRight;
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.bytesAvailable() >= 0
        && storage.bytesAvailable() < std::max<qint64>(needed, storage.blockSize()))
        return WriteResult::DiskFull;
    return WriteResult::Failed;
}

// A name as a part of a file name: no longer than a name, without what Windows or Linux
// refuse in a file name.
QString fileNamePart(const QString &name)
{
    QString part;
    for (const char32_t c : nameToKeep(name).toUcs4()) {
        if (QChar::category(c) == QChar::Other_Control || std::u32string_view(U"/\\:*?\"<>|").find(c) != std::u32string_view::npos)
            continue;
        part.append(QStringView(QChar::fromUcs4(c)));
    }
    return part.trimmed();
}

} // namespace

QString fromWindows1250(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text.append(b < 0x80 ? QChar(b) : QChar(kWindows1250[b - 0x80]));
    }
    return text;
}

QByteArray writeRecord(const GameRecord &record)
{
    QByteArray text;
    text += kHeader;
    text += "\r\n";
    for (const RecordedMark &mark : record.marks) {
        Q_ASSERT(mark.cell >= 1 && mark.cell <= board::kCells);
        text += QByteArray::number(board::columnOf(mark.cell)) + ',' + QByteArray::number(board::rowOf(mark.cell)) + ','
            + QByteArray::number(std::max(0, mark.milliseconds)) + "\r\n";
    }
    text += nameToKeep(record.nameO).toUtf8() + "\r\n";
    text += nameToKeep(record.nameX).toUtf8() + "\r\n";
    text += kEnd;
    text += "\r\n";
    return text;
}

RecordReading readRecord(const QByteArray &bytes)
{
    if (bytes.size() > kMaxRecordBytes) {
        RecordProblem problem{RecordProblem::Kind::TooLarge};
        problem.bytes = bytes.size();
        return failed(problem);
    }
    QByteArrayView text(bytes);
    if (text.startsWith(kUtf8Bom))
        text = text.sliced(kUtf8Bom.size());

    std::vector<QByteArrayView> lines;
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf('\n');
        QByteArrayView line = end < 0 ? text : text.first(end);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
    }

    if (lines.empty())
        return failed({RecordProblem::Kind::NotARecord});
    const auto size = boardSizeOf(lines.front());
    if (!size)
        return failed({RecordProblem::Kind::NotARecord});
    if (size->first != board::kSize || size->second != board::kSize) {
        RecordProblem problem{RecordProblem::Kind::OtherBoardSize};
        problem.width = size->first;
        problem.height = size->second;
        return failed(problem);
    }

    // The marks, two names and -1. A name may look like a mark ("1,2,3") or like the end
    // ("-1"), so the names are the last two lines before a -1 with only marks before them,
    // the latest such -1 within the lines that read as marks and the two after them.
    std::vector<MarkLine> marks;
    const std::size_t body = 1;
    while (body + marks.size() < lines.size()) {
        const auto mark = markLineOf(lines[body + marks.size()]);
        if (!mark)
            break;
        marks.push_back(*mark);
    }
    std::optional<std::size_t> markCount;
    for (std::size_t k = marks.size() + 1; k-- > 0;) {
        if (body + k + 2 < lines.size() && lines[body + k + 2] == kEnd) {
            markCount = k;
            break;
        }
    }
    if (!markCount)
        return failed({RecordProblem::Kind::NotARecord});
    marks.resize(*markCount);

    RecordReading reading = play(marks);
    if (reading.problem)
        return reading;
    const QString nameO = textOf(lines[body + *markCount]);
    const QString nameX = textOf(lines[body + *markCount + 1]);
    reading.record.nameO = nameToKeep(nameO);
    reading.record.nameX = nameToKeep(nameX);
    reading.namesAdjusted = reading.record.nameO != nameO || reading.record.nameX != nameX;
    return reading;
}

RecordReading readRecordFile(const QString &path)
{
    const QFileInfo info(path);
    // Only a plain file can be a record; a device or a pipe could give bytes for ever.
    if (!info.isFile())
        return failed({RecordProblem::Kind::ReadError});
    if (info.size() > kMaxRecordBytes) {
        RecordProblem problem{RecordProblem::Kind::TooLarge};
        problem.bytes = info.size();
        return failed(problem);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed({RecordProblem::Kind::ReadError});
    // One byte more than allowed tells a file that grew since its size was asked.
    const QByteArray bytes = file.read(kMaxRecordBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failed({RecordProblem::Kind::ReadError});
    return readRecord(bytes);
}

WriteResult writeRecordFile(const QString &path, const GameRecord &record)
{
    const QByteArray bytes = writeRecord(record);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failureOf(path, bytes.size());
    // Unless committed, the temporary file goes with the object and path stays untouched.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return failureOf(path, bytes.size());
    return WriteResult::Written;
}

QString defaultRecordFileName(const QDateTime &when, const QString &nameO, const QString &nameX)
{
    QString name = when.toString(u"yyyy-MM-dd HH-mm"_s);
    const QString o = fileNamePart(nameO);
    const QString x = fileNamePart(nameX);
    if (!o.isEmpty() || !x.isEmpty())
        name += u' ' + o + u" - "_s + x;
    return name + u".psq"_s;
}

} // namespace game
