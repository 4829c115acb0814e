// movegen.cpp: candidates near the marks, ordered by the lines they lengthen and cut.
// SPDX-License-Identifier: MIT
#include "engine/movegen.h"

#include "engine/position.h"

#include <algorithm>

namespace engine {

namespace {

// Lengthening a live line of k marks to k + 1, and cutting the other side's line of k.
constexpr std::array<int, kRunLength> kAttackGain{2, 12, 100, 1000, 1'000'000};
constexpr std::array<int, kRunLength> kDefenceGain{0, 3, 20, 150, 500'000};
constexpr int kDoubleFourBonus = 100'000;

void sortBest(MoveList &moves, int count)
{
    std::stable_sort(moves.begin(), moves.begin() + count,
                     [](const ScoredMove &a, const ScoredMove &b) { return a.score > b.score; });
}

// The empty cell of a line holding four marks, or -1.
int gapOf(const Position &position, int line)
{
    for (int cell : kLines[line])
        if (position.isEmpty(cell))
            return cell;
    return -1;
}

} // namespace

int fiveCells(const Position &position, int side, std::array<int, kCellCount> &cells)
{
    int count = 0;
    if (position.fours(side) == 0)
        return 0;
    const int other = otherSide(side);
    for (int line = 0; line < kLineCount; ++line) {
        if (position.marksInLine(line, side) != kRunLength - 1 || position.marksInLine(line, other) != 0)
            continue;
        const int gap = gapOf(position, line);
        if (std::find(cells.begin(), cells.begin() + count, gap) == cells.begin() + count)
            cells[count++] = gap;
    }
    return count;
}

bool makesFour(const Position &position, int side, int cell)
{
    return position.liveLines(side, cell, kRunLength - 2) > 0;
}

bool makesDoubleFour(const Position &position, int side, int cell)
{
    if (position.liveLines(side, cell, kRunLength - 2) < 2)
        return false;
    const int other = otherSide(side);
    int firstGap = -1;
    const CellLines &through = kCellLines[cell];
    for (int i = 0; i < through.count; ++i) {
        const int line = through.line[i];
        if (position.marksInLine(line, side) != kRunLength - 2 || position.marksInLine(line, other) != 0)
            continue;
        for (int gap : kLines[line]) {
            if (gap == cell || !position.isEmpty(gap))
                continue;
            if (firstGap < 0)
                firstGap = gap;
            else if (gap != firstGap)
                return true;
        }
    }
    return false;
}

int moveValue(const Position &position, int cell)
{
    const int side = position.sideToMove();
    const int other = otherSide(side);
    int value = 0;
    for (int k = 0; k < kRunLength; ++k)
        value += position.liveLines(side, cell, k) * kAttackGain[k] + position.liveLines(other, cell, k) * kDefenceGain[k];
    return value;
}

int generateMoves(const Position &position, MoveList &moves)
{
    if (position.markCount() == 0) {
        moves[0] = {cellIndex(kBoardSize / 2 - 1, kBoardSize / 2 - 1), 0};
        return 1;
    }
    const int side = position.sideToMove();
    const int other = otherSide(side);
    int count = 0;
    bool threatened = false;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (!position.isEmpty(cell) || !kNeighbourhoods[cell].intersects(position.occupied()))
            continue;
        int score = moveValue(position, cell);
        if (makesDoubleFour(position, side, cell))
            score += kDoubleFourBonus;
        if (!threatened && makesDoubleFour(position, other, cell))
            threatened = true;
        moves[count++] = {cell, score};
    }
    if (threatened) {
        // Only a four of our own, or a mark in one of the other side's lines of three,
        // can stop an open four that is one move away.
        int kept = 0;
        for (int i = 0; i < count; ++i)
            if (makesFour(position, side, moves[i].cell) || position.liveLines(other, moves[i].cell, kRunLength - 2) > 0)
                moves[kept++] = moves[i];
        count = kept;
    }
    sortBest(moves, count);
    return count;
}

int generateAttacks(const Position &position, MoveList &moves, bool withThrees)
{
    const int side = position.sideToMove();
    int count = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (!position.isEmpty(cell))
            continue;
        if (!makesFour(position, side, cell) && !(withThrees && position.liveLines(side, cell, kRunLength - 3) >= 2))
            continue;
        int score = moveValue(position, cell);
        if (makesDoubleFour(position, side, cell))
            score += kDoubleFourBonus;
        moves[count++] = {cell, score};
    }
    sortBest(moves, count);
    return count;
}

} // namespace engine

