#!/usr/bin/env bash
# desktop_launch.sh: starts the program as its desktop entry does and checks that a dock can tie the window to the entry.
# SPDX-License-Identifier: MIT
# Usage: desktop_launch.sh GAME WATCH DESKTOP_FILE
#   GAME          the zenkolky executable, started by the entry's Exec name from its directory
#   WATCH         the launch_watch helper
#   DESKTOP_FILE  the desktop entry to follow
# Expects DISPLAY to be a private X server (with_xvfb.sh). The game is told of that display
# only by Qt's -display option, so the option is checked on the way.
set -euo pipefail

game=${1:?usage: desktop_launch.sh GAME WATCH DESKTOP_FILE}
watch=${2:?usage: desktop_launch.sh GAME WATCH DESKTOP_FILE}
desktop=${3:?usage: desktop_launch.sh GAME WATCH DESKTOP_FILE}

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
entry() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }

exec_name=$(entry Exec | cut -d' ' -f1)
check "the entry starts the program by its name" "$exec_name" "$(basename "$game")"
check "the entry asks for launch feedback" "$(entry StartupNotify)" true

free=4093
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
id="zenkolky-e2e-$$_TIME0"
status=0
report=$(PATH="$(dirname "$game"):$PATH" "$watch" "$id" env DISPLAY=":$free" "$exec_name" -display "$DISPLAY") || status=$?
echo "$report"
check "the window maps and the launch feedback ends (launch_watch)" "$status" 0
window_class=$(sed -n 's/^class [^ ]* //p' <<<"$report")
check "the window's X class is the entry's StartupWMClass" "$window_class" "$(entry StartupWMClass)"
grep -qx "startup remove: ID=$id" <<<"$report" && pass "the program ends its own launch feedback" \
    || fail "no 'remove: ID=$id' startup message"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "All launch checks passed"
