#!/usr/bin/env bash
# startup.sh: time from exec to the first window mapped, and peak memory, for zenkolky and a bare Qt window, on Xvfb.
# SPDX-License-Identifier: MIT
# Usage: bench/startup.sh [BUILD_DIR] [ROUNDS]   (default build, 9 rounds)
set -euo pipefail
build=${1:-build}
rounds=${2:-9}
probe=$build/bench/startup_probe
game=$build/src/zenkolky
bare=$build/bench/bare_window
for program in "$probe" "$game" "$bare"; do
    [ -x "$program" ] || { echo "missing $program: build first (cmake --build $build)" >&2; exit 1; }
done

# A display of our own, with no window manager, gone when we are.
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>/tmp/startup-display.$$ 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f /tmp/startup-display.$$' EXIT
for _ in $(seq 50); do [ -s /tmp/startup-display.$$ ] && break; sleep 0.1; done
export DISPLAY=:$(cat /tmp/startup-display.$$)
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

# One warm-up run each, so the first measured round does not pay for a cold file cache.
"$probe" "$game" >/dev/null
"$probe" "$bare" >/dev/null

game_ms=(); game_kb=(); bare_ms=(); bare_kb=()
for _ in $(seq "$rounds"); do
    read -r ms kb < <("$probe" "$game"); game_ms+=("$ms"); game_kb+=("$kb")
    read -r ms kb < <("$probe" "$bare"); bare_ms+=("$ms"); bare_kb+=("$kb")
done

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
gm=$(median "${game_ms[@]}"); gk=$(median "${game_kb[@]}")
bm=$(median "${bare_ms[@]}"); bk=$(median "${bare_kb[@]}")
echo "rounds: $rounds (interleaved)"
echo "zenkolky:    map after ${gm} ms, peak RSS ${gk} KiB   (runs: ${game_ms[*]})"
echo "bare window: map after ${bm} ms, peak RSS ${bk} KiB   (runs: ${bare_ms[*]})"
awk -v a="$gm" -v b="$bm" -v c="$gk" -v d="$bk" 'BEGIN {printf "ratio: time %.2f, memory %.2f\n", a / b, c / d}'
