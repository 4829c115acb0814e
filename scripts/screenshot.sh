#!/usr/bin/env bash
# screenshot.sh: plays the first moves of a game in the real program on a private Xvfb and saves the window as docs/screenshot.png.
# SPDX-License-Identifier: MIT
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT]   (default build, docs/screenshot.png)
# Needs a build with the tests (bash scripts/test.sh), whose screen grabber it uses.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --on-display ]; then
    build=${1:-build}
    out=${2:-docs/screenshot.png}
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
for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$main" ] && break
    sleep 0.1
done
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
mkdir -p "$(dirname "$out")"
"$pixels" shot "$out" "$main"
echo "saved $out"
