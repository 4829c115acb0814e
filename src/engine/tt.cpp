// tt.cpp: a direct-mapped table that prefers the deeper entry unless it is from an older search.
// SPDX-License-Identifier: MIT
#include "engine/tt.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
} // namespace

void TranspositionTable::Release::operator()(void *block) const
{
    std::free(block);
}

TranspositionTable::TranspositionTable(std::size_t bytes) noexcept
{
    for (std::size_t count = std::bit_floor(bytes / sizeof(TableEntry)); count > 0 && !entries_; count /= 2) {
        const std::size_t size = count * sizeof(TableEntry);
        const bool huge = size >= kHugePage;
        // Zeroed and untouched: the searches bring it in step by step (warmStep()). A
        // large table gets room to start on a large-page boundary.
        void *block = std::calloc(size + (huge ? kHugePage : 0), 1);
        if (!block)
            continue;
        void *start = block;
        if (huge) {
            std::size_t room = size + kHugePage;
            start = std::align(kHugePage, size, start, room);
#if defined(__linux__)
            // Every probe lands somewhere new in the table: with large pages it misses
            // the address cache far less. Only advice; the table works without it.
            madvise(start, size, MADV_HUGEPAGE);
#endif
        }
        block_.reset(block);
        entries_ = static_cast<TableEntry *>(start);
        mask_ = count - 1;
    }
    if (!entries_)
        mask_ = 0;
}

namespace {
// Each search empties 1/kSweepSlices of the table, so an entry is gone within that many
// searches: long before its generation number comes round again (it wraps at 65 535).
constexpr std::size_t kSweepSlices = 1 << 15;
} // namespace

void TranspositionTable::newSearch()
{
    generation_ = static_cast<std::uint16_t>(generation_ + 1);
    if (generation_ == 0)
        generation_ = 1;
    if (!entries_)
        return;
    const std::size_t count = mask_ + 1;
    const std::size_t slice = std::max<std::size_t>(1, count / kSweepSlices);
    std::memset(static_cast<void *>(entries_ + sweep_), 0, slice * sizeof(TableEntry));
    sweep_ = (sweep_ + slice) & mask_;
}

void TranspositionTable::warmStep()
{
    // A read and a write of the same byte on every small page: the system must give it a
    // page of its own, and the entries already stored there stay as they are.
    constexpr std::size_t kSmallPage = 4096;
    const std::size_t end = std::min(warmed_ + kWarmStep, bytes());
    auto *memory = reinterpret_cast<volatile unsigned char *>(entries_);
    for (std::size_t at = warmed_; at < end; at += kSmallPage)
        memory[at] = memory[at];
    warmed_ = end;
}

const TableEntry *TranspositionTable::probe(std::uint64_t key) const
{
    if (!entries_)
        return nullptr;
    const TableEntry &entry = entries_[key & mask_];
    return entry.check == static_cast<std::uint32_t>(key >> 32) && entry.generation == generation_ ? &entry : nullptr;
}

void TranspositionTable::store(std::uint64_t key, int depth, int score, Bound bound, int move)
{
    if (!entries_)
        return;
    TableEntry &entry = entries_[key & mask_];
    const auto check = static_cast<std::uint32_t>(key >> 32);
    if (entry.generation != generation_ || entry.check == check || depth >= entry.depth)
        entry = {check, score, generation_, static_cast<std::int16_t>(move), static_cast<std::int8_t>(depth), bound};
}

} // namespace engine
