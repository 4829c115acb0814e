// check.h: the engine's invariant checks: they stop Debug and sanitizer builds at the line that broke one, and compile to nothing elsewhere.
// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// Set by the build for Debug and -DZENKOLKY_SANITIZE=ON, where the tests run with checks;
// CI's sanitizer build is RelWithDebInfo, where NDEBUG would silence assert().
#if defined(ZENKOLKY_ENGINE_CHECKS)
inline constexpr bool kChecks = true;
#else
inline constexpr bool kChecks = false;
#endif

// Where a check stands: std::source_location would say it, but the standard library that
// clang 14 (the fuzz build) uses offers that to GCC alone. The builtins are both compilers'.
struct Place {
    const char *file;
    unsigned line;
    const char *function;
    static constexpr Place current(const char *file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                   const char *function = __builtin_FUNCTION())
    {
        return {file, line, function};
    }
};

// Says which invariant broke and where, on the standard error as assert() does, and aborts.
[[noreturn]] void invariantBroken(const char *invariant, Place where);

// The condition is a callable, so a release build neither calls nor compiles it.
template <typename Condition>
constexpr void check(Condition holds, const char *invariant, Place where = Place::current())
{
    if constexpr (kChecks) {
        if (!holds())
            invariantBroken(invariant, where);
    }
}

} // namespace engine
