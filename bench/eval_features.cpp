// eval_features.cpp: what the static score sees in each position of finished games, for fitting its tables to their results.
// SPDX-License-Identifier: MIT
//
// Usage: eval_features [--shape-sets]
// Reads games from standard input, one a line: the winning side (0 moved first, 1 second,
// -1 a draw), then the cells in the order they were played. Prints one line for each
// position the search may score with the static score (six marks or more, no five to make
// for either side, no open four for the side to move, no threat the search calls won):
// the game's number (from 0), the result for the side to move (1, 0.5 or 0), the static
// score, the threat set (threatSetOf()), then "set:count" for each shape set the side to
// move's empty cells have, and "330+set:count" for the other side's.
// With --shape-sets, prints instead one line for each shape set: its number, its four
// shapes (0 None .. 7 Five), the threat class it makes (0 None .. 6 Five) and the value
// the move ordering gives it.
#include "engine/evaluate.h"
#include "engine/movegen.h"
#include "engine/position.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using namespace engine;

constexpr int kFirstScored = 6;

bool scoredStatically(const Position &position)
{
    const int side = position.sideToMove();
    return isEmptySet(position.fiveCells(side)) && isEmptySet(position.fiveCells(otherSide(side)))
        && isEmptySet(position.cellsWith(side, Threat::OpenFour)) && !winsByTwoThreats(position);
}

void printShapeSets(const Position &position, int side, int offset)
{
    std::array<int, kShapeSetCount> counts{};
    for (int cell = 0; cell < kCellCount; ++cell)
        if (position.isEmpty(cell))
            ++counts[kCombos[comboOf(position.shape(side, cell, 0), position.shape(side, cell, 1), position.shape(side, cell, 2),
                                     position.shape(side, cell, 3))]
                         .shapeSet];
    for (int set = 0; set < kShapeSetCount; ++set)
        if (counts[set] > 0)
            std::printf(" %d:%d", offset + set, counts[set]);
}

void listShapeSets()
{
    std::array<bool, kShapeSetCount> listed{};
    for (int combo = 0; combo < kComboCount; ++combo) {
        const CellThreat &cell = kCombos[combo];
        if (listed[cell.shapeSet])
            continue;
        listed[cell.shapeSet] = true;
        std::printf("%d", cell.shapeSet);
        for (int d = 0; d < kDirectionCount; ++d)
            std::printf(" %d", (combo >> (3 * d)) & 7);
        std::printf(" %d %d\n", static_cast<int>(cell.threat), cell.value);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--shape-sets") == 0) {
        listShapeSets();
        return 0;
    }
    Position position;
    std::string line;
    for (int game = 0; std::getline(std::cin, line); ++game) {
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
            if (position.markCount() >= kFirstScored && scoredStatically(position)) {
                const int side = position.sideToMove();
                std::printf("%d %g %d %d", game, winner == kNoSide ? 0.5 : winner == side ? 1.0 : 0.0, evaluate(position),
                            threatSetOf(position));
                printShapeSets(position, side, 0);
                printShapeSets(position, otherSide(side), kShapeSetCount);
                std::printf("\n");
            }
            position.play(cell);
        }
    }
    return 0;
}
