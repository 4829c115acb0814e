// tt.cpp: a direct-mapped table that prefers the deeper entry unless it is from an older search.
// SPDX-License-Identifier: MIT
#include "engine/tt.h"

#include <bit>
#include <cstdlib>
#include <cstring>

namespace engine {

void TranspositionTable::Release::operator()(TableEntry *entries) const
{
    std::free(entries);
}

TranspositionTable::TranspositionTable(std::size_t bytes) noexcept
{
    for (std::size_t count = std::bit_floor(bytes / sizeof(TableEntry)); count > 0 && !entries_; count /= 2) {
        entries_.reset(static_cast<TableEntry *>(std::calloc(count, sizeof(TableEntry))));
        mask_ = count - 1;
    }
    if (!entries_)
        mask_ = 0;
}

void TranspositionTable::clear()
{
    if (entries_)
        std::memset(static_cast<void *>(entries_.get()), 0, bytes());
    age_ = 0;
}

const TableEntry *TranspositionTable::probe(std::uint64_t key) const
{
    if (!entries_)
        return nullptr;
    const TableEntry &entry = entries_[key & mask_];
    return entry.key == key && entry.bound != Bound::None ? &entry : nullptr;
}

void TranspositionTable::store(std::uint64_t key, int depth, int score, Bound bound, int move)
{
    if (!entries_)
        return;
    TableEntry &entry = entries_[key & mask_];
    if (entry.key == key || entry.age != age_ || depth >= entry.depth || entry.bound == Bound::None)
        entry = {key, score, static_cast<std::int8_t>(move), static_cast<std::int8_t>(depth), bound, age_};
}

} // namespace engine
