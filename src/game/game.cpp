// game.cpp: the rules and the state of one run of the game.
// SPDX-License-Identifier: MIT
#include "game.h"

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

QString playerLine(Mark mark, const QString &name)
{
    static const QStringList superNames{kZeVRIKek, kOrv};
    static const QStringList brotherNames{u"bráška"_s, u"Bráška"_s, u"Bláska"_s, u"bláska"_s};
    // QStringList::contains compares whole strings, case-sensitively: exactly as intended.
    if (superNames.contains(name))
        return symbolOf(mark) + u"=Super a nej "_s + name;
    if (brotherNames.contains(name))
        return symbolOf(mark) + u"=Ten nej nej "_s + name;
    return symbolOf(mark) + u" = "_s + name;
}

Game::Game()
    : records_{Record{0, u"None1"_s}, Record{0, u"None2"_s}}
{
}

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

Move Game::place(int cell)
{
    if (phase_ != Phase::Playing || cell < 1 || cell > board::kCells || cells_[index(cell)])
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
        orvWon_ = true;
}

void Game::newGame()
{
    cells_.fill(std::nullopt);
    phase_ = Phase::NamesEntry;
    toMove_ = Mark::O;
    marks_ = {};
    winner_.reset();
    orvWon_ = false;
    ++gameNumber_;
}

QString Game::winnerText() const
{
    return winner_ ? u"Výtězem je: "_s + name(*winner_) : QString();
}

bool Game::winnerWindowOpens() const
{
    if (!winner_)
        return false;
    const QString &winner = name(*winner_);
    return winner == kZeVRIKek || winner == kOrv;
}

QString Game::childOfFortuneText() const
{
    return orvWon_ ? u"Orv - dítě štěstiny .."_s : u"ZeVRIKek - dítě štěstiny .."_s;
}

} // namespace game
