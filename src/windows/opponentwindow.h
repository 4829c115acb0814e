// opponentwindow.h: the window where a player chooses to play against another person or the computer.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/engine.h"
#include "game/game.h"
#include "toolkit/form.h"

class QGroupBox;
class QRadioButton;

// What the window offers. The computer's mark and strength are kept while another
// person is chosen, so the window shows them again the next time.
struct OpponentChoice {
    bool computer = false;
    game::Mark computerMark = game::Mark::X; // the player moves first
    engine::Strength strength = engine::Strength::Advanced;

    bool operator==(const OpponentChoice &) const = default;
};

// A modal window owned by the main window. OK (and Enter, OK being the window's default
// button) reports the choice shown through chosen() and closes; "Storno", Esc and the
// close box close it without a word.
class OpponentWindow : public tk::Form
{
    Q_OBJECT

public:
    OpponentWindow(QWidget *owner, const OpponentChoice &current);

    void accept() override;

Q_SIGNALS:
    void chosen(const OpponentChoice &choice);

private:
    OpponentChoice shownChoice() const;

    QRadioButton *opponentComputer_ = nullptr;
    QRadioButton *computerPlaysO_ = nullptr;
    std::array<QRadioButton *, 3> strengths_{};
    QGroupBox *markGroup_ = nullptr;
    QGroupBox *strengthGroup_ = nullptr;
};
