// patterns.h: line shapes by the marks around a cell, and threat classes over its four directions, all computed at compile time.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/geometry.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace engine {

// The four directions a line of five can run in, as steps across the Board.
struct Direction {
    int dx;
    int dy;
};
inline constexpr int kDirectionCount = 4;
inline constexpr std::array<Direction, kDirectionCount> kDirections{{{1, 0}, {0, 1}, {1, 1}, {-1, 1}}};

// A cell's window in one direction: the four cells on either side of it, offsets -4..-1
// then +1..+4. Seen by one side, each is empty (0), its own mark (1) or closed (2: the
// other side's mark or off the Board); the window's key is those digits in base 3.
inline constexpr int kReach = 4;
inline constexpr int kWindow = 2 * kReach;
inline constexpr int kKeyCount = 6561;
static_assert(kKeyCount == 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3);

constexpr int windowSlot(int offset) { return offset < 0 ? offset + kReach : offset + kReach - 1; }
constexpr int slotOffset(int slot) { return slot < kReach ? slot - kReach : slot - kReach + 1; }

inline constexpr std::array<int, kWindow> kSlotWeight{1, 3, 9, 27, 81, 243, 729, 2187};

// What a side makes in one line by putting a mark on the cell. An open four has two
// cells that complete five (two fours in one line count alike); an open three becomes an
// open four with one more mark, a three only a four; twos likewise become threes.
enum class Shape : std::uint8_t { None, Two, OpenTwo, Three, OpenThree, Four, OpenFour, Five };
inline constexpr int kShapeCount = 8;

namespace detail {

// The window as nine cells with the new mark in the middle: 0 empty, 1 own, 2 closed.
using Cells = std::array<int, kWindow + 1>;

constexpr bool fiveThroughMiddle(const Cells &cells)
{
    int run = 1;
    for (int i = kReach - 1; i >= 0 && cells[i] == 1; --i)
        ++run;
    for (int i = kReach + 1; i <= kWindow && cells[i] == 1; ++i)
        ++run;
    return run >= kRunLength;
}

constexpr int keyOf(const Cells &cells)
{
    int key = 0;
    for (int slot = 0; slot < kWindow; ++slot)
        key += cells[slot < kReach ? slot : slot + 1] * kSlotWeight[slot];
    return key;
}

// A mark added to an empty cell of the window (digit 0 to 1) raises the key by that slot's
// weight, so every key's shape depends only on larger keys: fill the table from the top.
constexpr std::array<Shape, kKeyCount> makeShapes()
{
    std::array<Shape, kKeyCount> shapes{};
    for (int key = kKeyCount - 1; key >= 0; --key) {
        Cells cells{};
        int rest = key;
        for (int slot = 0; slot < kWindow; ++slot) {
            cells[slot < kReach ? slot : slot + 1] = rest % 3;
            rest /= 3;
        }
        cells[kReach] = 1;
        if (fiveThroughMiddle(cells)) {
            shapes[key] = Shape::Five;
            continue;
        }
        int fiveCells = 0;
        bool openFour = false, four = false, openThree = false, three = false;
        for (int slot = 0; slot < kWindow; ++slot) {
            const int i = slot < kReach ? slot : slot + 1;
            if (cells[i] != 0)
                continue;
            cells[i] = 1;
            if (fiveThroughMiddle(cells)) {
                ++fiveCells;
            } else {
                const Shape after = shapes[key + kSlotWeight[slot]];
                openFour = openFour || after == Shape::OpenFour;
                four = four || after == Shape::Four;
                openThree = openThree || after == Shape::OpenThree;
                three = three || after == Shape::Three;
            }
            cells[i] = 0;
        }
        shapes[key] = fiveCells >= 2 ? Shape::OpenFour
            : fiveCells == 1         ? Shape::Four
            : openFour               ? Shape::OpenThree
            : four                   ? Shape::Three
            : openThree              ? Shape::OpenTwo
            : three                  ? Shape::Two
                                     : Shape::None;
    }
    return shapes;
}

constexpr int keyFromText(const char *text)
{
    // Nine characters, the middle one the new mark: '.' empty, 'o' own, 'x' closed.
    Cells cells{};
    for (int i = 0; i <= kWindow; ++i)
        cells[i] = text[i] == 'o' ? 1 : text[i] == 'x' ? 2 : 0;
    return keyOf(cells);
}

} // namespace detail

inline constexpr std::array<Shape, kKeyCount> kShapes = detail::makeShapes();

static_assert(kShapes[detail::keyFromText("..oo.oo..")] == Shape::Five);
static_assert(kShapes[detail::keyFromText("...o.oo..")] == Shape::OpenFour);
static_assert(kShapes[detail::keyFromText("..xo.oo..")] == Shape::Four);
static_assert(kShapes[detail::keyFromText("oo.ooo.oo")] == Shape::OpenFour);
static_assert(kShapes[detail::keyFromText("...o.o...")] == Shape::OpenThree);
static_assert(kShapes[detail::keyFromText("..xo.o...")] == Shape::Three);
static_assert(kShapes[detail::keyFromText("xo.o.x...")] == Shape::None);
static_assert(kShapes[detail::keyFromText("...o.....")] == Shape::OpenTwo);
static_assert(kShapes[detail::keyFromText("..xo.....")] == Shape::Two);
static_assert(kShapes[detail::keyFromText("x...ox...")] == Shape::None);

// What one mark on a cell does for a side over its four lines, strongest first: an open
// three, a four, two open threes, a four with an open three, an open four (or two fours:
// either way two cells complete five), a five. Not the shapes of one line: a Shape::Three
// is closed, a Threat::OpenThree is not.
enum class Threat : std::uint8_t { None, OpenThree, Four, DoubleThree, FourThree, OpenFour, Five };
inline constexpr int kThreatCount = 7;

// How much a cell is worth to a side by the shapes it makes (evaluation and ordering).
// A cell's threat class adds nothing to it: the search reads the classes themselves, and
// a bonus on top played worse (the static score weighs a few classes apart).
inline constexpr std::array<int, kShapeCount> kShapeValue{0, 3, 10, 9, 45, 55, 480, 3000};

// A cell's four shapes with their directions left out, the way the static score reads a
// cell: four of the eight shapes, repeats allowed, in shape order.
inline constexpr int kShapeSetCount = 330;

namespace detail {

// By the sorted shapes, packed 3 bits each, the set's place in lexicographic order.
constexpr std::array<std::int16_t, 1 << 12> makeSortedSetIndex()
{
    std::array<std::int16_t, 1 << 12> index{};
    int next = 0;
    for (int a = 0; a < kShapeCount; ++a)
        for (int b = a; b < kShapeCount; ++b)
            for (int c = b; c < kShapeCount; ++c)
                for (int d = c; d < kShapeCount; ++d)
                    index[a | b << 3 | c << 6 | d << 9] = static_cast<std::int16_t>(next++);
    return index;
}

inline constexpr auto kSortedSetIndex = makeSortedSetIndex();

} // namespace detail

constexpr int shapeSetOf(Shape a, Shape b, Shape c, Shape d)
{
    std::array<int, 4> shapes{static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d)};
    for (int i = 1; i < 4; ++i)
        for (int j = i; j > 0 && shapes[j - 1] > shapes[j]; --j)
            std::swap(shapes[j - 1], shapes[j]);
    return detail::kSortedSetIndex[shapes[0] | shapes[1] << 3 | shapes[2] << 6 | shapes[3] << 9];
}

static_assert(shapeSetOf(Shape::None, Shape::None, Shape::None, Shape::None) == 0);
static_assert(shapeSetOf(Shape::Five, Shape::Five, Shape::Five, Shape::Five) == kShapeSetCount - 1);
static_assert(shapeSetOf(Shape::Two, Shape::None, Shape::Four, Shape::None) == shapeSetOf(Shape::None, Shape::Four, Shape::None, Shape::Two));

struct CellThreat {
    Threat threat;
    // What the cell is worth to the side when ordering moves.
    std::int16_t value;
    std::int16_t shapeSet;
};

// The four shapes of a cell, 3 bits each, name its threat class and worth.
inline constexpr int kComboCount = kShapeCount * kShapeCount * kShapeCount * kShapeCount;

constexpr int comboOf(Shape a, Shape b, Shape c, Shape d)
{
    return static_cast<int>(a) | static_cast<int>(b) << 3 | static_cast<int>(c) << 6 | static_cast<int>(d) << 9;
}

constexpr std::array<CellThreat, kComboCount> makeCombos()
{
    std::array<CellThreat, kComboCount> combos{};
    for (int combo = 0; combo < kComboCount; ++combo) {
        int fives = 0, openFours = 0, fours = 0, openThrees = 0, value = 0;
        for (int d = 0; d < kDirectionCount; ++d) {
            const auto shape = static_cast<Shape>((combo >> (3 * d)) & 7);
            fives += shape == Shape::Five;
            openFours += shape == Shape::OpenFour;
            fours += shape == Shape::Four;
            openThrees += shape == Shape::OpenThree;
            value += kShapeValue[static_cast<int>(shape)];
        }
        const Threat threat = fives > 0                      ? Threat::Five
            : openFours > 0 || fours >= 2                     ? Threat::OpenFour
            : fours == 1 && openThrees > 0                    ? Threat::FourThree
            : openThrees >= 2                                 ? Threat::DoubleThree
            : fours == 1                                      ? Threat::Four
            : openThrees == 1                                 ? Threat::OpenThree
                                                              : Threat::None;
        const auto shapeOf = [combo](int d) { return static_cast<Shape>((combo >> (3 * d)) & 7); };
        combos[combo] = {threat, static_cast<std::int16_t>(value),
                         static_cast<std::int16_t>(shapeSetOf(shapeOf(0), shapeOf(1), shapeOf(2), shapeOf(3)))};
    }
    return combos;
}

inline constexpr std::array<CellThreat, kComboCount> kCombos = makeCombos();
static_assert(kCombos[comboOf(Shape::Four, Shape::Four, Shape::None, Shape::None)].threat == Threat::OpenFour);
static_assert(kCombos[comboOf(Shape::None, Shape::OpenThree, Shape::Four, Shape::None)].threat == Threat::FourThree);
static_assert(kCombos[comboOf(Shape::OpenThree, Shape::Two, Shape::OpenThree, Shape::None)].threat == Threat::DoubleThree);
static_assert(kCombos[comboOf(Shape::None, Shape::None, Shape::None, Shape::Five)].threat == Threat::Five);

// For every cell and direction, the cells of its window (or -1 off the Board).
using Window = std::array<std::int8_t, kWindow>;

constexpr std::array<std::array<Window, kDirectionCount>, kCellCount> makeWindows()
{
    std::array<std::array<Window, kDirectionCount>, kCellCount> windows{};
    for (int cell = 0; cell < kCellCount; ++cell)
        for (int d = 0; d < kDirectionCount; ++d)
            for (int slot = 0; slot < kWindow; ++slot) {
                const int x = columnOf(cell) + kDirections[d].dx * slotOffset(slot);
                const int y = rowOf(cell) + kDirections[d].dy * slotOffset(slot);
                const bool inside = x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
                windows[cell][d][slot] = static_cast<std::int8_t>(inside ? cellIndex(x, y) : -1);
            }
    return windows;
}

inline constexpr auto kWindows = makeWindows();

// The keys of an empty Board: only the edges close a window.
constexpr std::array<std::array<std::uint16_t, kDirectionCount>, kCellCount> makeEmptyKeys()
{
    std::array<std::array<std::uint16_t, kDirectionCount>, kCellCount> keys{};
    for (int cell = 0; cell < kCellCount; ++cell)
        for (int d = 0; d < kDirectionCount; ++d) {
            int key = 0;
            for (int slot = 0; slot < kWindow; ++slot)
                if (kWindows[cell][d][slot] < 0)
                    key += 2 * kSlotWeight[slot];
            keys[cell][d] = static_cast<std::uint16_t>(key);
        }
    return keys;
}

inline constexpr auto kEmptyKeys = makeEmptyKeys();
static_assert(kShapes[kEmptyKeys[cellIndex(0, 0)][0]] == Shape::None);

inline int cellCount(const CellSet &cells)
{
    return std::popcount(cells.low) + std::popcount(cells.high);
}

inline CellSet unite(const CellSet &a, const CellSet &b)
{
    return {a.low | b.low, a.high | b.high};
}

inline bool isEmptySet(const CellSet &cells)
{
    return cells.low == 0 && cells.high == 0;
}

inline int firstCell(const CellSet &cells)
{
    return cells.low != 0 ? std::countr_zero(cells.low) : cells.high != 0 ? 64 + std::countr_zero(cells.high) : -1;
}

template <typename Visit>
void forEachCell(CellSet cells, Visit visit)
{
    for (std::uint64_t bits = cells.low; bits != 0; bits &= bits - 1)
        visit(std::countr_zero(bits));
    for (std::uint64_t bits = cells.high; bits != 0; bits &= bits - 1)
        visit(64 + std::countr_zero(bits));
}

} // namespace engine
