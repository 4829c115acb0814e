#!/usr/bin/env bash
# startup_instructions.sh: the instructions zenkolky and a bare Qt window run from exec to their first window mapped, on Xvfb.
# SPDX-License-Identifier: MIT
# Usage: bench/startup_instructions.sh [BUILD_DIR]
# Callgrind counts instructions, not seconds, so the figure repeats whatever else the
# machine is doing; bench/startup.sh gives the times on an idle machine. Each program is
# ended a second after its window maps, which adds next to nothing: it waits for events.
set -euo pipefail
build=${1:-build}
for program in "$build/src/zenkolky" "$build/bench/bare_window"; do
    [ -x "$program" ] || { echo "missing $program: build first (cmake --build $build)" >&2; exit 1; }
done
for tool in valgrind xdotool Xvfb; do
    command -v "$tool" >/dev/null || { echo "startup_instructions.sh: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}

declare -A counts
for program in "$build/src/zenkolky" "$build/bench/bare_window"; do
    valgrind --tool=callgrind --callgrind-out-file="$work/profile" "$program" >/dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    sleep 1
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    counts[$program]=$(awk '/^summary:/ {print $2; exit}' "$work/profile")
    echo "$(basename "$program"): ${counts[$program]} instructions to the first window mapped"
done
awk -v a="${counts[$build/src/zenkolky]}" -v b="${counts[$build/bench/bare_window]}" 'BEGIN {printf "ratio: %.2f\n", a / b}'
