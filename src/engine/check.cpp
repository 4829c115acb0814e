// check.cpp: the one place the engine writes anything, and only when an invariant is broken.
// SPDX-License-Identifier: MIT
#include "engine/check.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void invariantBroken(const char *invariant, Place where)
{
    std::fprintf(stderr, "%s:%u: %s: engine invariant broken: %s\n", where.file, where.line, where.function, invariant);
    std::abort();
}

} // namespace engine
