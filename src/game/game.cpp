// game.cpp: the rules and the state of one run of the game.
// SPDX-License-Identifier: MIT
#include "game/game.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace game {

namespace {

const QString kOrv = u"Orv"_s;
const QString kZeVRIKek = u"ZeVRIKek"_s;

} // namespace

QString symbolOf(Mark mark)
{
    return mark == Mark::O ? u"O"_s : u"X"_s;
}

Title titleOf(const QString &name)
{
    static const QStringList superNames{kZeVRIKek, kOrv};
    static const QStringList brotherNames{u"bráška"_s, u"Bráška"_s, u"Bláska"_s, u"bláska"_s};
    // QStringList::contains compares whole strings, case-sensitively: exactly as intended.
    if (superNames.contains(name))
        return Title::Super;
    if (brotherNames.contains(name))
        return Title::Brother;
    return Title::None;
}

Game::Game() = default;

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

Move Game::place(int cell, Player by)
{
    if (phase_ != Phase::Playing || cell < 1 || cell > board::kCells || cells_[index(cell)])
        return {};
    if (computerToMove() != (by == Player::Computer))
        return {};
    const Mark mover = toMove_;
    cells_[index(cell)] = mover;
    toMove_ = opponentOf(mover);
    ++marks_[slot(mover)];
    if (board::completesFive(cell, [this, mover](int n) { return cells_[index(n)] == mover; })) {
        win(mover);
        return {Move::Outcome::Won, mover};
    }
    for (const std::optional<Mark> &held : cells_) {
        if (!held)
            return {Move::Outcome::Placed, mover};
    }
    phase_ = Phase::Drawn;
    return {Move::Outcome::Drawn, mover};
}

void Game::win(Mark mover)
{
    phase_ = Phase::Won;
    winner_ = mover;
    Record &best = records_[slot(mover)];
    const int marks = marks_[slot(mover)];
    // Fewer marks replace the record; an equal count leaves the first holder.
    if (best.marks == 0 || marks < best.marks)
        best = {marks, name(mover)};
    if (name(mover) == kOrv)
        childOfFortune_ = ChildOfFortune::Orv;
}

void Game::newGame(std::optional<Mark> computer)
{
    computerMark_ = computer;
    newGame();
}

void Game::newGame()
{
    cells_.fill(std::nullopt);
    phase_ = Phase::NamesEntry;
    toMove_ = Mark::O;
    marks_ = {};
    winner_.reset();
    childOfFortune_ = ChildOfFortune::ZeVRIKek;
    ++gameNumber_;
}

bool Game::winnerWindowOpens() const
{
    if (!winner_)
        return false;
    const QString &winner = name(*winner_);
    return winner == kZeVRIKek || winner == kOrv;
}

} // namespace game
