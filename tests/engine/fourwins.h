// fourwins.h: a plain, slow check of wins by continuous fours on a Board of characters, apart from the engine's own code.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace fourwins {

// Boards are 100 characters in reading order: '.', 'O' or 'X'.
inline bool inside(int x, int y) { return x >= 0 && x < 10 && y >= 0 && y < 10; }

// The empty cells where mark would complete five or more in a row.
inline std::vector<int> fiveCells(const std::string &board, char mark)
{
    static constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    std::vector<int> cells;
    for (int cell = 0; cell < 100; ++cell) {
        if (board[cell] != '.')
            continue;
        const int x = cell % 10, y = cell / 10;
        for (const auto &step : kSteps) {
            int run = 1;
            for (int sign : {1, -1})
                for (int k = 1; inside(x + sign * k * step[0], y + sign * k * step[1])
                     && board[(y + sign * k * step[1]) * 10 + x + sign * k * step[0]] == mark;
                     ++k)
                    ++run;
            if (run >= 5) {
                cells.push_back(cell);
                break;
            }
        }
    }
    return cells;
}

// Whether attacker, to move, wins with at most fours of its own marks, each a four.
inline bool winsByFours(std::string &board, char attacker, int fours)
{
    const char defender = attacker == 'O' ? 'X' : 'O';
    if (!fiveCells(board, attacker).empty())
        return true;
    const auto threats = fiveCells(board, defender);
    if (fours == 0 || threats.size() >= 2)
        return false;
    for (int cell = 0; cell < 100; ++cell) {
        if (board[cell] != '.' || (threats.size() == 1 && cell != threats[0]))
            continue;
        board[cell] = attacker;
        const auto gaps = fiveCells(board, attacker);
        bool wins = false;
        if (gaps.size() >= 2 && fiveCells(board, defender).empty()) {
            wins = true;
        } else if (gaps.size() == 1) {
            board[gaps[0]] = defender;
            // The block completed nothing for the defender: its fours were all blocked above.
            wins = winsByFours(board, attacker, fours - 1);
            board[gaps[0]] = '.';
        }
        board[cell] = '.';
        if (wins)
            return true;
    }
    return false;
}

} // namespace fourwins
