// match.cpp: the whole match: names entry, the moves of both players, the computer's requests, the hint, the end due and the games shown from records or stepped through.
// SPDX-License-Identifier: MIT
#include "game/match.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

using Phase = Match::Phase;
using Happening = Match::Happening;

// What may happen in each phase, the one place that says it; every column is asked by
// the one call that carries it out. A new game may come from the opponent window while
// the computer's end waits under it, but never while an end is being announced; a record
// replaces the game wherever a new game could. A game is kept as a record once it has
// begun, and stepped through only once it is over or shown: never while it is played.
constexpr struct {
    Phase phase;
    // names, mark, computer's answer, take-back, hint, hint found, new game, end shown,
    // save, open, step, play on
    bool may[Match::kHappenings];
} kPhaseRules[] = {
    {Phase::NamesEntry, {true, false, false, false, false, false, true, false, false, true, false, false}},
    {Phase::PersonToMove, {false, true, false, true, true, true, true, false, true, true, false, false}},
    {Phase::ComputerToMove, {false, false, true, true, false, false, true, false, true, true, false, false}},
    {Phase::EndDue, {false, false, false, false, false, false, true, true, false, true, false, false}},
    {Phase::Ending, {false, false, false, false, false, false, false, false, false, false, false, false}},
    {Phase::Over, {false, false, false, false, false, false, true, false, true, true, true, false}},
    {Phase::Shown, {false, false, false, false, false, false, true, false, true, true, true, true}},
};
static_assert(int(Happening::PlayOn) + 1 == Match::kHappenings);
static_assert(std::size(kPhaseRules) == std::size_t(Phase::Shown) + 1);
static_assert([] {
    for (int i = 0; i < int(std::size(kPhaseRules)); ++i)
        if (int(kPhaseRules[i].phase) != i)
            return false;
    return true;
}());

} // namespace

Match::Match(OpponentChoice opponent, Clock clock)
    : game_(opponent.computer ? std::optional(opponent.computerMark) : std::nullopt)
    , opponent_(opponent)
    , clock_(std::move(clock))
{
}

void Match::setComputer(ComputerOpponent *computer)
{
    if (computer_)
        computer_->stop();
    computer_ = computer;
    pending_.reset();
    ++ticket_;
    // A game that already waits for the computer asks the one it has now.
    if (computer_ && phase() == Phase::ComputerToMove)
        askComputer(ComputerRequest::Task::Move);
}

Match::Phase Match::phase() const
{
    switch (game_.phase()) {
    case game::Phase::NamesEntry:
        return Phase::NamesEntry;
    case game::Phase::Playing:
        if (shown_)
            return Phase::Shown;
        return game_.computerToMove() ? Phase::ComputerToMove : Phase::PersonToMove;
    case game::Phase::Won:
    case game::Phase::Drawn:
        break;
    }
    if (ending_)
        return Phase::Ending;
    return endDue_ ? Phase::EndDue : Phase::Over;
}

bool Match::allows(Happening what) const
{
    if (!kPhaseRules[int(phase())].may[int(what)])
        return false;
    switch (what) {
    case Happening::TakeBack:
        return game_.canTakeBack();
    case Happening::Hint:
    case Happening::HintFound:
        return game_.computerMark().has_value();
    default:
        return true;
    }
}

NamesVerdict Match::confirmNames(const QString &nameO, const QString &nameX)
{
    if (!allows(Happening::ConfirmNames))
        return NamesVerdict::NotAsked;
    const NamesVerdict verdict = game_.confirmNames(nameO, nameX);
    since_ = now();
    // The computer as O moves at once.
    if (verdict == NamesVerdict::Accepted && game_.computerToMove())
        askComputer(ComputerRequest::Task::Move);
    return verdict;
}

Move Match::place(int cell)
{
    if (allows(Happening::PlayOn)) {
        // Only a mark the Board takes plays on; a click on a taken cell changes nothing.
        if (cell < 1 || cell > board::kCells || game_.at(cell))
            return {};
        marks_.resize(game_.moves().size());
        shown_ = false;
        game_.playOn();
    } else if (!allows(Happening::Mark)) {
        return {};
    }
    const Move move = game_.place(cell, Player::Person);
    if (move.outcome == Move::Outcome::Ignored)
        return move;
    keepTime(cell);
    // The player's own mark ends the search for a hint, and the hint with it.
    dropRequest();
    hint_.reset();
    afterMark(move);
    return move;
}

Match::Answer Match::answer(std::uint64_t ticket, int cell)
{
    if (!pending_ || ticket != ticket_)
        return Answer::Dropped;
    const ComputerRequest::Task task = *pending_;
    if (task == ComputerRequest::Task::Hint) {
        if (!allows(Happening::HintFound) || cell < 1 || cell > board::kCells || game_.at(cell))
            return Answer::Dropped;
        pending_.reset();
        hint_ = cell;
        return Answer::HintShown;
    }
    if (!allows(Happening::ComputersAnswer) || cell < 1 || cell > board::kCells || game_.at(cell))
        return Answer::Dropped;
    pending_.reset();
    const Move move = game_.place(cell, Player::Computer);
    keepTime(cell);
    afterMark(move);
    return Answer::Moved;
}

void Match::keepTime(int cell)
{
    const std::int64_t reached = now();
    const std::int64_t took = std::clamp<std::int64_t>(reached - since_, 0, INT_MAX);
    marks_.push_back({cell, static_cast<int>(took)});
    since_ = reached;
}

std::int64_t Match::now() const
{
    return clock_ ? clock_() : 0;
}

void Match::afterMark(const Move &move)
{
    switch (move.outcome) {
    case Move::Outcome::Placed:
        if (game_.computerToMove())
            askComputer(ComputerRequest::Task::Move);
        break;
    case Move::Outcome::Won:
    case Move::Outcome::Drawn:
        endDue_ = End{move.outcome, move.mover, move.outcome == Move::Outcome::Won && game_.winnerWindowOpens()};
        break;
    case Move::Outcome::Ignored:
        break;
    }
}

std::vector<int> Match::takeBack()
{
    if (!allows(Happening::TakeBack))
        return {};
    // The computer's search for an answer, or a hint's, ends with the mark it was for.
    dropRequest();
    hint_.reset();
    std::vector<int> cleared = game_.takeBack();
    marks_.resize(game_.moves().size());
    since_ = now();
    return cleared;
}

bool Match::askForHint()
{
    if (!allows(Happening::Hint))
        return false;
    askComputer(ComputerRequest::Task::Hint);
    return true;
}

bool Match::newGame()
{
    if (!allows(Happening::NewGame))
        return false;
    // Stopped first: no answer of this game's can land on the next one's Board, and the
    // next game draws fresh randomness.
    pending_.reset();
    ++ticket_;
    if (computer_)
        computer_->newGame();
    hint_.reset();
    endDue_.reset();
    ending_ = false;
    announced_ = false;
    marks_.clear();
    shown_ = false;
    game_.newGame(opponent_.computer ? std::optional(opponent_.computerMark) : std::nullopt);
    return true;
}

bool Match::chooseOpponent(const OpponentChoice &choice)
{
    if (!allows(Happening::NewGame))
        return false;
    opponent_ = choice;
    return newGame();
}

std::optional<GameRecord> Match::recordToSave() const
{
    if (!allows(Happening::Save))
        return std::nullopt;
    return GameRecord{marks_, game_.name(Mark::O), game_.name(Mark::X)};
}

namespace {

std::vector<int> cellsOf(const std::vector<RecordedMark> &marks, std::size_t count)
{
    std::vector<int> cells;
    cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        cells.push_back(marks[i].cell);
    return cells;
}

} // namespace

bool Match::openRecord(const GameRecord &record)
{
    if (!allows(Happening::Open))
        return false;
    const std::vector<int> cells = cellsOf(record.marks, record.marks.size());
    if (!Game::playable(cells))
        return false;
    // As a new game: nothing the computer was asked for this game lands on the record.
    dropRequest();
    hint_.reset();
    endDue_.reset();
    ending_ = false;
    announced_ = false;
    marks_ = record.marks;
    for (RecordedMark &mark : marks_)
        mark.milliseconds = std::max(0, mark.milliseconds);
    shown_ = true;
    game_.showRecord(record.nameO, record.nameX, cells);
    since_ = now();
    return true;
}

bool Match::step(StepTo to)
{
    if (!allows(Happening::Step))
        return false;
    const std::size_t reached = game_.moves().size();
    std::size_t target = reached;
    switch (to) {
    case StepTo::Back:
        target = reached > 0 ? reached - 1 : 0;
        break;
    case StepTo::Forward:
        target = std::min(reached + 1, marks_.size());
        break;
    case StepTo::Start:
        target = 0;
        break;
    case StepTo::End:
        target = marks_.size();
        break;
    }
    if (target == reached)
        return false;
    shown_ = true;
    hint_.reset();
    game_.showMarks(cellsOf(marks_, target));
    since_ = now();
    return true;
}

std::optional<Match::End> Match::endDue() const
{
    return phase() == Phase::EndDue ? endDue_ : std::nullopt;
}

std::optional<Match::End> Match::showEnd()
{
    if (!allows(Happening::EndShown))
        return std::nullopt;
    ending_ = true;
    return endDue_;
}

void Match::endAnnounced()
{
    if (ending_)
        announced_ = true;
}

void Match::endShown()
{
    if (!ending_)
        return;
    ending_ = false;
    endDue_.reset();
}

bool Match::boardOpen() const
{
    switch (phase()) {
    case Phase::PersonToMove:
    case Phase::ComputerToMove:
    case Phase::EndDue:
    case Phase::Shown:
        return true;
    case Phase::Ending:
        return !announced_;
    case Phase::NamesEntry:
    case Phase::Over:
        break;
    }
    return false;
}

std::optional<int> Match::computersLatestMark() const
{
    // Stepping through a game frames no mark: the frame is the computer's answer in play.
    const std::optional<Mark> computer = game_.computerMark();
    if (!computer || phase() == Phase::Shown)
        return std::nullopt;
    const std::vector<int> &moves = game_.moves();
    for (auto cell = moves.rbegin(); cell != moves.rend(); ++cell) {
        if (game_.at(*cell) == computer)
            return *cell;
    }
    return std::nullopt;
}

bool Match::computersMarkIsLatest() const
{
    const std::optional<int> computers = computersLatestMark();
    return computers && computers == game_.lastMove();
}

std::optional<ComputerRequest::Task> Match::searching() const
{
    return pending_;
}

void Match::askComputer(ComputerRequest::Task task)
{
    ++ticket_;
    pending_ = task;
    ComputerRequest request;
    request.ticket = ticket_;
    request.task = task;
    for (int cell = 1; cell <= board::kCells; ++cell)
        request.cells[std::size_t(board::indexOf(cell))] = game_.at(cell);
    request.toMove = game_.toMove();
    request.strength = opponent_.strength;
    if (computer_)
        computer_->ask(request);
}

void Match::dropRequest()
{
    if (!pending_)
        return;
    pending_.reset();
    ++ticket_;
    if (computer_)
        computer_->stop();
}

} // namespace game
