// game.h: the rules and the state of one run of the game, with no window in sight.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/board.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace game {

enum class Mark : std::uint8_t { O, X };

constexpr Mark opponentOf(Mark mark) { return mark == Mark::O ? Mark::X : Mark::O; }

// The makers' joke titles, each given to a few exact names (case, accents and blanks
// count) in the player line.
enum class Title : std::uint8_t { None, Super, Brother };

Title titleOf(const QString &name);

// The joke name the Winner window's picture calls the child of fortune.
enum class ChildOfFortune : std::uint8_t { ZeVRIKek, Orv };

enum class Phase : std::uint8_t {
    NamesEntry, // names panel up, Board locked
    Playing,
    Won,        // Board locked until a new game
    Drawn,      // likewise
};

// The fewest marks a mark has won with this run, and who did it; 0 and no holder while
// nobody has.
struct Record {
    int marks = 0;
    QString holder;
};

enum class NamesVerdict : std::uint8_t {
    Accepted,
    NameMissing, // either field empty: the game does not start
    NotAsked,    // names are confirmed only while they are being entered
};

// Who makes a move: a person at the Board, or the computer opponent.
enum class Player : std::uint8_t { Person, Computer };

struct Move {
    enum class Outcome : std::uint8_t {
        Ignored, // taken cell, no game in play, or not this player's turn: nothing changed
        Placed,
        Won,     // the mover has five; the Board is locked
        Drawn,   // the Board is full without a five
    };
    Outcome outcome = Outcome::Ignored;
    Mark mover = Mark::O;
};

// One object for the whole run: records last until the program ends, so it is made
// once at start-up and never reset by anything a window does.
class Game
{
public:
    // A first game of two, or against the computer on the given mark.
    explicit Game(std::optional<Mark> computer = std::nullopt);

    Phase phase() const { return phase_; }
    bool inPlay() const { return phase_ == Phase::Playing; }
    // Cells are numbered 1..100 in reading order.
    std::optional<Mark> at(int cell) const { return cells_[index(cell)]; }
    Mark toMove() const { return toMove_; }
    int marksPlaced(Mark mark) const { return marks_[slot(mark)]; }
    // Names as the last accepted confirmation read them.
    const QString &name(Mark mark) const { return names_[slot(mark)]; }
    const Record &record(Mark mark) const { return records_[slot(mark)]; }
    // Counts the games of the run, 1 for the first: a window that waits on a box can tell
    // whether the game it was showing is still the one in play.
    int gameNumber() const { return gameNumber_; }
    // The mark the computer plays in this game, none in a game between two people.
    std::optional<Mark> computerMark() const { return computerMark_; }
    // The game waits for the computer's move; a person's mark is not taken meanwhile.
    bool computerToMove() const { return inPlay() && computerMark_ == toMove_; }

    NamesVerdict confirmNames(const QString &nameO, const QString &nameX);
    // Each mark is placed by the one who plays it: a person's move while the computer
    // is to move is ignored, and so is the computer's out of its turn.
    Move place(int cell, Player by = Player::Person);
    // Back to names entry with an empty Board and O to move; names, records and the
    // opponent stay.
    void newGame();
    // The same, with the computer playing the given mark from now on (none: two people).
    void newGame(std::optional<Mark> computer);

    // The cell of the latest mark still on the Board, none on an empty Board.
    std::optional<int> lastMove() const;
    // The cells marked this game, in the order they were marked.
    const std::vector<int> &moves() const { return moves_; }
    // A player against the computer may take back moves while the game runs, as long as
    // a mark of the player's is on the Board; never once the game is won or drawn, since
    // the records have been written by then, and never in a game of two.
    bool canTakeBack() const;
    // Clears the player's latest mark and the computer's answer after it, if it came, so
    // the player is to move on the Board as it was before that mark. Answers the cells
    // cleared, latest first; none when there was nothing to take back.
    std::vector<int> takeBack();

    // Whether these marks, played in turn from O, make a game the rules allow: each on an
    // empty cell of the Board, none after a five.
    static bool playable(std::span<const int> cells);
    // A game not played in this run (a record): a new game of two under these names, its
    // Board at these playable() marks, ended if they end it. Nothing of it, nor of any play
    // on from it, goes into the records.
    void showRecord(const QString &nameO, const QString &nameX, std::span<const int> cells);
    // The Board with only these marks of the game on it, the first ones played, as stepping
    // through a shown game reaches them. Names, the opponent and the records stay as they are.
    void showMarks(std::span<const int> cells);
    // Play goes on from the Board as it stands, as a game of two: a win then sets no record,
    // since not every mark of the game was played in this run.
    void playOn();
    // Whether every mark of this game was played in this run, so that its win sets a record.
    bool playedWhole() const { return playedWhole_; }

    // Who won this game, once it is won.
    std::optional<Mark> winner() const { return winner_; }
    // Whether the last win was by one of the two names that open the Winner window.
    bool winnerWindowOpens() const;
    // Orv once Orv has won this game, else ZeVRIKek.
    ChildOfFortune childOfFortune() const { return childOfFortune_; }

private:
    static constexpr std::size_t slot(Mark mark) { return mark == Mark::O ? 0 : 1; }
    static constexpr std::size_t index(int cell) { return static_cast<std::size_t>(cell - 1); }
    // The rules' effect of a mark on an empty cell while the game runs; a win goes into
    // the records only when they count it.
    Move put(int cell, bool intoRecords);
    void win(Mark mover, bool intoRecords);

    std::array<std::optional<Mark>, board::kCells> cells_{};
    Phase phase_ = Phase::NamesEntry;
    Mark toMove_ = Mark::O;
    std::array<int, 2> marks_{};
    // The cells marked this game, in the order they were marked.
    std::vector<int> moves_;
    std::array<QString, 2> names_;
    std::array<Record, 2> records_;
    std::optional<Mark> winner_;
    ChildOfFortune childOfFortune_ = ChildOfFortune::ZeVRIKek;
    int gameNumber_ = 1;
    std::optional<Mark> computerMark_;
    bool playedWhole_ = true;
};

} // namespace game
