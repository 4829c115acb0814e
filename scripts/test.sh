#!/usr/bin/env bash
# test.sh: installs what is missing, builds everything and runs the whole test suite headless.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh test
# ON again after play.sh left the tests out of the same build folder.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure
