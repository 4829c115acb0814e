// tt.h: the transposition table: one fixed block of memory, sized when the engine is made.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

enum class Bound : std::uint8_t { None, Upper, Lower, Exact };

struct TableEntry {
    std::uint64_t key;
    std::int32_t score;
    std::int8_t move;
    std::int8_t depth;
    Bound bound;
    std::uint8_t age;
};
static_assert(sizeof(TableEntry) == 16);

class TranspositionTable {
public:
    // Rounds bytes down to a power of two of entries. Where the memory is not there it
    // halves the table until it is, down to no entries at all: a search without a table
    // is slower, a program that ends for want of one is worse.
    explicit TranspositionTable(std::size_t bytes) noexcept;

    void clear();
    // Entries from earlier searches give way to this one's first.
    void newSearch() { ++age_; }
    const TableEntry *probe(std::uint64_t key) const;
    void store(std::uint64_t key, int depth, int score, Bound bound, int move);
    // What was allocated, which may be less than was asked for.
    std::size_t bytes() const { return entries_ ? (mask_ + 1) * sizeof(TableEntry) : 0; }

private:
    struct Release {
        void operator()(TableEntry *entries) const;
    };
    // Allocated zeroed and untouched, so pages the search never reaches cost nothing.
    std::unique_ptr<TableEntry[], Release> entries_;
    std::size_t mask_ = 0;
    std::uint8_t age_ = 0;
};

} // namespace engine
