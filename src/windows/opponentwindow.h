// opponentwindow.h: the window where a player chooses to play against another person or the computer.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/engine.h"
#include "game/match.h"
#include "toolkit/form.h"

class QGroupBox;
class QRadioButton;

// A modal window owned by the main window. It shows the computer's mark and strength
// even while another person is chosen, as they were last chosen. OK (and Enter, OK being
// the window's default button) reports the choice shown through chosen() and closes;
// "Storno", Esc and the close box close it without a word.
class OpponentWindow : public tk::Form
{
    Q_OBJECT

public:
    OpponentWindow(QWidget *owner, const game::OpponentChoice &current);

    void accept() override;

Q_SIGNALS:
    void chosen(const game::OpponentChoice &choice);

private:
    game::OpponentChoice shownChoice() const;

    QRadioButton *opponentComputer_ = nullptr;
    QRadioButton *computerPlaysO_ = nullptr;
    std::array<QRadioButton *, 3> strengths_{};
    QGroupBox *markGroup_ = nullptr;
    QGroupBox *strengthGroup_ = nullptr;
};
