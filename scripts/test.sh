#!/usr/bin/env bash
# test.sh: installs what is missing, builds everything and runs the whole test suite headless.
# SPDX-License-Identifier: MIT
# Usage: test.sh [--windows]. With --windows it first makes the Windows zip
# (scripts/package-windows.sh: the first time, an hour or more for Qt) and tests the game in
# it under Wine too; without, those tests are reported as skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

windows_zip=
case "${1:-}" in
    "") ;;
    --windows)
        bash scripts/package-windows.sh
        windows_zip=$PWD/build-windows/zenkolky-1.4-windows-x86_64.zip
        ;;
    *)
        echo "usage: test.sh [--windows]" >&2
        exit 2
        ;;
esac

bash scripts/deps.sh test
# ON again after play.sh left the tests out of the same build folder.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZENKOLKY_WINDOWS_ZIP="$windows_zip"
cmake --build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure
[ -n "$windows_zip" ] || echo "The Windows game's tests (windows_zip, windows_resources, windows_game, windows_fonts, windows_records) were skipped: bash scripts/test.sh --windows runs them."
