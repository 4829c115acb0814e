// patterns.h: line shapes by the marks around a cell, and threat classes over its four directions, all computed at compile time.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/geometry.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace engine {

// A cell's window in one direction: the cells on either side of it, offsets -kReach..-1
// then +1..+kReach. Seen by one side, each is empty (0), its own mark (1) or closed (2: the
// other side's mark, a wall or off the Board); the window's key is those digits in base 3.
// Five or more needs four cells either side to see every five through the cell; exactly
// five needs a fifth, to see the mark that would make it six.
template <Rule R>
struct WindowOf {
    static constexpr int kReach = R == Rule::FreeStyle ? 4 : 5;
    static constexpr int kSlots = 2 * kReach;
    static constexpr int kKeyCount = [] {
        int count = 1;
        for (int slot = 0; slot < kSlots; ++slot)
            count *= 3;
        return count;
    }();
    static constexpr int slotOf(int offset) { return offset < 0 ? offset + kReach : offset + kReach - 1; }
    static constexpr int offsetOf(int slot) { return slot < kReach ? slot - kReach : slot - kReach + 1; }
    static constexpr std::array<int, kSlots> kWeight = [] {
        std::array<int, kSlots> weights{};
        int weight = 1;
        for (int &w : weights) {
            w = weight;
            weight *= 3;
        }
        return weights;
    }();
};

static_assert(WindowOf<Rule::FreeStyle>::kKeyCount == 6561 && WindowOf<Rule::FreeStyle>::kWeight[7] == 2187);
static_assert(WindowOf<Rule::ExactlyFive>::kKeyCount - 1 <= 0xFFFF, "a key fits in 16 bits");

// What a side makes in one line by putting a mark on the cell. An open four has two
// cells that complete five (two fours in one line count alike); an open three becomes an
// open four with one more mark, a three only a four; twos likewise become threes.
enum class Shape : std::uint8_t { None, Two, OpenTwo, Three, OpenThree, Four, OpenFour, Five };
inline constexpr int kShapeCount = 8;

namespace detail {

// The window with the new mark in the middle: 0 empty, 1 own, 2 closed.
template <Rule R>
using CellsOf = std::array<int, WindowOf<R>::kSlots + 1>;

// Under exactly five the run must stop at five; the window sees one cell past any five
// through its middle, so a run that reaches the window's end is six or more.
template <Rule R>
constexpr bool fiveThroughMiddle(const CellsOf<R> &cells)
{
    constexpr int reach = WindowOf<R>::kReach;
    int run = 1;
    for (int i = reach - 1; i >= 0 && cells[i] == 1; --i)
        ++run;
    for (int i = reach + 1; i <= 2 * reach && cells[i] == 1; ++i)
        ++run;
    return R == Rule::FreeStyle ? run >= kRunLength : run == kRunLength;
}

template <Rule R>
constexpr int keyOf(const CellsOf<R> &cells)
{
    using W = WindowOf<R>;
    int key = 0;
    for (int slot = 0; slot < W::kSlots; ++slot)
        key += cells[slot < W::kReach ? slot : slot + 1] * W::kWeight[slot];
    return key;
}

// A mark added to an empty cell of the window (digit 0 to 1) raises the key by that slot's
// weight, so every key's shape depends only on larger keys: fill the table from the top.
template <Rule R>
constexpr std::array<Shape, WindowOf<R>::kKeyCount> makeShapes()
{
    using W = WindowOf<R>;
    std::array<Shape, W::kKeyCount> shapes{};
    for (int key = W::kKeyCount - 1; key >= 0; --key) {
        CellsOf<R> cells{};
        int rest = key;
        for (int slot = 0; slot < W::kSlots; ++slot) {
            cells[slot < W::kReach ? slot : slot + 1] = rest % 3;
            rest /= 3;
        }
        cells[W::kReach] = 1;
        if (fiveThroughMiddle<R>(cells)) {
            shapes[key] = Shape::Five;
            continue;
        }
        int fiveCells = 0;
        bool openFour = false, four = false, openThree = false, three = false;
        for (int slot = 0; slot < W::kSlots; ++slot) {
            const int i = slot < W::kReach ? slot : slot + 1;
            if (cells[i] != 0)
                continue;
            cells[i] = 1;
            if (fiveThroughMiddle<R>(cells)) {
                ++fiveCells;
            } else {
                const Shape after = shapes[key + W::kWeight[slot]];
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

template <Rule R>
constexpr int keyFromText(const char *text)
{
    // The window's cells, the middle one the new mark: '.' empty, 'o' own, 'x' closed.
    CellsOf<R> cells{};
    for (int i = 0; i <= WindowOf<R>::kSlots; ++i)
        cells[i] = text[i] == 'o' ? 1 : text[i] == 'x' ? 2 : 0;
    return keyOf<R>(cells);
}

} // namespace detail

// Free-style's table is small enough to build wherever it is read; exactly five's takes the
// compiler a while, so it is built once, where the position reads it (position.cpp).
inline constexpr std::array<Shape, WindowOf<Rule::FreeStyle>::kKeyCount> kShapes = detail::makeShapes<Rule::FreeStyle>();

namespace detail {
constexpr int freeKey(const char *text) { return keyFromText<Rule::FreeStyle>(text); }
} // namespace detail

static_assert(kShapes[detail::freeKey("..oo.oo..")] == Shape::Five);
static_assert(kShapes[detail::freeKey("...o.oo..")] == Shape::OpenFour);
static_assert(kShapes[detail::freeKey("..xo.oo..")] == Shape::Four);
static_assert(kShapes[detail::freeKey("oo.ooo.oo")] == Shape::OpenFour);
static_assert(kShapes[detail::freeKey("...o.o...")] == Shape::OpenThree);
static_assert(kShapes[detail::freeKey("..xo.o...")] == Shape::Three);
static_assert(kShapes[detail::freeKey("xo.o.x...")] == Shape::None);
static_assert(kShapes[detail::freeKey("...o.....")] == Shape::OpenTwo);
static_assert(kShapes[detail::freeKey("..xo.....")] == Shape::Two);
static_assert(kShapes[detail::freeKey("x...ox...")] == Shape::None);
static_assert(kShapes[detail::freeKey("oooooo...")] == Shape::Five, "five or more: a six wins");

static_assert(kShapes[detail::freeKey(".o.o.oo..")] == Shape::OpenFour, "the same marks, five or more");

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

// For every cell of a grid and direction, the cells of its window (or -1 off the grid).
template <int N, Rule R>
using WindowCells = std::array<std::int16_t, WindowOf<R>::kSlots>;

namespace detail {

template <int N, Rule R>
constexpr std::array<std::array<WindowCells<N, R>, kDirectionCount>, N * N> makeWindows()
{
    using G = Grid<N>;
    using W = WindowOf<R>;
    std::array<std::array<WindowCells<N, R>, kDirectionCount>, N * N> windows{};
    for (int cell = 0; cell < G::kCellCount; ++cell)
        for (int d = 0; d < kDirectionCount; ++d)
            for (int slot = 0; slot < W::kSlots; ++slot) {
                const int x = G::columnOf(cell) + kDirections[d].dx * W::offsetOf(slot);
                const int y = G::rowOf(cell) + kDirections[d].dy * W::offsetOf(slot);
                windows[cell][d][slot] = static_cast<std::int16_t>(G::onGrid(x, y) ? G::cellIndex(x, y) : -1);
            }
    return windows;
}

} // namespace detail

template <int N, Rule R>
inline constexpr auto kWindowsOf = detail::makeWindows<N, R>();
inline constexpr const auto &kWindows = kWindowsOf<kBoardSize, Rule::FreeStyle>;

// The keys of an empty board of the given size on its grid: the grid's edge and the walls
// past the board's own close a window.
template <int N, Rule R>
using KeysOf = std::array<std::array<std::uint16_t, kDirectionCount>, N * N>;

template <int N, Rule R>
constexpr KeysOf<N, R> makeEmptyKeys(int size)
{
    using G = Grid<N>;
    using W = WindowOf<R>;
    KeysOf<N, R> keys{};
    for (int cell = 0; cell < G::kCellCount; ++cell)
        for (int d = 0; d < kDirectionCount; ++d) {
            int key = 0;
            for (int slot = 0; slot < W::kSlots; ++slot) {
                const int other = kWindowsOf<N, R>[cell][d][slot];
                if (other < 0 || G::columnOf(other) >= size || G::rowOf(other) >= size)
                    key += 2 * W::kWeight[slot];
            }
            keys[cell][d] = static_cast<std::uint16_t>(key);
        }
    return keys;
}

template <int N, Rule R>
inline constexpr KeysOf<N, R> kEmptyKeysOf = makeEmptyKeys<N, R>(N);
static_assert(kShapes[kEmptyKeysOf<kBoardSize, Rule::FreeStyle>[cellIndex(0, 0)][0]] == Shape::None);

} // namespace engine
