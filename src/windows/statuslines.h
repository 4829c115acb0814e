// statuslines.h: the status column during a game: whose turn it is, the player lines and the mark counters.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/match.h"

#include <QObject>

#include <array>

class QWidget;
namespace tk {
class Label;
} // namespace tk

class StatusLines : public QObject
{
    Q_OBJECT

public:
    explicit StatusLines(QWidget *surface);

    // Shown while a game is played and after it, hidden during names entry.
    void setShown(bool shown);
    // The player lines of a game whose names are being entered, and of one being played.
    void showPlaceholders();
    void showNames(const game::Game &game);
    // The turn and both counters as the game has them.
    void show(const game::Game &game);

private:
    static constexpr std::size_t slot(game::Mark mark) { return mark == game::Mark::O ? 0 : 1; }

    tk::Label *turnHeading_ = nullptr;
    tk::Label *turnIndicator_ = nullptr;
    std::array<tk::Label *, 2> playerLines_{};
    std::array<tk::Label *, 2> counters_{};
    // Everything the column shows or hides at once.
    std::vector<tk::Label *> labels_;
};
