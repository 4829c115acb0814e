#!/usr/bin/env bash
# play.sh: installs what is missing, builds the game and starts it.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh play
# The tests are not configured: what they need is not installed for a player.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build --target zenkolky
exec build/src/zenkolky
