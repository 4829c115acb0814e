#!/usr/bin/env bash
# wine_game.sh: the Windows game from the zip under Wine, with a window manager, played by real X input: its window, two names, five marks in a row and the winner's box.
# SPDX-License-Identifier: MIT
# Usage: wine_game.sh FOLDER PIXELS [SCREENSHOT.png]: FOLDER holds the unpacked zip, PIXELS is
# the e2e_pixels helper; run inside with_wine.sh and with_xvfb.sh. With SCREENSHOT, the
# window in the middle of the game is saved there.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: wine_game.sh FOLDER PIXELS [SCREENSHOT.png]" >&2; exit 2; }
folder=$(realpath "$1") pixels=$2 screenshot=${3:-}
session_name=wine_game extra_tools=xclip
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
game=$windows_game

start_window_manager
# Found by its exact title, or start_game stops here.
start_game
pass "the window is titled \"$(xdotool getwindowname "$main")\""
check "the window's width" "$win_width" 614
# The menu bar ends in Fusion's grey line across the whole width; the client area is below it.
shot window
rows=()
for y in $(seq 0 59); do
    rows+=("$win_x" $((win_y + y)) "$win_width" 1)
done
read -r -a greys <<<"$("$pixels" count "$artifacts/window.png" 214 214 214 "${rows[@]}")"
bar=0
for y in "${!greys[@]}"; do
    if [ "${greys[y]}" -ge $((win_width - 4)) ]; then
        bar=$((y + 1))
        break
    fi
done
[ "$bar" -gt 0 ] || fail "no line under the menu bar in the first 60 rows of the window"
check "the client area's height below the menu bar of $bar pixels" $((win_height - bar)) 433
menu_height=$bar

enter_names 'Čeněk' 'Řehoř'
# Nine moves, O first, and no line of five: X is to move.
moves=(45 46 55 65 56 34 44 66 54)
click_cells "${moves[@]}"
expect_marks "nine marks on the Board" OXOXOXOXO "${moves[@]}"
if [ -n "$screenshot" ]; then
    "$pixels" shot "$screenshot" "$main"
    echo "saved $screenshot"
fi

# X goes elsewhere twice and O completes 53 to 57.
click_cells 10 53 20 57
box=$(find_window '^zenkolky$') || die "the winner's box did not appear"
wait_focus "$box" || die "the winner's box did not get the keyboard focus"
# A message box on Windows copies its title and text with Ctrl+C; Wine hands the copy to X.
xdotool key ctrl+c
text=
for _ in $(seq 50); do
    text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r') || true
    [ -n "$text" ] && break
    sleep 0.1
done
check "the winner's box" "$(sed -n 4p <<<"$text")" "Výtězem je: Čeněk"
xdotool key Return
wait_gone "$box" || fail "the winner's box stayed after Enter"
# The box stood over the Board; now the row shows whole.
expect_marks "O's five in a row" OOOOO 53 54 55 56 57

[ "$failures" -eq 0 ]
