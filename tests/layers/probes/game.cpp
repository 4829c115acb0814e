// game.cpp: a layer probe that includes the game's header and calls into the game's library.
// SPDX-License-Identifier: MIT
#include "game/game.h"

int main()
{
    game::Game game;
    game.newGame();
    return game.gameNumber();
}
