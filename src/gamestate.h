// gamestate.h: everything the game remembers during one run; nothing of it is ever saved.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

struct GameState {
    bool XMovesNext = false;  // false: O places the next mark
    bool GameOver = false;    // a win has ended the current game
    std::int32_t MarksO = 0;  // marks placed in the current game
    std::int32_t MarksX = 0;
    std::int32_t RecordO = 0; // fewest marks of a win this run; 0 while nobody has won
    std::int32_t RecordX = 0;
    QString RecordNameO;      // who set the record
    QString RecordNameX;
    QString NameO;            // names as the last OK read them
    QString NameX;
    std::uint8_t EggWinner = 0; // 1 once "Orv" has won the current game
};
