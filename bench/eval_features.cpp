// eval_features.cpp: what the static score sees in each position of finished games, for fitting its weights to their results.
// SPDX-License-Identifier: MIT
//
// Reads games from standard input, one a line: the winning side (0 moved first, 1 second,
// -1 a draw), then the cells in the order they were played. Prints one line for each
// position the search would score with the static score (six marks or more, no five
// or open four to make for either side, no threat the search calls won): the result for
// the side to move (1, 0.5 or 0), then for the side to move and for the other side, how
// many empty cells' lines each shape would make (Two to Five) and how many empty cells
// fall in each threat class (open three to five).
#include "engine/movegen.h"
#include "engine/position.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using namespace engine;

constexpr std::size_t kFirstScored = 6;

bool scoredStatically(const Position &position)
{
    for (int side = 0; side < 2; ++side)
        if (!isEmptySet(position.fiveCells(side)) || !isEmptySet(position.cellsWith(side, Threat::OpenFour)))
            return false;
    return !winsByTwoThreats(position);
}

void printSide(const Position &position, int side)
{
    std::array<int, kShapeCount> shapes{};
    std::array<int, kThreatCount> threats{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (!position.isEmpty(cell))
            continue;
        for (int d = 0; d < kDirectionCount; ++d)
            ++shapes[static_cast<int>(position.shape(side, cell, d))];
        ++threats[static_cast<int>(position.threat(side, cell))];
    }
    for (int shape = 1; shape < kShapeCount; ++shape)
        std::printf(" %d", shapes[shape]);
    for (int threat = 1; threat < kThreatCount; ++threat)
        std::printf(" %d", threats[threat]);
}

} // namespace

int main()
{
    Position position;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        int winner = kNoSide;
        if (!(fields >> winner))
            continue;
        position.clear();
        for (int cell = 0; fields >> cell && position.winner() == kNoSide;) {
            if (cell < 0 || cell >= kCellCount || !position.isEmpty(cell)) {
                std::fprintf(stderr, "eval_features: a game plays cell %d, off the Board or taken\n", cell);
                return 1;
            }
            if (static_cast<std::size_t>(position.markCount()) >= kFirstScored && scoredStatically(position)) {
                const int side = position.sideToMove();
                std::printf("%g", winner == kNoSide ? 0.5 : winner == side ? 1.0 : 0.0);
                printSide(position, side);
                printSide(position, otherSide(side));
                std::printf("\n");
            }
            position.play(cell);
        }
    }
    return 0;
}
