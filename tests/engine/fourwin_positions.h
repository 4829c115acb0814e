// fourwin_positions.h: positions where O to move wins by continuous fours, for the tests and the benchmark.
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace fourwins {

using Rows = std::vector<const char *>;

// Wins by continuous fours for O, found by a slow exhaustive check to need exactly
// this many fours and no fewer.
struct FourWin {
    int fours;
    Rows rows;
};
inline const FourWin kFourWins[] = {
    {2, {"..........", "..........", "...XO.X...", "..O.O.....", "..X...XX..", "..X...OO..", "....O..X..", "..OXOX.O..", "..........", ".........."}},
    {3, {"..........", "..........", "....OO.X..", "..X...X...", "...O..X...", "..........", "....OOXX..", "...X..OX..", "..........", ".........."}},
    {4, {"..........", "..........", "...O.X.X..", "......O...", "...O..X...", "....O.....", ".....XX...", "..O.O.X...", "..........", ".........."}},
    {5, {"..........", "..........", "..XXOOX...", ".....X.O..", "....O..X..", "...X..XX..", "...O.O.O..", "...O...X..", "..........", ".........."}},
    {6, {"..........", "..........", "...X...O..", "..XOXOOX..", "..XX......", "..O..O....", ".....X....", "...O.O.O..", "..........", ".........."}},
};

} // namespace fourwins
