// record.h: a game kept as a record: the .psq text five-in-a-row programs exchange, read, written and named.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/game.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

// One mark of a record: its cell as the Board numbers them (1..100) and how long the
// player took for it, 0 where that is not known.
struct RecordedMark {
    int cell = 0;
    int milliseconds = 0;

    friend bool operator==(const RecordedMark &, const RecordedMark &) = default;
};

// A game as a list of marks in the order played, O's first, and the two names.
struct GameRecord {
    std::vector<RecordedMark> marks;
    QString nameO;
    QString nameX;

    friend bool operator==(const GameRecord &, const GameRecord &) = default;
};

// Records are a few kilobytes at most; a file over this is refused before it is read.
inline constexpr qint64 kMaxRecordBytes = 256 * 1024;

// How the marks of a record leave the game.
struct RecordEnding {
    enum class Kind : std::uint8_t { Unfinished, Won, Drawn };
    Kind kind = Kind::Unfinished;
    Mark winner = Mark::O; // only for Won
    int fiveAt = 0;        // the number (from 1) of the winning mark, only for Won

    friend bool operator==(const RecordEnding &, const RecordEnding &) = default;
};

// Why a file is not taken as a record, with what the words about it need.
struct RecordProblem {
    enum class Kind : std::uint8_t {
        NotARecord,     // no .psq header, or the marks, the names and the -1 not there
        OtherBoardSize, // a record of another Board: width x height
        MarkOffBoard,   // mark (from 1, on file line) at column, row outside 1..10
        MarkOnTakenCell, // mark on a cell an earlier mark holds
        MarksAfterFive, // mark comes after the five that mark fiveAt made
        TooLarge,       // bytes over kMaxRecordBytes
        ReadError,      // the file could not be opened or read
    };
    Kind kind = Kind::NotARecord;
    int width = 0;
    int height = 0;
    int mark = 0;
    int line = 0;
    int column = 0;
    int row = 0;
    int fiveAt = 0;
    qint64 bytes = 0;

    friend bool operator==(const RecordProblem &, const RecordProblem &) = default;
};

// What reading gives: a problem and nothing else, or the record, how it ends and whether
// a name had to be cut or cleaned to be a name the game allows (as a typed one).
struct RecordReading {
    std::optional<RecordProblem> problem;
    GameRecord record;
    RecordEnding ending;
    bool namesAdjusted = false;
};

// The .psq text: the header, one "x,y,ms" line per mark (x the column, y the row, from 1
// at the top left), O's name, X's name and -1, in UTF-8 with CR LF line ends. Names are
// written as a name field would keep them, so the file always reads back.
QByteArray writeRecord(const GameRecord &record);

// Reads .psq text with CR LF or LF line ends and anything after the -1 (as the tournament
// manager's files have); a name that is not valid UTF-8 is read as Windows-1250.
RecordReading readRecord(const QByteArray &bytes);

// Bytes in Windows-1250, the code page Czech texts were once made in. Its five unused bytes
// become the C1 control characters of the same value, as Windows itself reads them.
QString fromWindows1250(QByteArrayView bytes);

// The file at path: its size is checked before anything is read.
RecordReading readRecordFile(const QString &path);

enum class WriteResult : std::uint8_t {
    Written,
    NoRight,  // the folder or the file may not be written
    DiskFull, // less room on its disk than the record needs
    Failed,   // anything else: no such folder, a folder in the file's place, an I/O error
};

// Writes to a temporary file beside path and renames it over path, so a failure leaves
// path as it was and no half-written file behind.
WriteResult writeRecordFile(const QString &path, const GameRecord &record);

// A file name that says what the game is ("2026-12-18 09-05 Adam - Eva.psq"), with the
// characters Windows or Linux refuse in a file name left out of the names.
QString defaultRecordFileName(const QDateTime &when, const QString &nameO, const QString &nameX);

} // namespace game
