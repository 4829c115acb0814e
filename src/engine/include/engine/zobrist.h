// zobrist.h: the random keys that hash a position, fixed at compile time so every run hashes alike.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/geometry.h"

#include <array>
#include <cstdint>

namespace engine {

constexpr std::uint64_t splitMix64(std::uint64_t &state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The same stream for every grid, so the game's 10 x 10 hashes as it always did.
template <int N>
constexpr std::array<std::array<std::uint64_t, N * N>, 2> makeMarkKeys()
{
    std::array<std::array<std::uint64_t, N * N>, 2> keys{};
    std::uint64_t state = 0x5A454E4B4F4C4B59ULL;
    for (auto &side : keys)
        for (auto &key : side)
            key = splitMix64(state);
    return keys;
}

template <int N>
inline constexpr std::array<std::array<std::uint64_t, N * N>, 2> kMarkKeysOf = makeMarkKeys<N>();
inline constexpr const auto &kMarkKeys = kMarkKeysOf<kBoardSize>;
inline constexpr std::uint64_t kSideKey = 0xD6E8FEB86659FD93ULL;

} // namespace engine
