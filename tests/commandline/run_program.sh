#!/usr/bin/env bash
# run_program.sh: runs the real zenkolky with options and without any display, and checks its output and exit status.
# SPDX-License-Identifier: MIT
# Usage: run_program.sh GAME VERSION
set -euo pipefail

game=${1:?usage: run_program.sh GAME VERSION}
version=${2:?usage: run_program.sh GAME VERSION}
work=$(mktemp -d "${TMPDIR:-/tmp}/zenkolky-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

# run [VAR=VALUE...] -- ARGS...: the game with nothing of the caller's display in its
# environment, stopped after $limit seconds (124); sets status, out and err.
limit=20
run() {
    local settings=()
    while [ "$1" != -- ]; do settings+=("$1"); shift; done
    shift
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work/runtime" \
        "${settings[@]}" timeout "$limit" "$game" "$@" >"$work/out" 2>"$work/err" || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

run -- --help
check "--help exits with 0" "$status" 0
check "--help prints the usage on standard output" "$(head -n 1 <<<"$out")" "Usage: zenkolky [OPTION]..."
grep -q -- '-h, --help' <<<"$out" && grep -q -- '-v, --version' <<<"$out" \
    && pass "--help names the options" || fail "--help does not name both options: $out"
check "--help prints nothing on standard error" "$err" ""

run -- --version
check "--version exits with 0" "$status" 0
check "--version" "$out" "zenkolky $version"

run -- --no-such-option
check "an unknown option exits with 2" "$status" 2
check "an unknown option prints nothing on standard output" "$out" ""
check "an unknown option is named on standard error" "$(head -n 1 <<<"$err")" "zenkolky: Unknown option 'no-such-option'."
check "the usage follows on standard error" "$(sed -n 2p <<<"$err")" "Usage: zenkolky [OPTION]..."

# --- No display: one line and status 1, never Qt's abort (134) ---
no_display="zenkolky: no display to open the window on; set DISPLAY (for example DISPLAY=:0)"
run --
check "no DISPLAY and no platform set: exit status" "$status" 1
check "no DISPLAY and no platform set: the one line" "$err" "$no_display"
check "no DISPLAY: nothing on standard output" "$out" ""

run QT_QPA_PLATFORM=xcb --
check "QT_QPA_PLATFORM=xcb without DISPLAY: exit status" "$status" 1
check "QT_QPA_PLATFORM=xcb without DISPLAY: the one line" "$err" "$no_display"

# A display number no server listens on.
free=4093
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
run DISPLAY=":$free" --
check "DISPLAY with no server: exit status" "$status" 1
check "DISPLAY with no server: the one line" "$err" \
    "zenkolky: the display \":$free\" cannot be reached; set DISPLAY to a running X server's (for example DISPLAY=:0)"

# Qt's own -platform option still reaches QApplication: the game starts off screen and runs
# until it is stopped.
limit=3
run QT_QPA_PLATFORM=xcb -- -platform offscreen -style fusion
if [ "$status" -eq 124 ]; then
    pass "-platform offscreen overrides QT_QPA_PLATFORM=xcb: the game runs without a display"
else
    fail "-platform offscreen: the game ended with $status: $err"
fi

# An unusable QT_SCALE_FACTOR is named once and ignored: the game still starts (stopped
# here after $limit seconds), and Qt never sees the value.
for scale in 0 -1 nan inf 1e9 garbage; do
    run QT_SCALE_FACTOR="$scale" -- -platform offscreen
    if [ "$status" -eq 124 ]; then
        pass "QT_SCALE_FACTOR=$scale: the game starts all the same"
    else
        fail "QT_SCALE_FACTOR=$scale: the game ended with $status: $err"
    fi
    check "QT_SCALE_FACTOR=$scale: one line says it is ignored" \
        "$(grep -c "^zenkolky: QT_SCALE_FACTOR \"$scale\" is not a scale from 0.25 to 16; ignored\$" <<<"$err")" 1
done
# Offscreen, the screen is 800 x 800: the window fits at 1.25, and at 2 only once the scale
# is lowered to 1.25, which one line says.
run QT_SCALE_FACTOR=1.25 -- -platform offscreen
check "QT_SCALE_FACTOR=1.25: nothing said about the scale" "$(grep -c QT_SCALE_FACTOR <<<"$err")" 0
run QT_SCALE_FACTOR=2 -- -platform offscreen
[ "$status" -eq 124 ] || fail "QT_SCALE_FACTOR=2: the game ended with $status: $err"
check "QT_SCALE_FACTOR=2: one line of the program's own" "$(grep -c '^zenkolky: ' <<<"$err")" 1
check "QT_SCALE_FACTOR=2: the line" "$(grep '^zenkolky: ' <<<"$err")" \
    "zenkolky: the window does not fit the screen's work area (800 x 800 pixels) at scale 2 (QT_SCALE_FACTOR 2); shown at scale 1.25"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "All command-line checks passed"
