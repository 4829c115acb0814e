// engine_checks.cpp: breaks one of the engine's invariants on purpose, so a test sees the check stop it where the checks run.
// SPDX-License-Identifier: MIT
#include "engine/check.h"
#include "engine/position.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char **argv)
{
    if (!engine::kChecks) {
        std::puts("the engine's checks are off in this build");
        return 0;
    }
    // A check that fires aborts; here that is the expected end, and the test reads its words.
    std::signal(SIGABRT, [](int) { std::_Exit(0); });
    const std::string_view broken = argc > 1 ? argv[1] : "";
    engine::Position position;
    if (broken == "mark-on-a-taken-cell") {
        position.play(44);
        position.play(44);
    } else if (broken == "takeback-of-an-earlier-mark") {
        position.play(44);
        position.play(55);
        position.undo(44);
    } else {
        std::fprintf(stderr, "usage: engine_checks mark-on-a-taken-cell | takeback-of-an-earlier-mark\n");
        return 2;
    }
    std::puts("nothing stopped the broken invariant");
    return 1;
}
