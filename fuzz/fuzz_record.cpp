// fuzz_record.cpp: libFuzzer target feeding any bytes to the game record reader; what it takes must be a game the rules allow, and must write and read back the same.
// SPDX-License-Identifier: MIT
#include "game/board.h"
#include "game/names.h"
#include "game/record.h"

#include <QDateTime>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Each input is read once; a refused one stops there, after a check that no marks or names came
// with the refusal. An accepted one has its marks, names and ending checked, is written and read
// again for comparison, and last lends its names to a default file name. Every check goes through
// expect, which aborts on failure, so libFuzzer sees a crash and keeps the input.
void fail(const char *what)
{
    std::fprintf(stderr, "broken contract: %s\n", what);
    std::abort();
}

void expect(bool holds, const char *what)
{
    if (!holds)
        fail(what);
}

bool isName(const QString &name)
{
    return game::keptOfName(name, game::kNameLength) == name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const game::RecordReading reading = game::readRecord(bytes);
    if (reading.problem) {
        expect(reading.record.marks.empty() && reading.record.nameO.isEmpty() && reading.record.nameX.isEmpty(),
               "a refused file gives no record");
        return 0;
    }

    const game::GameRecord &record = reading.record;
    expect(record.marks.size() <= static_cast<std::size_t>(board::kCells), "at most a full Board of marks");
    QSet<int> cells;
    for (const game::RecordedMark &mark : record.marks) {
        expect(mark.cell >= 1 && mark.cell <= board::kCells, "a mark on the Board");
        // Asked before the insert below, or each mark would collide with itself.
        expect(!cells.contains(mark.cell), "a mark on an empty cell");
        expect(mark.milliseconds >= 0, "no negative time");
        cells.insert(mark.cell);
    }
    expect(isName(record.nameO) && isName(record.nameX), "names as a name field keeps them");
    using Ending = game::RecordEnding::Kind;
    // fiveAt counts marks from 1: a five made by the ninth mark needs a record of exactly nine, so
    // play past a win fails here.
    if (reading.ending.kind == Ending::Won)
        expect(reading.ending.fiveAt == static_cast<int>(record.marks.size()), "the five is the last mark");
    if (reading.ending.kind == Ending::Drawn)
        expect(record.marks.size() == static_cast<std::size_t>(board::kCells), "a draw fills the Board");

    const game::RecordReading again = game::readRecord(game::writeRecord(record));
    expect(!again.problem, "a written record reads back");
    expect(again.record == record, "the same record back");
    // The ending sits in the reading, not in the record, so the comparison above does not cover
    // it.
    expect(again.ending == reading.ending, "the same ending back");
    expect(!again.namesAdjusted, "written names need no cleaning");

    // A fixed date keeps the result dependent on the input alone, so a failure repeats.
    const QString fileName = game::defaultRecordFileName(QDateTime(QDate(2026, 1, 2), QTime(3, 4)), record.nameO, record.nameX);
    expect(fileName.endsWith(QStringLiteral(".psq")), "a file name ending .psq");
    // The cast to char16_t is reached only below 0x80, so it cuts no code point short.
    for (const char32_t c : fileName.toUcs4())
        expect(c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !(c < 0x80 && QStringView(u"/\\:*?\"<>|").contains(QChar(char16_t(c)))),
               "no character a file system refuses");
    return 0;
}
