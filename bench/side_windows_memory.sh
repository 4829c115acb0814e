#!/usr/bin/env bash
# side_windows_memory.sh: the game's and the X server's memory after many About and High Scores openings, on Xvfb.
# SPDX-License-Identifier: MIT
# Usage: bench/side_windows_memory.sh [GAME] [OPENINGS]   (default build/src/zenkolky, 2000 of each)
# Prints the resident memory (VmRSS) of both processes, and how many X windows the game
# holds on the server (mapped or not), at the start and after every 500 openings of each
# window. Each window is opened as a player does (Alt+H, or Soubor and Left to
# "About ..."), waited for, closed with Enter, and the main window waited for.
set -euo pipefail
game=${1:-build/src/zenkolky}
openings=${2:-2000}
[ -x "$game" ] || { echo "missing $game: build first (cmake --build build)" >&2; exit 1; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zenkolky-memory.XXXXXX")
xvfb=
game_pid=
cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, with no window manager; the server picks a free number itself.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
read -r -t 20 display <"$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$game" >"$work/game.log" 2>&1 &
game_pid=$!

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# The name of the window holding the keyboard focus, waited for until it is the one wanted.
focus_name() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }
wait_focus_name() { # wait_focus_name NAME: until the window holding the focus has that name, up to 10 s
    for _ in $(seq 1000); do
        [ "$(focus_name)" = "$1" ] && return 0
        sleep 0.01
    done
    return 1
}
must_focus() { wait_focus_name "$1" || { echo "the focus never went to '$1' (it is on '$(focus_name)')" >&2; exit 1; }; }

main_caption='Orv Software CZ  Zenkolky ver. 1.4'
must_focus "$main_caption"

close_with_enter() { # close_with_enter WINDOW-CAPTION
    must_focus "$1"
    xdotool key Return
    must_focus "$main_caption"
}

open_high_scores() {
    xdotool key alt+h
    close_with_enter 'High Scores'
}

# Soubor opens its menu; Left wraps round to the last item of the bar, "About ...". A key
# that comes before the menu has taken the keyboard is lost, so a try that opened nothing
# is closed with Escape and made again.
open_about() {
    for _ in 1 2 3; do
        xdotool key alt+s
        sleep 0.05
        xdotool key Left Return
        if wait_focus_name 'About ...'; then
            close_with_enter 'About ...'
            return
        fi
        xdotool key Escape Escape
        must_focus "$main_caption"
    done
    echo "About ... did not open in three tries" >&2
    exit 1
}

x_windows() { xdotool search --class zenkolky 2>/dev/null | wc -l; }
report() { printf '%9d %14d %17d %15d\n' "$1" "$(rss "$game_pid")" "$(rss "$xvfb")" "$(x_windows)"; }

echo "openings game_RSS_KiB X_server_RSS_KiB game_X_windows"
report 0
for ((i = 1; i <= openings; ++i)); do
    open_about
    open_high_scores
    if ((i % 500 == 0 || i == openings)); then
        report "$i"
    fi
done
