// match.h: the whole match: names entry, the moves of both players, the computer's requests, the hint, the end due and the games shown from records or stepped through.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/game.h"
#include "game/record.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace game {

// Who plays the marks of the games to come: two people, or a person against the
// computer on one mark at one of the engine's strengths. The model only hands the
// strength on, by the engine's own number for it.
struct OpponentChoice {
    bool computer = false;
    Mark computerMark = Mark::X; // the player moves first
    int strength = 0;

    bool operator==(const OpponentChoice &) const = default;
};

// What the match asks of the computer: its move, or its suggestion for the player.
struct ComputerRequest {
    enum class Task : std::uint8_t { Move, Hint };

    // Handed back with the answer; only the latest request's answer is taken.
    std::uint64_t ticket = 0;
    Task task = Task::Move;
    std::array<std::optional<Mark>, board::kCells> cells{}; // by cell number less one
    Mark toMove = Mark::O;
    int strength = 0; // the computer's own; a hint is searched at full strength
};

// The computer as the match sees it. Answers come later, through Match::answer() with
// the request's ticket; the match never waits for one.
class ComputerOpponent
{
public:
    virtual ~ComputerOpponent() = default;
    // Starts a search; one under way is given up.
    virtual void ask(const ComputerRequest &request) = 0;
    // Gives up the search under way, at once. An answer already on its way may still
    // come: the match turns it away by its ticket.
    virtual void stop() = 0;
    // Stops, and draws fresh randomness for the lower strengths' choices.
    virtual void newGame() = 0;
};

// One object for the whole run, as the game it holds: it owns the phases of every game,
// the list of marks, the computer's pending request and the hint, and decides what each
// input may do. A window only asks it and shows what it says.
class Match
{
public:
    // Where a game stands. A game of two goes from names entry to a person to move, mark
    // after mark, to the end its last mark makes due, its announcement and over. Against
    // the computer its turns come between the player's. A new game leads back to names entry.
    // A game that is over can be stepped through, and a record opened is shown: at an
    // earlier mark of either, or at the last of an unfinished record, the game is shown
    // rather than played, and a mark plays on from there as a game of two.
    enum class Phase : std::uint8_t {
        NamesEntry,     // the names panel is up, the Board locked
        PersonToMove,   // a person's mark is awaited
        ComputerToMove, // the computer searches for its answer
        EndDue,         // won or drawn; the announcement waits for no window to stand over the game
        Ending,         // the announcement (the box, then the Winner window) is being shown
        Over,           // won or drawn and announced (or opened so), the Board locked
        Shown,          // a mark of a shown game where play may go on; the later marks stay until it does
    };
    // Every input the match takes; each is refused outside the phases the one table allows.
    enum class Happening : std::uint8_t {
        ConfirmNames,
        Mark,            // a person's mark on the Board
        ComputersAnswer, // the computer's mark
        TakeBack,        // the player's latest mark goes, with the computer's answer to it
        Hint,            // the computer's choice for the player is asked for
        HintFound,       // and framed when it comes
        NewGame,         // "Nová hra", or a new opponent chosen
        EndShown,        // the due end is announced
        Save,            // the game is given as a record
        Open,            // a record replaces the game
        Step,            // a shown or ended game is stepped through
        PlayOn,          // a person's mark on a shown game, which drops the marks after it
    };
    static constexpr int kHappenings = 12;

    // Milliseconds from any fixed moment, for the time each mark took; none and every
    // time is 0, unknown.
    using Clock = std::function<std::int64_t()>;

    explicit Match(OpponentChoice opponent = {}, Clock clock = {});
    Match(const Match &) = delete;
    Match &operator=(const Match &) = delete;

    // The computer the match asks; none, and a game against the computer waits for it.
    void setComputer(ComputerOpponent *computer);

    const Game &game() const { return game_; }
    const OpponentChoice &opponent() const { return opponent_; }
    Phase phase() const;
    // Whether it may happen now: what the phase allows, and what the game's rules allow
    // beside it (a take-back needs a mark of the player's, a hint the computer).
    bool allows(Happening what) const;

    NamesVerdict confirmNames(const QString &nameO, const QString &nameX);
    // A person's click on a cell.
    Move place(int cell);
    // The computer's answer to the request with this ticket; an answer to any other
    // request, or one the position no longer takes, is dropped.
    enum class Answer : std::uint8_t { Dropped, Moved, HintShown };
    Answer answer(std::uint64_t ticket, int cell);
    // Answers the cells cleared, latest first, as Game::takeBack().
    std::vector<int> takeBack();
    bool askForHint();
    // Each answers whether the new game began.
    bool newGame();
    // Starts a new game too, with these players.
    bool chooseOpponent(const OpponentChoice &choice);

    // The game as a record: the names and every mark with the time it took, the marks past
    // the one a step reached included. None while there is no game to keep.
    std::optional<GameRecord> recordToSave() const;
    // Shows a record as a new game of two under its names, the Board at its last mark: a
    // finished one is over at once, with nothing announced and nothing written into the
    // records. Answers whether it opened; a record whose marks the rules refuse does not.
    bool openRecord(const GameRecord &record);
    enum class StepTo : std::uint8_t { Back, Forward, Start, End };
    // Moves the Board one mark back or on, or to the start or the last mark; answers
    // whether the Board changed.
    bool step(StepTo to);
    // Every mark of the game with the time it took, those past the Board's included.
    const std::vector<RecordedMark> &marks() const { return marks_; }
    // How many of them the Board shows.
    int marksReached() const { return static_cast<int>(game_.moves().size()); }

    // The end of the game, once due: what to announce.
    struct End {
        Move::Outcome outcome = Move::Outcome::Won; // Won or Drawn
        Mark mover = Mark::O;
        bool winnerWindowOpens = false;
    };
    std::optional<End> endDue() const;
    // The announcement begins (EndDue to Ending); none when no end is due.
    std::optional<End> showEnd();
    // The box has been closed: the Board locks, while a Winner window may still follow.
    void endAnnounced();
    // Everything of the end has been shown (Ending to Over).
    void endShown();

    // The Board takes clicks: from the names until the end's box is closed, as the player
    // last saw it under the box.
    bool boardOpen() const;
    // The cell the hint frames, until the player's next mark, a take-back or a new game.
    std::optional<int> hint() const { return hint_; }
    // The computer's latest mark on the Board, and whether it is the latest of all.
    std::optional<int> computersLatestMark() const;
    bool computersMarkIsLatest() const;
    // What the computer is searching for, if anything.
    std::optional<ComputerRequest::Task> searching() const;

private:
    void askComputer(ComputerRequest::Task task);
    // Anything that changes the position turns away every answer asked for before it.
    void dropRequest();
    // Finds what the mark made of the game: the next move asked for, or the end due.
    void afterMark(const Move &move);
    // Keeps the time the mark took, from the moment the position before it was reached.
    void keepTime(int cell);
    std::int64_t now() const;

    Game game_;
    OpponentChoice opponent_;
    ComputerOpponent *computer_ = nullptr;
    std::uint64_t ticket_ = 0;
    std::optional<ComputerRequest::Task> pending_;
    std::optional<int> hint_;
    std::optional<End> endDue_;
    bool ending_ = false;
    bool announced_ = false;
    Clock clock_;
    std::int64_t since_ = 0; // when the position on the Board was reached
    std::vector<RecordedMark> marks_;
    // The game is shown, not played: a record opened, or a game stepped through since it
    // ended; a mark played on ends it.
    bool shown_ = false;
};

} // namespace game
