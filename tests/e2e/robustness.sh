#!/usr/bin/env bash
# robustness.sh: the real zenkolky program on the current X display against quick clicks, a hostile desktop and fractional scales.
# SPDX-License-Identifier: MIT
# Usage: robustness.sh GAME PIXELS CASE
#   GAME    the zenkolky executable
#   PIXELS  the e2e_pixels helper (screen grabs and pixel reads)
#   CASE    quick-clicks  two quick clicks across the border of two cells place two marks
#           ownership     every side window and box is transient for the main window, with
#                         exactly its title-bar buttons in _MOTIF_WM_HINTS
#           destroyed     another program destroys each side window and box: the game goes on;
#                         it destroys the main window under a box: the program ends
#           no-output     started with the screen's output off, the window stands in the
#                         middle of the X screen, and in the middle of the screen once the
#                         output is back
#           big-scale     at QT_SCALE_FACTOR 3 the window, bigger than the screen, keeps its
#                         top-left corner on it
#           framed-big-scale  under a window manager (openbox), at a scale that makes the
#                         window bigger than the screen, its frame's top-left corner, title
#                         bar included, is on the screen; a side window still stands centred
#           minimise      under a window manager (openbox), each side window and box open while
#                         the main window is minimised comes back with it, still modal
#           winner-keys   under a window manager (openbox), Enter, Esc and Space leave the Winner
#                         window open; Alt+F4 closes it
#           scale         at QT_SCALE_FACTOR (1.25, 1.5, 1.75): every cell drawn alike, the
#                         Board's edge on all four sides
#           small-screen  under a window manager (openbox), on a screen too small for the window
#                         at QT_SCALE_FACTOR: the scale is lowered to the largest quarter at
#                         which the window, frame and all, fits, with one line that says so, and
#                         every side window fits too
# Expects DISPLAY to be an empty 1280x1024 screen with no window manager (with_xvfb.sh);
# the minimise case starts its own.
set -euo pipefail

usage="usage: robustness.sh GAME PIXELS CASE"
game=${1:?$usage}
pixels=${2:?$usage}
case_name=${3:?$usage}
for tool in xdotool xprop xwininfo xrandr; do
    command -v "$tool" >/dev/null || { echo "robustness.sh: $tool is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
done

session_name="$case_name"
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Soubor opens its menu; Left wraps round to the last item of the bar, "About ...". Keys
# that come before the menu has taken the keyboard are lost: then Escape and once more.
open_about() { # prints the About window's id
    local before window
    for _ in 1 2 3; do
        before=$(popups)
        xdotool key alt+s
        wait_popup "$before" || true
        sleep 0.2
        xdotool key Left Return
        window=$(find_window '^About \.\.\.$' 5) && { echo "$window"; return 0; }
        xdotool key Escape
        wait_focus "$main" || true
    done
    return 1
}

close_with_enter() { # close_with_enter WINDOW WHAT: the window has the focus; Enter closes it
    wait_focus "$1" || fail "$2 did not get the keyboard focus"
    xdotool key Return
    wait_gone "$1" || die "$2 is still open after Enter"
}

# O wins along the top row, X between the marks in the row below.
play_a_win() { click_cells 1 11 2 12 3 13 4 14 5; }

# What a window manager reads: the owner (as a window id in hex, "none" without one) and the
# Motif hints (flags, functions, decorations).
owner_of() {
    local line
    line=$(xprop -id "$1" WM_TRANSIENT_FOR)
    case "$line" in
    *"window id # "*) echo "${line##*window id # }" ;;
    *) echo none ;;
    esac
}
hints_of() { xprop -id "$1" _MOTIF_WM_HINTS | sed 's/^[^=]*= //'; }
hex() { printf '0x%x' "$1"; }

# Flags say functions and decorations are given; functions: move, minimise (8), close (32);
# decorations: border and title (10), menu (16), minimise (32). Never maximise, never resize.
readonly hints_none='0x3, 0x4, 0xa, 0x0, 0x0'
readonly hints_close='0x3, 0x24, 0x1a, 0x0, 0x0'
readonly hints_minimise_close='0x3, 0x2c, 0x3a, 0x0, 0x0'

check_window() { # check_window WINDOW WHAT OWNER HINTS
    check "$2 is transient for $(if [ "$3" = none ]; then echo nothing; else echo "$3"; fi)" "$(owner_of "$1")" "$3"
    check "$2 offers exactly its title-bar buttons" "$(hints_of "$1")" "$4"
}

# Proof that the main window takes input: High Scores opens from it and closes again.
main_takes_input() { # main_takes_input AFTER
    wait_focus "$main" || fail "the main window did not get the focus back after $1"
    xdotool key alt+h
    local window
    window=$(find_window '^High Scores$') || { fail "the main window takes no input after $1"; return; }
    close_with_enter "$window" "High Scores"
    pass "the main window takes input after $1"
}

# --- The cases ---

quick_clicks() {
    start_game
    enter_names Adam Eva
    expect_marks "the Board is empty once the game starts" "..." 1 2 11
    # The line cell 1 and cell 2 share, halfway down the row: four pixels apart, one on each side of it.
    local l t x y started took
    cell_corner 2
    x=$l y=$((menu_height + t + board_cell / 2))
    started=$(now_ms)
    xdotool mousemove --window "$main" $((x - 2)) "$y" mousedown 1 mouseup 1 mousemove --window "$main" $((x + 2)) "$y" mousedown 1 mouseup 1
    took=$(($(now_ms) - started))
    # Qt joins two presses into a double click within 400 ms; a slower run would prove nothing.
    [ "$took" -lt 200 ] || die "the two clicks took $took ms, too slow to be a double click"
    expect_marks "two quick clicks across the border of two cells place two marks" "OX." 1 2 11
    # The same pair on one cell, two pixels apart near its middle, is a double click there: one mark.
    cell_corner 11
    x=$((l + board_cell / 2 - 2)) y=$((menu_height + t + board_cell / 2))
    started=$(now_ms)
    xdotool mousemove --window "$main" "$x" "$y" mousedown 1 mouseup 1 mousemove --window "$main" $((x + 2)) "$y" mousedown 1 mouseup 1
    took=$(($(now_ms) - started))
    [ "$took" -lt 200 ] || die "the double click took $took ms, too slow to be one"
    # A later click must show before the pair can be judged: it is X's move, and no other mark came.
    click_cells 3
    expect_marks "a double click on one cell places one mark" "OXXO." 1 2 3 11 12
}

ownership() {
    start_game
    local owner
    owner=$(hex "$main")
    check_window "$main" "the main window" none "$hints_minimise_close"

    click_client "$ok_x" "$ok_y"
    local window
    window=$(find_window '^Error$') || die "the box about missing names did not appear"
    check_window "$window" "the box about missing names" "$owner" "$hints_close"
    close_with_enter "$window" "the box about missing names"

    xdotool key alt+h
    window=$(find_window '^High Scores$') || die "High Scores did not appear"
    check_window "$window" "High Scores" "$owner" "$hints_none"
    check "High Scores is modal" "$(xprop -id "$window" _NET_WM_STATE | grep -c _NET_WM_STATE_MODAL)" 1
    close_with_enter "$window" "High Scores"

    wait_focus "$main" || die "the main window did not get the focus back"
    window=$(open_about) || die "About did not appear"
    check_window "$window" "About" "$owner" "$hints_none"
    close_with_enter "$window" "About"

    wait_focus "$main" || die "the main window did not get the focus back"
    enter_names Orv Eva
    play_a_win
    window=$(find_window '^zenkolky$') || die "the winner's box did not appear"
    check "the winner's box has the program's name for its caption" "$(xdotool getwindowname "$window")" zenkolky
    check_window "$window" "the winner's box" "$owner" "$hints_close"
    close_with_enter "$window" "the winner's box"
    local winner
    winner=$(find_window '^Winner$') || die "the Winner window did not appear"
    check_window "$winner" "the Winner window" "$owner" "$hints_close"
    # A box over the Winner window belongs to it.
    wait_focus "$winner" || fail "the Winner window did not get the keyboard focus"
    xdotool mousemove --window "$winner" 100 100 click 1
    window=$(find_window '^zenkolky$') || die "the box of the Winner picture did not appear"
    check_window "$window" "the box of the Winner picture" "$(hex "$winner")" "$hints_close"
    close_with_enter "$window" "the box of the Winner picture"
}

destroy() { # destroy WINDOW WHAT: another program destroys the window, which must go
    xdotool windowclose "$1"
    wait_gone "$1" || die "$2 is still on screen after being destroyed"
}

destroyed() {
    start_game
    local window

    click_client "$ok_x" "$ok_y"
    window=$(find_window '^Error$') || die "the box about missing names did not appear"
    destroy "$window" "the box about missing names"
    main_takes_input "the box about missing names was destroyed"

    xdotool key alt+h
    window=$(find_window '^High Scores$') || die "High Scores did not appear"
    destroy "$window" "High Scores"
    main_takes_input "High Scores was destroyed"

    window=$(open_about) || die "About did not appear"
    destroy "$window" "About"
    main_takes_input "About was destroyed"

    enter_names Orv Eva
    play_a_win
    window=$(find_window '^zenkolky$') || die "the winner's box did not appear"
    destroy "$window" "the winner's box"
    # The game goes on as after the box: the Winner window comes next.
    window=$(find_window '^Winner$') || die "the Winner window did not come after the winner's box"
    pass "the Winner window follows the destroyed winner's box"
    destroy "$window" "the Winner window"
    main_takes_input "the Winner window was destroyed"
    check "the game is still running" "$(kill -0 "$game_pid" 2>/dev/null && echo yes || echo no)" yes
    # Soubor -> Zavřít from the keyboard: the process must end by itself, with status 0.
    local before
    before=$(popups)
    xdotool key alt+s
    wait_popup "$before" || die "Alt+S did not open the Soubor menu"
    xdotool key z
    if wait_exit 10; then
        check "the program ends on Soubor -> Zavřít with exit status 0" "$exit_status" 0
    else
        die "the program is still running 10 s after Soubor -> Zavřít"
    fi

    # A new run: the main window destroyed while a box stands over it.
    start_game
    click_client "$ok_x" "$ok_y"
    window=$(find_window '^Error$') || die "the box about missing names did not appear"
    xdotool windowclose "$main"
    if wait_exit 10; then
        pass "the program ends when its main window is destroyed under a box"
        check "it ends with exit status 0" "$exit_status" 0
    else
        fail "the program is still running 10 s after its main window was destroyed"
    fi
}

no_output() {
    # Xvfb refuses to shrink the screen to nothing, after switching the output off all the same.
    xrandr --output screen --off >/dev/null 2>&1 || true
    xrandr | grep -q '^screen connected [0-9]' && die "the screen's output could not be switched off"
    start_game
    local root_width root_height
    root_width=$(xwininfo -root | sed -n 's/^ *Width: *//p')
    root_height=$(xwininfo -root | sed -n 's/^ *Height: *//p')
    measure_window "$main"
    check "with no output on, the window stands in the middle of the X screen" "$win_x,$win_y" \
        "$(((root_width - win_width) / 2)),$(((root_height - win_height) / 2))"
    xrandr --output screen --auto || die "the screen's output could not be switched on again"
    local width height x y
    read -r width height < <(xdotool getdisplaygeometry)
    measure_window "$main"
    x=$(((width - win_width) / 2))
    y=$(((height - win_height) / 2))
    for _ in $(seq 50); do
        measure_window "$main"
        [ "$win_x,$win_y" = "$x,$y" ] && break
        sleep 0.1
    done
    check "once the output is on, the window stands in the middle of the screen" "$win_x,$win_y" "$x,$y"
    main_takes_input "the output came on"
}

# At a scale that makes the window bigger than the screen, its top-left corner, where the
# title bar starts, stays on the screen, and the window takes input.
big_scale() {
    start_game
    measure_window "$main"
    check "at scale $QT_SCALE_FACTOR the window, bigger than the screen, starts at the screen's corner" \
        "$win_x,$win_y" "0,0"
    local width height
    read -r width height < <(xdotool getdisplaygeometry)
    [ "$win_width" -gt "$width" ] || fail "at scale $QT_SCALE_FACTOR the window is not wider than the screen"
    main_takes_input "starting bigger than the screen"
}

# Where the frame round a window stands, title bar included, as the window manager reports it.
frame_x=0 frame_y=0 frame_width=0 frame_height=0
measure_frame() { # measure_frame WINDOW: measures the window, then sets frame_x, frame_y, frame_width and frame_height
    local extents left right top bottom
    measure_window "$1"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/^.*= //p')
    IFS=', ' read -r left right top bottom <<<"$extents"
    frame_x=$((win_x - left)) frame_y=$((win_y - top))
    frame_width=$((win_width + left + right)) frame_height=$((win_height + top + bottom))
    echo "client $win_x,$win_y ${win_width}x$win_height; frame $frame_x,$frame_y ${frame_width}x$frame_height"
}

# The title bar, the one handle a mouse has on a window, stays on the screen however big
# the scale makes the window.
framed_big_scale() {
    start_window_manager
    start_game
    local width height slack
    read -r width height < <(xdotool getdisplaygeometry)
    # A window's place is in its own pixels: a frame edge falls on the next whole one.
    slack=${QT_SCALE_FACTOR%%.*}
    measure_frame "$main"
    [ "$win_width" -gt "$width" ] || fail "at scale $QT_SCALE_FACTOR the window is not wider than the ${width}x$height screen"
    if [ "$frame_x" -ge 0 ] && [ "$frame_y" -ge 0 ] && [ "$frame_x" -lt "$slack" ] && [ "$frame_y" -lt "$slack" ]; then
        pass "at scale $QT_SCALE_FACTOR the frame, title bar included, starts at the screen's corner"
    else
        fail "at scale $QT_SCALE_FACTOR the frame starts at $frame_x,$frame_y, not at the screen's corner"
    fi
    main_takes_input "starting bigger than the screen"
    xdotool key alt+h
    local window
    window=$(find_window '^High Scores$') || die "High Scores did not appear"
    measure_frame "$window"
    local dx=$((2 * frame_x + frame_width - width)) dy=$((2 * frame_y + frame_height - height))
    if [ "${dx#-}" -le $((2 * slack)) ] && [ "${dy#-}" -le $((2 * slack)) ]; then
        pass "at scale $QT_SCALE_FACTOR the frame of High Scores stands in the middle of the screen"
    else
        fail "at scale $QT_SCALE_FACTOR the frame of High Scores is off the middle by $dx,$dy (twice over)"
    fi
    close_with_enter "$window" "High Scores"
}

# --- A screen smaller than the window ---

wholly_on_screen() { # wholly_on_screen WINDOW WHAT: the window's frame, title bar included, is on the screen
    local width height
    read -r width height < <(xdotool getdisplaygeometry)
    measure_frame "$1"
    if [ "$frame_x" -ge 0 ] && [ "$frame_y" -ge 0 ] && [ $((frame_x + frame_width)) -le "$width" ] \
        && [ $((frame_y + frame_height)) -le "$height" ]; then
        pass "$2 stands wholly on the ${width}x$height screen"
    else
        fail "$2 runs off the ${width}x$height screen: frame $frame_x,$frame_y ${frame_width}x$frame_height"
    fi
}

small_screen() {
    local asked=${QT_SCALE_FACTOR:?small-screen: QT_SCALE_FACTOR names the scale asked for}
    start_window_manager
    start_game
    local width height lines line shown
    read -r width height < <(xdotool getdisplaygeometry)
    wholly_on_screen "$main" "the main window"
    # The one line on standard error names the scale the window is shown at.
    lines=$(grep -c 'does not fit' "$artifacts/game$runs.log" || true)
    check "lines that say the window did not fit" "$lines" 1
    line=$(grep 'does not fit' "$artifacts/game$runs.log" || true)
    echo "the program said: $line"
    shown=$(sed -n 's/.*shown at scale \([0-9.]*\).*/\1/p' <<<"$line")
    [ -n "$shown" ] || die "the line names no scale shown"
    check "the line names QT_SCALE_FACTOR" "$(grep -c "QT_SCALE_FACTOR $asked" <<<"$line")" 1
    check "the scale shown is a quarter below the one asked for" \
        "$(awk -v s="$shown" -v a="$asked" 'BEGIN { print (s < a && s >= 1 && s * 4 == int(s * 4)) }')" 1
    # The window is drawn at that scale: its client area is 614 pixels wide at scale 1.
    check "the window's width at scale $shown" \
        "$(awk -v w="$win_width" -v s="$shown" 'BEGIN { d = w - 614 * s; print (d < 1 && d > -1) }')" 1
    # And a quarter more would not have fitted, frame and all.
    local bigger=$(awk -v s="$shown" 'BEGIN { print s + 0.25 }')
    local fits_bigger
    fits_bigger=$(awk -v s="$shown" -v b="$bigger" -v w="$win_width" -v h="$win_height" -v fw="$frame_width" \
        -v fh="$frame_height" -v W="$width" -v H="$height" \
        'BEGIN { print (w / s * b + (fw - w) <= W && h / s * b + (fh - h) <= H) }')
    [ "$bigger" = "$asked" ] || check "at scale $bigger the window would not have fitted" "$fits_bigger" 0
    main_takes_input "starting on a small screen"

    # The side windows, each from the menu or the game, at the scale shown.
    xdotool key alt+h
    local window
    window=$(find_window '^High Scores$') || die "High Scores did not appear"
    wholly_on_screen "$window" "High Scores"
    close_with_enter "$window" "High Scores"
    wait_focus "$main" || die "the main window did not get the focus back"
    window=$(open_about) || die "About did not appear"
    wholly_on_screen "$window" "About"
    close_with_enter "$window" "About"
    wait_focus "$main" || die "the main window did not get the focus back"
    local before
    before=$(popups)
    xdotool key alt+s
    wait_popup "$before" || true
    sleep 0.2
    xdotool key p
    window=$(find_window '^Hra proti počítači$') || die "the opponent window did not appear"
    wholly_on_screen "$window" "the opponent window"
    xdotool key Escape
    wait_gone "$window" || die "the opponent window is still open after Esc"
    wait_focus "$main" || die "the main window did not get the focus back"

    # Clicks land where the window draws at the scale shown.
    local bar
    measure_window "$main"
    bar=$(($(round "$(awk -v h="$win_height" -v s="$shown" 'BEGIN { print h / s }')") - client_height))
    at_scale() { # at_scale X Y: a real click at a point of the client area, in its pixels at scale 1
        xdotool mousemove --window "$main" "$(round "$(awk -v v="$1" -v s="$shown" 'BEGIN { print v * s }')")" \
            "$(round "$(awk -v v="$2" -v b="$bar" -v s="$shown" 'BEGIN { print (v + b) * s }')")" click 1
    }
    at_scale 540 97
    xdotool type --delay 30 Orv
    xdotool key Tab
    xdotool type --delay 30 Eva
    at_scale "$ok_x" "$ok_y"
    local cell l t
    for cell in 1 11 2 12 3 13 4 14 5; do
        sleep 0.2
        cell_corner "$cell"
        at_scale $((l + board_cell / 2)) $((t + board_cell / 2))
    done
    window=$(find_window '^zenkolky$') || die "the winner's box did not appear"
    wholly_on_screen "$window" "the winner's box"
    close_with_enter "$window" "the winner's box"
    local winner
    winner=$(find_window '^Winner$') || die "the Winner window did not appear"
    wholly_on_screen "$winner" "the Winner window"
    wait_focus "$winner" || die "the Winner window did not get the keyboard focus"
    xdotool key alt+F4
    wait_gone "$winner" || die "the Winner window is still open after Alt+F4"
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# A click that reaches a just-restored window before the window manager has put it back
# in place lands elsewhere: the picture is clicked again while no box has come.
click_picture() { # click_picture WINNER: prints the id of the box its picture opens
    local window
    for _ in 1 2 3; do
        xdotool mousemove --window "$1" 100 100 click 1
        window=$(find_window '^zenkolky$' 5) && { echo "$window"; return 0; }
    done
    return 1
}

wait_shown() { # wait_shown WINDOW: until the window is on screen again
    for _ in $(seq 100); do
        viewable "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Minimises the main window from outside, as its title-bar button does, and restores it:
# the window open over it must go and come back with it, the same X window, still modal.
minimise_and_restore() { # minimise_and_restore WINDOW WHAT
    xdotool windowminimize "$main"
    wait_gone "$main" || die "the main window did not go when minimised over $2"
    wait_gone "$1" || fail "$2 stayed on screen while the main window was minimised"
    xdotool windowactivate "$main" 2>/dev/null || xdotool windowmap "$main"
    wait_shown "$main" || die "the main window did not come back over $2"
    if wait_shown "$1"; then
        pass "$2 comes back when the main window is restored"
    else
        die "$2 did not come back when the main window was restored"
    fi
}

minimise() {
    start_window_manager
    start_game
    local window

    xdotool key alt+h
    window=$(find_window '^High Scores$') || die "High Scores did not appear"
    minimise_and_restore "$window" "High Scores"
    # Still modal: Enter goes to it, and the main window takes input only once it is closed.
    close_with_enter "$window" "High Scores"
    main_takes_input "High Scores came back and was closed"

    window=$(open_about) || die "About did not appear"
    minimise_and_restore "$window" "About"
    close_with_enter "$window" "About"
    main_takes_input "About came back and was closed"

    enter_names Orv Eva
    play_a_win
    window=$(find_window '^zenkolky$') || die "the winner's box did not appear"
    minimise_and_restore "$window" "the winner's box"
    close_with_enter "$window" "the winner's box"
    local winner
    winner=$(find_window '^Winner$') || die "the Winner window did not appear"
    minimise_and_restore "$winner" "the Winner window"
    # Its picture still answers a click, with the box over the window.
    wait_focus "$winner" || fail "the Winner window did not get the keyboard focus back"
    window=$(click_picture "$winner") || die "the picture's box did not appear after the restore"
    close_with_enter "$window" "the picture's box"
    viewable "$winner" && pass "the Winner window stays after its picture's box" \
        || fail "the Winner window went with its picture's box"
    destroy "$winner" "the Winner window"
    main_takes_input "the Winner window was closed"
}

# Nothing in the Winner window takes the focus, so no key ends it; the window manager's
# close (the close box, the system menu, Alt+F4) does.
winner_keys() {
    start_window_manager
    start_game
    enter_names Orv Eva
    play_a_win
    local window winner
    window=$(find_window '^zenkolky$') || die "the winner's box did not appear"
    close_with_enter "$window" "the winner's box"
    winner=$(find_window '^Winner$') || die "the Winner window did not appear"
    wait_focus "$winner" || die "the Winner window did not get the keyboard focus"
    xdotool key Return Escape space KP_Enter
    # X input is handled in order: the box of a click after the keys shows they have been handled.
    window=$(click_picture "$winner") || die "the picture's box did not come after Enter, Esc and Space"
    check "Enter, Esc and Space leave the Winner window open" "$(viewable "$winner" && echo open || echo closed)" open
    close_with_enter "$window" "the picture's box"
    wait_focus "$winner" || die "the Winner window did not get the keyboard focus back after its picture's box"
    xdotool key alt+F4
    wait_gone "$winner" || die "the Winner window is still open after Alt+F4"
    pass "Alt+F4 closes the Winner window"
    main_takes_input "the Winner window was closed with Alt+F4"
}

# --- Fractional scales ---

readonly light='255 255 255' dark='159 159 159' surface='239 239 239'
round() { awk -v v="$1" 'BEGIN { printf "%d", (v < 0 ? v - 0.5 : v + 0.5) }'; }

scaled_board() {
    local scale=${QT_SCALE_FACTOR:?scale: QT_SCALE_FACTOR names the scale}
    start_game
    measure_window "$main"
    # The window is 433 + the menu bar logical pixels high; device pixels are rounded.
    local bar pitch x0 y0
    bar=$(($(round "$(awk -v h="$win_height" -v s="$scale" 'BEGIN { print h / s }')") - client_height))
    pitch=$(round "$(awk -v s="$scale" -v p="$board_pitch" 'BEGIN { print p * s }')")
    [ "$(awk -v s="$scale" -v p="$board_pitch" -v d="$pitch" 'BEGIN { print (p * s == d) }')" = 1 ] \
        || die "at scale $scale the cells are not a whole number of device pixels apart"
    x0=$((win_x + $(round "$(awk -v s="$scale" -v o="$board_origin" 'BEGIN { print o * s }')")))
    y0=$((win_y + $(round "$(awk -v s="$scale" -v b="$bar" -v o="$board_origin" 'BEGIN { print (b + o) * s }')")))
    echo "scale $scale: menu bar $bar, Board from $x0,$y0, cells $pitch device pixels apart"
    shot board

    check "at scale $scale every cell's edge and face are the first cell's, pixel for pixel" \
        "$("$pixels" alike "$artifacts/board.png" "$x0" "$y0" "$pitch" "$board_side" "$board_side")" ""
    # A raised cell looks the same mirrored across its diagonal: light lines above and left,
    # dark below and right, as wide across as down. It reaches one device pixel past the pitch,
    # onto the line it shares with the next cell.
    check "at scale $scale the first cell's horizontal and vertical lines are alike" \
        "$("$pixels" mirrored "$artifacts/board.png" "$x0" "$y0" "$((pitch + board_cell - board_pitch))")" 0

    # The Board's outer edge on all four sides, in the middle of every cell's side, with the
    # window's surface right outside it: light above and left, dark below and right.
    local points=() expected=() i end=$((board_side * pitch)) half=$((pitch / 2))
    for i in $(seq 0 $((board_side - 1))); do
        points+=($((x0 + i * pitch + half)) "$y0" $((x0 + i * pitch + half)) $((y0 - 1)))
        expected+=("top edge of column $((i + 1))=$light" "above column $((i + 1))=$surface")
        points+=($((x0 + i * pitch + half)) $((y0 + end)) $((x0 + i * pitch + half)) $((y0 + end + 1)))
        expected+=("bottom edge of column $((i + 1))=$dark" "below column $((i + 1))=$surface")
        points+=("$x0" $((y0 + i * pitch + half)) $((x0 - 1)) $((y0 + i * pitch + half)))
        expected+=("left edge of row $((i + 1))=$light" "left of row $((i + 1))=$surface")
        points+=($((x0 + end)) $((y0 + i * pitch + half)) $((x0 + end + 1)) $((y0 + i * pitch + half)))
        expected+=("right edge of row $((i + 1))=$dark" "right of row $((i + 1))=$surface")
    done
    local -a colours
    mapfile -t colours < <("$pixels" at "$artifacts/board.png" "${points[@]}")
    local wrong=()
    for i in "${!expected[@]}"; do
        [ "${colours[i]:-}" = "${expected[i]#*=}" ] || wrong+=("${expected[i]%%=*} is '${colours[i]:-}'")
    done
    check "at scale $scale the Board's edge shows on all four sides" "$(IFS=';'; echo "${wrong[*]}")" ""
}

case "$case_name" in
quick-clicks) quick_clicks ;;
destroyed) destroyed ;;
ownership) ownership ;;
scale) scaled_board ;;
no-output) no_output ;;
big-scale) big_scale ;;
framed-big-scale) framed_big_scale ;;
small-screen) small_screen ;;
minimise) minimise ;;
winner-keys) winner_keys ;;
*) echo "robustness.sh: no case '$case_name'" >&2; exit 2 ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "All checks passed"
