// highscoreswindow.h: the High Scores window, the records of this run with their holders.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/game.h"
#include "toolkit/form.h"

#include <array>

namespace tk {
class Label;
} // namespace tk

// Left edge that centres a caption of this width on x = 100; half the width is
// rounded to the nearest whole pixel, an exact half to the even one.
int centredLeft(int width);

// Where a count label goes once its caption is set: two digits start at 144, one
// digit 7 pixels to the right of where it stood, so both end at the same edge.
int countLeft(int count, int currentLeft);

class HighScoresWindow : public tk::Form
{
    Q_OBJECT

public:
    // The records as the game holds them when the player opens the window.
    HighScoresWindow(QWidget *owner, const game::Record &recordO, const game::Record &recordX);

private:
    void showRecords();

    std::array<game::Record, 2> records_;
    std::array<tk::Label *, 2> holders_{};
    std::array<tk::Label *, 2> counts_{};
};
