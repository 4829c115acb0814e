#!/usr/bin/env bash
# screenshot.sh: plays a game in the real program on a private Xvfb and saves the main window in the middle of it and the High Scores window after it.
# SPDX-License-Identifier: MIT
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT_DIR]   (default build, docs): writes
# screenshot.png and screenshot-high-scores.png there, the pictures the README and the
# AppStream data show.
# Needs a build with the tests (bash scripts/test.sh), whose screen grabber it uses.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --on-display ]; then
    build=${1:-build}
    out=${2:-docs}
    for program in "$build/src/zenkolky" "$build/tests/e2e/e2e_pixels"; do
        [ -x "$program" ] || { echo "screenshot.sh: no $program: build with the tests first (bash scripts/test.sh)" >&2; exit 1; }
    done
    exec bash tests/e2e/with_xvfb.sh bash "$0" --on-display "$build/src/zenkolky" "$build/tests/e2e/e2e_pixels" "$out"
fi

# From here on the private display is set up.
game=$2 pixels=$3 out=$4
session_name=screenshot
source tests/e2e/session.sh

start_game
enter_names 'Čeněk' 'Řehoř'
# Nine moves, O first, and no line of five: X is to move.
moves=(45 46 55 65 56 34 44 66 54)
click_cells "${moves[@]}"
expect_marks "nine marks on the Board" OXOXOXOXO "${moves[@]}"
[ "$failures" -eq 0 ] || die "the game did not show its nine marks"
mkdir -p "$out"
"$pixels" shot "$out/screenshot.png" "$main"
echo "saved $out/screenshot.png"

# X goes elsewhere twice and O completes 53 to 57: the win makes a record.
click_cells 10 53 20 57
box=$(find_window '^zenkolky$') || die "the winner's box did not appear"
wait_focus "$box" || die "the winner's box did not get the keyboard focus"
xdotool key Return
wait_gone "$box" || die "the winner's box stayed after Enter"
wait_focus "$main" || die "the main window did not get the focus back"
xdotool key alt+h
scores=$(find_window '^High Scores$') || die "the High Scores window did not appear"
wait_focus "$scores" || die "the High Scores window did not get the keyboard focus"
# Painted once its black captions are on screen.
measure_window "$scores"
for _ in $(seq 50); do
    shot scores
    [ "$("$pixels" count "$artifacts/scores.png" 0 0 0 "$win_x" "$win_y" "$win_width" "$win_height")" -gt 0 ] && break
    sleep 0.1
done
# The main window with the High Scores window over it, as the player sees them.
"$pixels" shot "$out/screenshot-high-scores.png" "$main"
echo "saved $out/screenshot-high-scores.png"
