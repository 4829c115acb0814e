// check.h: the engine's invariant checks: they stop Debug and sanitizer builds at the line that broke one, and compile to nothing elsewhere.
// SPDX-License-Identifier: MIT
#pragma once

#include <source_location>

namespace engine {

// Set by the build for Debug and -DZENKOLKY_SANITIZE=ON, where the tests run with checks;
// CI's sanitizer build is RelWithDebInfo, where NDEBUG would silence assert().
#if defined(ZENKOLKY_ENGINE_CHECKS)
inline constexpr bool kChecks = true;
#else
inline constexpr bool kChecks = false;
#endif

// Says which invariant broke and where, on the standard error as assert() does, and aborts.
[[noreturn]] void invariantBroken(const char *invariant, std::source_location where);

// The condition is a callable, so a release build neither calls nor compiles it.
template <typename Condition>
constexpr void check(Condition holds, const char *invariant, std::source_location where = std::source_location::current())
{
    if constexpr (kChecks) {
        if (!holds())
            invariantBroken(invariant, where);
    }
}

} // namespace engine
