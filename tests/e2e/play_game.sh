#!/usr/bin/env bash
# play_game.sh: plays the real zenkolky program with real X input on the current display and checks what the screen shows.
# SPDX-License-Identifier: MIT
# Usage: play_game.sh GAME PIXELS [SCALE]
#   GAME    the zenkolky executable
#   PIXELS  the e2e_pixels helper (screen grabs and pixel reads)
#   SCALE   1 (default): the whole session; 2: the window and Board under QT_SCALE_FACTOR=2
# Expects DISPLAY to be an empty 1280x1024 screen with no window manager (with_xvfb.sh).
set -euo pipefail

game=${1:?usage: play_game.sh GAME PIXELS [SCALE]}
pixels=${2:?usage: play_game.sh GAME PIXELS [SCALE]}
scale=${3:-1}
for tool in xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "play_game.sh: $tool is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
done

readonly screen_width=1280 screen_height=1024
readonly client_width=614 client_height=433
readonly caption='Orv Software CZ  Zenkolky ver. 1.4'
readonly caption_pattern='^Orv Software CZ  Zenkolky ver\. 1\.4$'
# The colours the Fusion palette paints the cells with; marks are pure red and blue.
readonly light='255 255 255' button='239 239 239' dark='159 159 159'
readonly red='255 0 0' blue='0 0 255'

session_name="scale$scale"
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# --- Where things are: client coordinates of the design, in device pixels on the screen ---

menu_height=0

screen_x() { echo $((win_x + scale * $1)); }
screen_y() { echo $((win_y + scale * (menu_height + $1))); }
# Sets l and t to a cell's top-left corner in the client area (no subshell: it runs thousands of times).
place() { l=$((16 + 40 * (($1 - 1) % 10))) t=$((16 + 40 * (($1 - 1) / 10))); }
# Appends to points the screen position of a client point, moved by DX,DY device pixels.
point() { points+=($((win_x + scale * $1 + ${3:-0})) $((win_y + scale * (menu_height + $2) + ${4:-0}))); }

shot() { # shot NAME: grabs the screen into NAME.png in the artifacts
    "$pixels" shot "$artifacts/$1.png" 2>>"$artifacts/pixels.log" || die "the screen could not be grabbed"
}
pixel_at() { "$pixels" at "$artifacts/$1.png" "${@:2}"; } # pixel_at SHOT X Y [X Y...]
colour_count() { # colour_count SHOT R G B X Y W H: pixels of that colour in a rectangle of device pixels
    "$pixels" count "$artifacts/$1.png" "${@:2}"
}

# What cells show: O, X, or . for no mark, one character each, read from the pure red and
# blue pixels inside each cell.
board_marks() { # board_marks SHOT CELLS...
    local cell l t rects=() reds blues i out=
    for cell in "${@:2}"; do
        place "$cell"
        rects+=($((win_x + scale * (l + 3))) $((win_y + scale * (menu_height + t + 3))) $((scale * 35)) $((scale * 35)))
    done
    read -r -a reds <<<"$(colour_count "$1" $red "${rects[@]}")"
    read -r -a blues <<<"$(colour_count "$1" $blue "${rects[@]}")"
    for i in "${!reds[@]}"; do
        # A bold 21-pixel glyph has dozens of fully covered pixels; antialiased edges never hit the pure colour.
        if [ "${reds[i]}" -ge 15 ] && [ "${blues[i]}" -eq 0 ]; then
            out+=O
        elif [ "${blues[i]}" -ge 15 ] && [ "${reds[i]}" -eq 0 ]; then
            out+=X
        elif [ "${reds[i]}" -eq 0 ] && [ "${blues[i]}" -eq 0 ]; then
            out+=.
        else
            out+='?'
        fi
    done
    echo "$out"
}

# Repaints follow the clicks a moment later: grab again until the cells show what is expected.
expect_marks() { # expect_marks DESCRIPTION EXPECTED CELLS...
    local got=
    for attempt in $(seq 10); do
        shot marks
        got=$(board_marks marks "${@:3}")
        [ "$got" = "$2" ] && break
        sleep 0.3
    done
    cp "$artifacts/marks.png" "$artifacts/$(tr -c 'a-zA-Z0-9\n' '-' <<<"$1").png"
    check "$1" "$got" "$2"
}

click_client() { # click_client X Y: a real left click at a point of the client area (logical pixels)
    xdotool mousemove --window "$main" $((scale * $1)) $((scale * (menu_height + $2))) click --delay 30 1
}

click_cells() { # click_cells CELLS...: one real click at the centre of each cell, in that order
    local args=() cell l t
    for cell in "$@"; do
        place "$cell"
        args+=(mousemove --window "$main" $((scale * (l + 20))) $((scale * (menu_height + t + 20))) click --delay 30 1)
    done
    xdotool "${args[@]}"
}

# A box or window of the game: it must come up with the focus, under its caption, and go on Enter.
close_with_enter() { # close_with_enter PATTERN CAPTION WHAT
    local box
    box=$(find_window "$1") || die "$3 did not appear"
    check "$3 has the caption '$2'" "$(xdotool getwindowname "$box")" "$2"
    wait_focus "$box" || fail "$3 did not get the keyboard focus"
    xdotool key Return
    wait_gone "$box" && pass "$3 closed with Enter" || die "$3 is still open after Enter"
    wait_focus "$main" && pass "the main window has the focus again after $3" \
        || fail "the main window did not get the focus back after $3"
}

open_file_menu() { # by its accelerator, as a player does: Alt+S
    local before
    before=$(popups)
    xdotool key alt+s
    wait_popup "$before" || die "Alt+S did not open the Soubor menu"
}

quit_game() { # Soubor -> Zavřít, then the process must end by itself with status 0
    open_file_menu
    xdotool key z
    local status=
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        die "the program is still running 10 s after Soubor -> Zavřít"
    fi
    status=0
    wait "$game_pid" || status=$?
    game_pid=
    check "the program ends on Soubor -> Zavřít with exit status 0" "$status" 0
}

# --- The fill order of the draw game ---

# O takes the cells of the pattern OOXXOOXXOO / XXOOXXOOXX (each row the one above shifted by
# two), X the rest; the clicks alternate O, X in reading order of each player's cells.
draw_order() {
    local o=() x=() cell i l t
    for cell in $(seq 100); do
        place "$cell"
        if ((((l - 16) / 80 + (t - 16) / 40) % 2 == 0)); then
            o+=("$cell")
        else
            x+=("$cell")
        fi
    done
    for i in "${!o[@]}"; do echo "${o[i]} ${x[i]:-}"; done | xargs
}

# Checks the order without trusting how it was made: every cell once, and neither player's
# final set of marks has five in a row in any direction. Marks are never taken back, so no
# earlier moment of the game can have had a five either.
verify_draw_order() {
    local -a board=()
    local order=("$@") i r c dr dc k player run
    [ "${#order[@]}" -eq 100 ] || { echo "the order has ${#order[@]} clicks, not 100"; return 1; }
    for i in "${!order[@]}"; do
        c=${order[i]}
        { [ "$c" -ge 1 ] && [ "$c" -le 100 ] && [ -z "${board[c]:-}" ]; } || { echo "cell $c is not new"; return 1; }
        board[c]=$((i % 2 == 0 ? 1 : 2))
    done
    for player in 1 2; do
        for r in $(seq 0 9); do
            for c in $(seq 0 9); do
                for dir in "0 1" "1 0" "1 1" "1 -1"; do
                    read -r dr dc <<<"$dir"
                    run=0
                    for k in 0 1 2 3 4; do
                        local rr=$((r + k * dr)) cc=$((c + k * dc))
                        ((rr >= 0 && rr < 10 && cc >= 0 && cc < 10)) || break
                        [ "${board[rr * 10 + cc + 1]}" = "$player" ] || break
                        run=$((run + 1))
                    done
                    [ "$run" -lt 5 ] || { echo "player $player has five from row $((r + 1)), column $((c + 1))"; return 1; }
                done
            done
        done
    done
}

# --- The session ---

start_game() {
    local env=()
    [ "$scale" -eq 1 ] || env=(QT_SCALE_FACTOR="$scale")
    env "${env[@]}" "$game" >"$artifacts/game.log" 2>&1 &
    game_pid=$!
    main=$(find_window "$caption_pattern") || die "the main window did not appear within 20 s"
    pass "the main window maps"
    wait_focus "$main" && pass "the main window has the keyboard focus" || die "the main window never got the keyboard focus"
    measure_window "$main"
    menu_height=$((win_height / scale - client_height))
}

window_checks() {
    check "the caption" "$(xdotool getwindowname "$main")" "$caption"
    check "the caption as UTF-8 for the desktop" "$(xprop -id "$main" _NET_WM_NAME | sed 's/^[^=]*= //')" "\"$caption\""
    check "the window's width in device pixels" "$win_width" $((scale * client_width))
    if ((menu_height >= 10 && menu_height <= 40 && win_height == scale * (client_height + menu_height))); then
        pass "the window's height is $scale x (433 + a menu bar of $menu_height)"
    else
        fail "the window's height $win_height is not $scale x (433 + a menu bar)"
    fi
    # Qt centres in logical pixels, so under a scale an odd margin rounds by one logical pixel.
    local dx=$((2 * win_x + win_width - screen_width)) dy=$((2 * win_y + win_height - screen_height))
    if ((dx >= -2 * scale && dx <= 0 && dy >= -2 * scale && dy <= 0)); then
        pass "the window stands in the middle of the screen at $win_x,$win_y"
    else
        fail "the window at $win_x,$win_y (${win_width}x$win_height) is not centred on ${screen_width}x$screen_height"
    fi
    local hints
    hints=$(xprop -id "$main" WM_NORMAL_HINTS)
    if grep -q "program specified minimum size: $win_width by $win_height" <<<"$hints" \
        && grep -q "program specified maximum size: $win_width by $win_height" <<<"$hints"; then
        pass "the size hints forbid resizing (minimum = maximum = ${win_width}x$win_height)"
    else
        fail "the size hints allow resizing: $hints"
    fi
}

# Each cell is a raised panel 41x41 at pitch 40 from (16,16) of the client area, so a cell's
# light top and left edges are the lines its neighbours' dark edges are covered by; only the
# last row and column show the dark edge. Under a scale the light line stays one device pixel
# at the doubled position, the dark one is as wide as the scale, ending at the doubled position.
bevel_checks() { # bevel_checks SHOT CELLS...
    local cell l t points=() expected=()
    for cell in "${@:2}"; do
        place "$cell"
        # The left and top edges, the face just inside each, and the face of what lies before.
        point "$l" $((t + 20))
        point $((l + 20)) "$t"
        point "$l" $((t + 20)) 1 0
        point $((l + 20)) "$t" 0 1
        point "$l" $((t + 20)) -"$scale" 0
        expected+=("cell $cell left edge=$light" "cell $cell top edge=$light" "cell $cell inside left=$button"
                   "cell $cell inside top=$button" "cell $cell before=$button")
        if (((cell - 1) % 10 == 9)); then
            point $((l + 40)) $((t + 20))
            point $((l + 40)) $((t + 20)) 1 0
            expected+=("cell $cell right edge=$dark" "cell $cell after the right edge=$button")
        fi
        if (((cell - 1) / 10 == 9)); then
            point $((l + 20)) $((t + 40))
            point $((l + 20)) $((t + 40)) 0 1
            expected+=("cell $cell bottom edge=$dark" "cell $cell below the bottom edge=$button")
        fi
    done
    # Right under the menu bar the client area begins: the row above cell 1 is not its edge.
    point 36 16 0 -1
    expected+=("the row above the Board=$button")
    local -a colours
    mapfile -t colours < <(pixel_at "$1" "${points[@]}")
    local i wrong=()
    for i in "${!expected[@]}"; do
        [ "${colours[i]:-}" = "${expected[i]#*=}" ] || wrong+=("${expected[i]%%=*} is '${colours[i]:-}', not '${expected[i]#*=}'")
    done
    if [ ${#wrong[@]} -eq 0 ]; then
        pass "the raised edges of cells ${*:2} at their design places"
    else
        fail "cell edges not where the design puts them: $(IFS=';'; echo "${wrong[*]}")"
    fi
}

session_at_scale_one() {
    shot start
    bevel_checks start 1 2 10 11 45 55 56 90 91 99 100

    # OK with no names: the error box, closed by Enter.
    local ok_x=$((448 + 48 + 20)) ok_y=$((54 + 82 + 8))
    click_client "$ok_x" "$ok_y"
    close_with_enter '^Error$' 'Error' 'the box about missing names'

    # The names, typed with real keys, Czech letters included, into the field clicked first.
    click_client 540 97
    xdotool type --delay 40 'Čeněk'
    xdotool key Tab
    xdotool type --delay 40 'Řehoř'
    shot names
    click_client "$ok_x" "$ok_y"
    # The player lines replace the names panel: red text where "O = Čeněk" goes.
    local line_seen=0
    for _ in $(seq 20); do
        shot game-started
        [ "$(colour_count game-started $red "$(screen_x 456)" "$(screen_y 216)" $((scale * 120)) $((scale * 19)))" -gt 0 ] && { line_seen=1; break; }
        sleep 0.2
    done
    check "OK starts the game: the red player line is on screen" "$line_seen" 1
    check "the names panel is gone (its first field was white)" \
        "$(pixel_at names "$(screen_x 570)" "$(screen_y 97)")|$(pixel_at game-started "$(screen_x 570)" "$(screen_y 97)")" \
        "255 255 255|$button"

    # O wins along the top row: O 1..5, X 11..14 between them.
    click_cells 1 11 2 12 3 13 4 14
    expect_marks "the first eight marks in red and blue" "OOOO.XXXX." 1 2 3 4 5 11 12 13 14 15
    [ "$(visible_named '^zenkolky$')" -eq 0 ] && pass "no box before the fifth O" || fail "a box came up before the fifth O"
    click_cells 5
    local box
    box=$(find_window '^zenkolky$') || die "the winner's box did not appear after the fifth O"
    expect_marks "the winning row in red with the X marks in blue" "OOOOOXXXX." 1 2 3 4 5 11 12 13 14 15
    close_with_enter '^zenkolky$' 'zenkolky' "the winner's box"
    # The Board is locked once somebody has won.
    click_cells 6 20
    sleep 0.5
    expect_marks "a click after the win places nothing" "O..XX" 5 6 20 14 11

    # High Scores by its accelerator, closed by Enter.
    xdotool key alt+h
    close_with_enter '^High Scores$' 'High Scores' 'the High Scores window'

    # About ...: the Soubor menu opened, Left wraps round to the last item of the bar.
    open_file_menu
    xdotool key Left Return
    close_with_enter '^About \.\.\.$' 'About ...' 'the About window'

    # A new game from a click on "Soubor" in the menu bar; the fields keep the names.
    local before
    before=$(popups)
    xdotool mousemove --window "$main" 20 $((menu_height / 2)) click 1
    wait_popup "$before" || die "a click on Soubor did not open its menu"
    xdotool key n
    shot new-game
    expect_marks "Nová hra empties the Board" "........" 1 2 3 4 5 11 12 14
    check "the names panel is back with the names kept" \
        "$(pixel_at new-game "$(screen_x 570)" "$(screen_y 97)")" "255 255 255"
    click_client "$ok_x" "$ok_y"

    # The draw: every cell filled, no five for either player.
    local order
    read -r -a order <<<"$(draw_order)"
    local verdict
    if verdict=$(verify_draw_order "${order[@]}"); then
        pass "the fill order makes no five for either player"
    else
        die "the fill order is not a draw: $verdict"
    fi
    local expected=
    local -a owner=()
    for i in "${!order[@]}"; do owner[${order[i]}]=$((i % 2 == 0 ? 0 : 1)); done
    for cell in $(seq 100); do expected+=$([ "${owner[cell]}" -eq 0 ] && echo O || echo X); done
    click_cells "${order[@]:0:99}"
    local last=${order[99]}
    expect_marks "99 clicks fill all but one cell" "${expected:0:last-1}.${expected:last}" $(seq 100)
    [ "$(visible_named '^zenkolky$')" -eq 0 ] && pass "no box while a cell is left" || fail "a box came up before the Board was full"
    click_cells "$last"
    close_with_enter '^zenkolky$' 'zenkolky' "the draw box"
    expect_marks "the full Board in red and blue" "$expected" $(seq 100)

    quit_game
}

session_at_scale_two() {
    shot start
    bevel_checks start 1 10 55 91 100
    quit_game
}

# Not part of the suite: without a window manager nothing enforces the size hints, and the
# window takes any size another client sets (the client area then floats in the middle).
# With E2E_EXTERNAL_RESIZE=1: another client resizes the window; the program must take its size back.
external_resize() {
    xdotool windowsize "$main" 800 600
    sleep 1
    measure_window "$main"
    check "the window keeps its size when another client resizes it" "${win_width}x$win_height" \
        "$((scale * client_width))x$((scale * (client_height + menu_height)))"
    quit_game
}

start_game
window_checks
if [ "${E2E_EXTERNAL_RESIZE:-0}" = 1 ]; then
    external_resize
elif [ "$scale" -eq 1 ]; then
    session_at_scale_one
else
    session_at_scale_two
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "All checks passed"
