#!/usr/bin/env bash
# wine_records.sh: a game saved by the Linux game opens in the Windows game under Wine, is played on there and saved, and that record opens in the Linux game again.
# SPDX-License-Identifier: MIT
# Usage: wine_records.sh FOLDER PIXELS LINUX-GAME: FOLDER holds the unpacked zip, PIXELS is
# the e2e_pixels helper, LINUX-GAME this build's zenkolky; run inside with_wine.sh and
# with_xvfb.sh. Both games go through the real menu keys and Qt's file dialog, typed into.
set -euo pipefail

[ $# -ge 3 ] || { echo "usage: wine_records.sh FOLDER PIXELS LINUX-GAME" >&2; exit 2; }
folder=$(realpath "$1") pixels=$2 linux_game=$(realpath "$3")
session_name=wine_records
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"

# One file name as each build types it: Wine shows the root of the Linux files as drive Z:.
linux_path() { echo "$artifacts/$1"; }
windows_path() { echo "Z:$artifacts/$1"; }

file_dialog() { # file_dialog KEY TITLE PATH: the dialog the key opens, the path typed over its file name
    local dialog
    xdotool key "$1"
    dialog=$(find_window "^$2\$") || die "\"$2\" did not open on $1"
    wait_focus "$dialog" || die "\"$2\" did not get the keyboard focus"
    xdotool key ctrl+a
    xdotool type --delay 20 "$3"
    xdotool key Return
    wait_gone "$dialog" || die "\"$2\" stayed open after Enter"
    wait_focus "$main" || die "the main window did not get the focus back after \"$2\""
}

quit_game() {
    xdotool key ctrl+q
    wait_exit 20 || die "the game did not end on Ctrl+Q"
}

# Moves only, without the times each took: the cells in the order played.
record_moves() { grep -E '^[0-9]+,[0-9]+,' "$1" | cut -d, -f1,2 | tr -d '\r'; }

start_window_manager

# On Linux: five marks and no five, saved.
game=$linux_game
start_game
enter_names 'Čeněk' 'Řehoř'
moves=(45 46 55 65 56)
click_cells "${moves[@]}"
expect_marks "Linux: five marks on the Board" OXOXO "${moves[@]}"
file_dialog ctrl+s 'Uložit hru' "$(linux_path linux.psq)"
[ -s "$(linux_path linux.psq)" ] || die "Linux: nothing was saved to $(linux_path linux.psq)"
quit_game

# Under Wine: the Linux record opens as it was played, one mark more plays on, and it is saved.
game=$windows_game
start_game
file_dialog ctrl+o 'Otevřít hru' "$(windows_path linux.psq)"
expect_marks "Windows: the Linux record's five marks" OXOXO "${moves[@]}"
click_cells 34
expect_marks "Windows: played on with X's mark" OXOXOX "${moves[@]}" 34
file_dialog ctrl+s 'Uložit hru' "$(windows_path windows.psq)"
[ -s "$(linux_path windows.psq)" ] || die "Windows: nothing was saved to $(windows_path windows.psq)"
quit_game

check "the Windows record's lines all end in CR LF" \
    "$(grep -cv $'\r$' "$(linux_path windows.psq)" || true)" 0
check "the Windows record's moves: the Linux record's, then X's" \
    "$(record_moves "$(linux_path windows.psq)" | tr '\n' ' ')" "$(record_moves "$(linux_path linux.psq)" | tr '\n' ' ')4,4 "
check "the names, as the Linux game wrote them" \
    "$(tail -n 3 "$(linux_path windows.psq)" | tr -d '\r' | tr '\n' ' ')" "$(tail -n 3 "$(linux_path linux.psq)" | tr -d '\r' | tr '\n' ' ')"

# On Linux again: the Windows record opens with its six marks.
game=$linux_game
start_game
file_dialog ctrl+o 'Otevřít hru' "$(linux_path windows.psq)"
expect_marks "Linux: the Windows record's six marks" OXOXOX "${moves[@]}" 34
quit_game

[ "$failures" -eq 0 ]
