#!/usr/bin/env bash
# wine_fonts.sh: the Windows game from the zip under Wine, with Wine's own "MS Sans Serif" bitmap fonts in the prefix, draws the About and opponent windows' texts where the Linux build draws them.
# SPDX-License-Identifier: MIT
# Usage: wine_fonts.sh FOLDER PIXELS LINUX-GAME: FOLDER holds the unpacked zip, PIXELS is the
# e2e_pixels helper, LINUX-GAME the zenkolky of this build; run inside with_wine.sh and with_xvfb.sh.
# Windows has "MS Sans Serif" only as a bitmap font in fixed sizes, as Wine has it from Debian's
# fonts-wine; a game that took it would draw its texts a fifth bigger.
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: wine_fonts.sh FOLDER PIXELS LINUX-GAME" >&2; exit 2; }
folder=$(realpath "$1") pixels=$2 linux_game=$(realpath "$3")
readonly wine_fonts=/usr/share/wine/fonts
[ -f "$wine_fonts/sserife.fon" ] || { echo "wine_fonts.sh: $wine_fonts/sserife.fon is missing: install fonts-wine (bash scripts/deps.sh test)" >&2; exit 1; }

session_name=wine_fonts
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"

# Debian's Wine fonts in the prefix's own font folder, as a Windows has its fonts.
fonts_dir=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts_dir"
cp "$wine_fonts"/*.fon "$wine_fonts"/*.ttf "$fonts_dir"/

open_menu_item() { # open_menu_item KEYS...: the keys after Soubor's menu has opened
    local before
    before=$(popups)
    xdotool key alt+s
    wait_popup "$before" || true
    sleep 0.2
    xdotool key "$@"
}

# The lines of ink of one window of the running game, as TOP BOTTOM LEFT RIGHT a line.
window_lines() { # window_lines TITLE-PATTERN NAME CLOSE-KEY
    local window
    window=$(find_window "$1") || die "$2 did not appear"
    wait_focus "$window" || die "$2 did not get the keyboard focus"
    sleep 0.5
    "$pixels" shot "$artifacts/$2.png" "$window" 2>>"$artifacts/pixels.log" || die "$2 could not be grabbed"
    "$pixels" lines "$artifacts/$2.png" >"$artifacts/$2.lines"
    xdotool key "$3"
    wait_gone "$window" || die "$2 is still open after $3"
    wait_focus "$main" || die "the main window did not get the focus back after $2"
}

measure_texts() { # measure_texts BUILD
    open_menu_item Left Return
    window_lines '^About \.\.\.$' "$1-about" Return
    open_menu_item p
    window_lines '^Hra proti počítači$' "$1-opponent" Escape
}

start_window_manager

game=$linux_game
start_game
measure_texts linux
xdotool key ctrl+q
wait_exit 10 || die "the Linux game did not end on Ctrl+Q"

game=$windows_game
start_game
measure_texts windows

# Line for line, each edge within two pixels: the same outlines, drawn by another rasteriser.
# Lines one pixel high are no text but a button's edge or a step of the About picture's
# diagonal; such a step stands apart below a text line whose descenders end a pixel higher,
# and would count as a line more.
for name in about opponent; do
    linux=$artifacts/linux-$name.text-lines windows=$artifacts/windows-$name.text-lines
    awk '$2 > $1' "$artifacts/linux-$name.lines" >"$linux"
    awk '$2 > $1' "$artifacts/windows-$name.lines" >"$windows"
    echo "$name: $(wc -l <"$linux") lines of ink on Linux, $(wc -l <"$windows") on Windows"
    check "the $name window's lines of ink" "$(wc -l <"$windows")" "$(wc -l <"$linux")"
    off=$(paste -d' ' "$linux" "$windows" | awk 'NF == 8 {
        for (i = 1; i <= 4; i++) if ($i - $(i + 4) > 2 || $(i + 4) - $i > 2) {
            printf "line %d: Linux %s %s %s %s, Windows %s %s %s %s; ", NR, $1, $2, $3, $4, $5, $6, $7, $8; break } }')
    check "the $name window's texts stand where the Linux build draws them, within two pixels" "$off" ""
done

[ "$failures" -eq 0 ]
