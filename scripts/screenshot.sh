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
readonly client_height=433

"$game" >/dev/null 2>&1 &
game_pid=$!
trap 'kill "$game_pid" 2>/dev/null || true' EXIT
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Orv Software CZ  Zenkolky ver\. 1\.4$' | head -n 1)
[ -n "$main" ] || { echo "screenshot.sh: the game's window did not appear" >&2; exit 1; }
wait_for_focus() {
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ] && return
        sleep 0.1
    done
}
wait_for_focus "$main"
height=$(xwininfo -id "$main" | sed -n 's/^ *Height: *//p')
menu=$((height - client_height))

click() { xdotool mousemove --window "$main" "$1" $((menu + $2)) click --delay 30 1; }
# The Board's cells, 1 to 100 in reading order, 40 pixels apart from (16, 16).
cell() { click $((36 + 40 * (($1 - 1) % 10))) $((36 + 40 * (($1 - 1) / 10))); }

click 540 97
xdotool type --delay 40 'Čeněk'
xdotool key Tab
xdotool type --delay 40 'Řehoř'
click 516 144
# Nine moves, O first, and no line of five: X is to move.
for move in 45 46 55 65 56 34 44 66 54; do
    cell "$move"
done
sleep 1
mkdir -p "$out"
"$pixels" shot "$out/screenshot.png" "$main"
echo "saved $out/screenshot.png"

# X goes elsewhere twice and O completes 53 to 57: the win makes a record.
for move in 10 53 20 57; do
    cell "$move"
done
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Zenkolky$' | head -n 1 || true)
[ -n "$box" ] || { echo "screenshot.sh: the winner's box did not appear" >&2; exit 1; }
wait_for_focus "$box"
xdotool key Return
sleep 1
xdotool key alt+h
scores=$(timeout 10 xdotool search --sync --onlyvisible --name '^High Scores$' | head -n 1)
[ -n "$scores" ] || { echo "screenshot.sh: the High Scores window did not appear" >&2; exit 1; }
sleep 1
# The main window with the High Scores window over it, as the player sees them.
"$pixels" shot "$out/screenshot-high-scores.png" "$main"
echo "saved $out/screenshot-high-scores.png"
