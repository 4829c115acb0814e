// engine.cpp: a layer probe that includes the engine's header and makes an engine.
// SPDX-License-Identifier: MIT
#include "engine/engine.h"

int main()
{
    const engine::Engine engine;
    return static_cast<int>(sizeof engine);
}
