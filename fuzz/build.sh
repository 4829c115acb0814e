#!/usr/bin/env bash
# build.sh: builds the fuzzers and the seed writer with clang into build-fuzz/ (or $FUZZ_BUILD_DIR).
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
cmake -S fuzz -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++-14}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir"
