// engine.h: the computer opponent's one call: a position in, a legal move out, within the limits given.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/geometry.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string_view>

namespace engine {

enum class Mark : std::uint8_t { Empty, O, X };

enum class Strength { Beginner, Advanced, Master };

// Everything said of a strength, stated here once: the windows show its name, the console
// program takes its option, and the console program's manual page is written from this.
struct StrengthFacts {
    Strength strength;
    // As people are shown it.
    std::string_view name;
    // As the console program's options take it: the name without accents, in lower case.
    std::string_view option;
    // How long it may think over one move when a person waits for it: a cap, the search
    // may answer sooner.
    std::chrono::milliseconds moveTime;
    // What it does, for the manual page.
    std::string_view play;
};

inline constexpr StrengthFacts kStrengths[] = {
    {Strength::Beginner, "Začátečník", "zacatecnik", std::chrono::milliseconds(300),
     "A shallow search with some chosen randomness: a casual player can beat it, "
     "but it never misses a five in one move nor the block of a four."},
    {Strength::Advanced, "Pokročilý", "pokrocily", std::chrono::milliseconds(600),
     "A deeper search that answers every open three and also finds short wins by fours."},
    {Strength::Master, "Mistr", "mistr", std::chrono::milliseconds(1000),
     "Full strength, as deep as its time allows."},
};
static_assert([] {
    for (std::size_t i = 0; i < std::size(kStrengths); ++i)
        if (static_cast<std::size_t>(kStrengths[i].strength) != i)
            return false;
    return std::size(kStrengths) == static_cast<std::size_t>(Strength::Master) + 1;
}());

constexpr const StrengthFacts &factsOf(Strength strength)
{
    return kStrengths[static_cast<std::size_t>(strength)];
}

// The names people are shown: "Začátečník", "Pokročilý", "Mistr".
constexpr std::string_view strengthName(Strength strength)
{
    return factsOf(strength).name;
}

constexpr std::chrono::milliseconds moveTimeFor(Strength strength)
{
    return factsOf(strength).moveTime;
}

inline constexpr std::size_t kDefaultTableBytes = std::size_t{64} << 20;
inline constexpr std::chrono::milliseconds kDefaultMoveTime{1000};

struct Request {
    // A square board from kMinBoardSize to kMaxBoardSize cells a side; the game's is 10.
    int boardSize = kBoardSize;
    Rule rule = Rule::FreeStyle;
    // Cell index = y * boardSize + x, x the column counted from 0.
    std::array<Mark, kMaxCellCount> cells{};
    Mark toMove = Mark::O;
    Strength strength = Strength::Master;
    // Zero means no limit of that kind; with neither, the search runs to its depth cap.
    std::chrono::milliseconds moveTime{0};
    std::uint64_t maxNodes = 0;
    // A fixed depth for benchmarks; zero leaves the strength's own cap.
    int maxDepth = 0;
    // Only the beginner's chosen randomness draws on it; the same seed and node limit
    // give the same move on every run.
    std::uint64_t seed = 0;
};

struct Answer {
    // -1 when there is no move to make: the Board is full, someone already has five,
    // or the request names no side to move or no board it plays. Counted as the request's
    // cells are.
    int cell = -1;
    // From the mover's point of view; a certain win or loss is near ±1 000 000.
    int score = 0;
    int depth = 0;
    std::uint64_t nodes = 0;
};

class Player;

// One engine per thread of play: it owns its table and shares nothing with another.
class Engine {
public:
    // The transposition table takes tableBytes, rounded down to a power of two of entries,
    // or less, down to none, where the memory is not there: tableBytes() says what it got.
    // The search is made for the board and rule given; a request for another board or rule
    // lets it go, and its table, before the new one is made.
    explicit Engine(std::size_t tableBytes = kDefaultTableBytes, int boardSize = kBoardSize, Rule rule = Rule::FreeStyle);
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // A stop request makes it answer within a few milliseconds with the best move so far.
    // Nothing carries from one play() to the next: each answers as a new engine would.
    Answer play(const Request &request, std::stop_token stop = {});
    std::size_t tableBytes() const;

private:
    std::size_t tableBytesAsked_;
    std::unique_ptr<Player> player_;
};

} // namespace engine
