// game.cpp: the rules and the state of one run of the game.
// SPDX-License-Identifier: MIT
#include "game/game.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace game {

namespace {

const QString kOrv = u"Orv"_s;
const QString kZeVRIKek = u"ZeVRIKek"_s;
// The makers' own names: each earns the "Super" title, and a win by either opens the
// Winner window.
const QStringList kMakersNames{kZeVRIKek, kOrv};

} // namespace

Title titleOf(const QString &name)
{
    static const QStringList kBrotherNames{u"bráška"_s, u"Bráška"_s, u"Bláska"_s, u"bláska"_s};
    // QStringList::contains compares whole strings, case-sensitively: exactly as intended.
    if (kMakersNames.contains(name))
        return Title::Super;
    if (kBrotherNames.contains(name))
        return Title::Brother;
    return Title::None;
}

Game::Game(std::optional<Mark> computer)
    : computerMark_(computer)
{
}

// The phase is checked before the names, so a late call cannot rename players in a running game.
// An empty name changes nothing, and the call may be repeated.
NamesVerdict Game::confirmNames(const QString &nameO, const QString &nameX)
{
    if (phase_ != Phase::NamesEntry)
        return NamesVerdict::NotAsked;
    if (nameO.isEmpty() || nameX.isEmpty())
        return NamesVerdict::NameMissing;
    names_ = {nameO, nameX};
    phase_ = Phase::Playing;
    return NamesVerdict::Accepted;
}

// A refused move returns a default Move and leaves the state as it was. The range test must come
// before the cell lookup, which relies on a number from 1 to 100.
Move Game::place(int cell, Player by)
{
    if (phase_ != Phase::Playing || cell < 1 || cell > board::kCells || cells_[index(cell)])
        return {};
    if (computerToMove() != (by == Player::Computer))
        return {};
    return put(cell, playedWhole_);
}

// Callers must have checked the cell and the phase. The turn passes even when the mark wins, so
// the code below uses mover, not toMove_.
Move Game::put(int cell, bool intoRecords)
{
    const Mark mover = toMove_;
    cells_[index(cell)] = mover;
    moves_.push_back(cell);
    toMove_ = opponentOf(mover);
    ++marks_[slot(mover)];
    // The mark must already be on the board, since the lines tested run through this cell. Testing
    // before the full-board scan makes a five on the hundredth mark a win, not a draw.
    if (board::completesFive(cell, [this, mover](int n) { return cells_[index(n)] == mover; })) {
        win(mover, intoRecords);
        return {Move::Outcome::Won, mover};
    }
    for (const std::optional<Mark> &held : cells_) {
        if (!held)
            return {Move::Outcome::Placed, mover};
    }
    phase_ = Phase::Drawn;
    return {Move::Outcome::Drawn, mover};
}

void Game::win(Mark mover, bool intoRecords)
{
    phase_ = Phase::Won;
    winner_ = mover;
    if (name(mover) == kOrv)
        childOfFortune_ = ChildOfFortune::Orv;
    if (!intoRecords)
        return;
    // Zero marks means no record yet. With a record of 7, a win in 6 replaces it and another in 7
    // does not. The count already includes the winning mark, added by put().
    Record &best = records_[slot(mover)];
    const int marks = marks_[slot(mover)];
    // Fewer marks replace the record; an equal count leaves the first holder.
    if (best.marks == 0 || marks < best.marks)
        best = {marks, name(mover)};
}

void Game::newGame(std::optional<Mark> computer)
{
    computerMark_ = computer;
    newGame();
}

// Names, records and the computer's mark carry over; the names are overwritten at the next
// confirmation.
void Game::newGame()
{
    cells_.fill(std::nullopt);
    phase_ = Phase::NamesEntry;
    toMove_ = Mark::O;
    marks_ = {};
    moves_.clear();
    winner_.reset();
    childOfFortune_ = ChildOfFortune::ZeVRIKek;
    playedWhole_ = true;
    ++gameNumber_;
}

// Replays the cells on a board of its own. A five may only come last: 1, 11, 2, 12, 3, 13, 4, 14,
// 5 passes, but one more cell fails. An empty list passes.
bool Game::playable(std::span<const int> cells)
{
    std::array<std::optional<Mark>, board::kCells> board{};
    Mark mover = Mark::O;
    bool ended = false;
    for (const int cell : cells) {
        if (ended || cell < 1 || cell > board::kCells || board[index(cell)])
            return false;
        board[index(cell)] = mover;
        ended = board::completesFive(cell, [&board, mover](int n) { return board[index(n)] == mover; });
        mover = opponentOf(mover);
    }
    return true;
}

void Game::showRecord(const QString &nameO, const QString &nameX, std::span<const int> cells)
{
    newGame(std::nullopt);
    // Names go in before the marks, because win() looks up the winner's name during the replay.
    // The flag below must follow newGame(), which sets it to true.
    names_ = {nameO, nameX};
    playedWhole_ = false;
    showMarks(cells);
}

// The assertion vanishes in release builds, so callers must pass a playable list. It must not view
// moves_, which is cleared before the cells are read.
void Game::showMarks(std::span<const int> cells)
{
    Q_ASSERT(playable(cells));
    cells_.fill(std::nullopt);
    phase_ = Phase::Playing;
    toMove_ = Mark::O;
    marks_ = {};
    moves_.clear();
    winner_.reset();
    childOfFortune_ = ChildOfFortune::ZeVRIKek;
    // Marks shown again were counted, if ever, when they were played.
    for (const int cell : cells)
        put(cell, false);
}

// Without a computer's mark canTakeBack() is false, and a win from here on sets no record.
void Game::playOn()
{
    computerMark_.reset();
    playedWhole_ = false;
}

std::optional<int> Game::lastMove() const
{
    if (moves_.empty())
        return std::nullopt;
    return moves_.back();
}

bool Game::canTakeBack() const
{
    return inPlay() && computerMark_ && marksPlaced(opponentOf(*computerMark_)) > 0;
}

// Returns the cleared cells newest first: two if the computer has answered, otherwise one.
// canTakeBack() guarantees a player's mark, so the loop ends before moves_ runs empty.
std::vector<int> Game::takeBack()
{
    std::vector<int> cleared;
    if (!canTakeBack())
        return cleared;
    const Mark player = opponentOf(*computerMark_);
    // Marks alternate: the computer's answer, if it came, then the player's own mark.
    for (;;) {
        const int cell = moves_.back();
        moves_.pop_back();
        const Mark mark = *cells_[index(cell)];
        cells_[index(cell)].reset();
        --marks_[slot(mark)];
        cleared.push_back(cell);
        if (mark == player)
            break;
    }
    toMove_ = player;
    return cleared;
}

bool Game::winnerWindowOpens() const
{
    if (!winner_)
        return false;
    return kMakersNames.contains(name(*winner_));
}

} // namespace game
