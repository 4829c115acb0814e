// fourwins.h: a plain, slow check of wins by continuous fours on a Board of characters, apart from the engine's own code.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace fourwins {

// Boards are size x size characters in reading order: '.', 'O' or 'X'; the game's are 10 x 10.
inline bool inside(int x, int y, int size = 10) { return x >= 0 && x < size && y >= 0 && y < size; }

// The empty cells where mark would complete five or more in a row, or with exact, exactly five.
inline std::vector<int> fiveCells(const std::string &board, char mark, int size = 10, bool exact = false)
{
    static constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    std::vector<int> cells;
    for (int cell = 0; cell < size * size; ++cell) {
        if (board[cell] != '.')
            continue;
        const int x = cell % size, y = cell / size;
        for (const auto &step : kSteps) {
            int run = 1;
            for (int sign : {1, -1})
                for (int k = 1; inside(x + sign * k * step[0], y + sign * k * step[1], size)
                     && board[(y + sign * k * step[1]) * size + x + sign * k * step[0]] == mark;
                     ++k)
                    ++run;
            if (exact ? run == 5 : run >= 5) {
                cells.push_back(cell);
                break;
            }
        }
    }
    return cells;
}

// Whether attacker, to move, wins with at most fours of its own marks, each a four.
inline bool winsByFours(std::string &board, char attacker, int fours, int size = 10, bool exact = false)
{
    const char defender = attacker == 'O' ? 'X' : 'O';
    if (!fiveCells(board, attacker, size, exact).empty())
        return true;
    const auto threats = fiveCells(board, defender, size, exact);
    if (fours == 0 || threats.size() >= 2)
        return false;
    for (int cell = 0; cell < size * size; ++cell) {
        if (board[cell] != '.' || (threats.size() == 1 && cell != threats[0]))
            continue;
        board[cell] = attacker;
        const auto gaps = fiveCells(board, attacker, size, exact);
        bool wins = false;
        if (gaps.size() >= 2 && fiveCells(board, defender, size, exact).empty()) {
            wins = true;
        } else if (gaps.size() == 1) {
            board[gaps[0]] = defender;
            // The block completed nothing for the defender: its fours were all blocked above.
            wins = winsByFours(board, attacker, fours - 1, size, exact);
            board[gaps[0]] = '.';
        }
        board[cell] = '.';
        if (wins)
            return true;
    }
    return false;
}

} // namespace fourwins
