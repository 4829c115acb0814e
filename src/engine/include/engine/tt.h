// tt.h: the transposition table: one fixed block of memory, sized when the engine is made.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

enum class Bound : std::uint8_t { None, Upper, Lower, Exact };

struct TableEntry {
    // The key's upper half; its lower bits chose the slot.
    std::uint32_t check;
    std::int32_t score;
    // The search that wrote it; 0 is never one, so a zeroed entry is empty.
    std::uint16_t generation;
    // A cell of any grid, up to 22 x 22.
    std::int16_t move;
    std::int8_t depth;
    Bound bound;
};
static_assert(sizeof(TableEntry) == 16);

class TranspositionTable {
public:
    // Rounds bytes down to a power of two of entries. Where the memory is not there it
    // halves the table until it is, down to no entries at all: a search without a table
    // is slower, a program that ends for want of one is worse.
    explicit TranspositionTable(std::size_t bytes) noexcept;
    // No entries at all: probe() finds nothing, store() keeps nothing.
    TranspositionTable() = default;
    TranspositionTable(const TranspositionTable &) = delete;
    TranspositionTable &operator=(const TranspositionTable &) = delete;

    // Every search starts from an empty table: entries of another generation are not
    // seen. Constant time whatever the size: no search ever waits on a whole clear.
    void newSearch();
    const TableEntry *probe(std::uint64_t key) const;
    void store(std::uint64_t key, int depth, int score, Bound bound, int move);
    // What was allocated, which may be less than was asked for.
    std::size_t bytes() const { return entries_ ? (mask_ + 1) * sizeof(TableEntry) : 0; }

    // The table's memory comes from the system untouched, and the first touch of each page
    // can take the system a long while (a large page, memory it must find first): brought in
    // by the search's own probes, it would cost the first searches time no clock can see.
    // Each warmStep() touches the next kWarmStep bytes and keeps what they hold.
    static constexpr std::size_t kWarmStep = std::size_t{256} << 10;
    void warmStep();
    bool warm() const { return warmed_ >= bytes(); }
    std::size_t warmedBytes() const { return std::min(warmed_, bytes()); }

private:
    struct Release {
        void operator()(void *block) const;
    };
    std::unique_ptr<void, Release> block_;
    // Inside block_, aligned; null when there is no table.
    TableEntry *entries_ = nullptr;
    std::size_t mask_ = 0;
    std::uint16_t generation_ = 0;
    // Where the next search starts emptying a slice of the table (see newSearch()).
    std::size_t sweep_ = 0;
    // Bytes from the start that warmStep() has touched.
    std::size_t warmed_ = 0;
};

} // namespace engine
