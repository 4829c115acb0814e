# session.sh: what the end-to-end scripts share: a folder for screens, the clean-up of every process a session starts, PASS/FAIL lines, waits for windows, the game's window and its Board.
# SPDX-License-Identifier: MIT
# Sourced, not run: set game (the zenkolky executable), session_name (the artifacts
# subfolder) and, for the Board, pixels (the e2e_pixels helper) first. Set game_pid once the
# game runs, as start_game does; every process started after sourcing is stopped at the end.
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

artifacts=${E2E_ARTIFACTS:-}
scratch=
if [ -z "$artifacts" ]; then
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/zenkolky-e2e.XXXXXX")
    artifacts=$scratch
fi
artifacts="$artifacts/$session_name"
rm -rf "$artifacts"
mkdir -p "$artifacts"

# Every process started from here on carries this mark in its environment, so whatever they
# start in turn (an accessibility bus, its registry) is found and stopped too.
export ZENKOLKY_E2E_SESSION="$$:$artifacts"
readonly session_mark="ZENKOLKY_E2E_SESSION=$ZENKOLKY_E2E_SESSION"
marked_pids() {
    # One grep for all (a process each would take seconds on a busy machine); it reads its
    # own mark too, and has ended by the time the list is read.
    local files file
    files=$(grep -lzxF "$session_mark" /proc/[0-9]*/environ 2>/dev/null) || true
    for file in $files; do
        file=${file%/environ}
        [ -d "$file" ] && echo "${file#/proc/}"
    done
    return 0
}

game_pid=
cleanup() {
    local status=$? left log
    left=$(marked_pids)
    [ -z "$left" ] || kill $left 2>/dev/null || true
    for _ in $(seq 50); do
        left=$(marked_pids)
        [ -z "$left" ] && break
        sleep 0.1
    done
    if [ -n "$left" ]; then
        fail "still running 5 s after being told to stop, killed: $left"
        kill -9 $left 2>/dev/null || true
    fi
    if [ "$status" -ne 0 ] || [ "$failures" -ne 0 ]; then
        for log in "$artifacts"/game*.log; do
            [ -s "$log" ] && { echo "--- the program's output ($(basename "$log")):"; cat "$log"; }
        done
        echo "Screens and the game's output are kept in $artifacts"
        [ "$status" -ne 0 ] || status=1
    elif [ -n "$scratch" ]; then
        rm -rf "$scratch"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A step the rest of the session depends on: stop here.
die() {
    fail "$*"
    exit 1
}

# --- Waiting for the program, which answers X events at its own pace ---

find_window() { # find_window PATTERN [SECONDS]: the first visible window whose name matches, waiting up to SECONDS (20)
    local id deadline=$((SECONDS + ${2:-20}))
    # A search gives up when a window it looks at goes away meanwhile (another program's,
    # closing): so it is asked again until the time is up.
    while :; do
        id=$(timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

visible_named() { # visible_named PATTERN: how many visible windows match now
    xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}

wait_gone() { # wait_gone WINDOW: until the window is no longer on screen (or no longer exists)
    for _ in $(seq 100); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.1
    done
    return 1
}

popups() { xdotool search --onlyvisible --class zenkolky 2>/dev/null | wc -l; }

wait_popup() { # wait_popup COUNT: until more than COUNT of the program's windows are on screen (a menu opened)
    for _ in $(seq 100); do
        [ "$(popups)" -gt "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Where a window stands on the screen and how big it is, in device pixels.
win_x=0 win_y=0 win_width=0 win_height=0
measure_window() { # measure_window WINDOW: sets win_x, win_y, win_width and win_height
    local info
    info=$(xwininfo -id "$1")
    win_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    win_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    win_width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    win_height=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

wait_focus() { # wait_focus WINDOW: until the window has the keyboard focus
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

wait_exit() { # wait_exit SECONDS: until the game's process has ended; its status goes to exit_status
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && return 1
    exit_status=0
    wait "$game_pid" || exit_status=$?
    game_pid=
}

start_window_manager() { # openbox, as a desktop hands the focus around
    command -v openbox >/dev/null || die "openbox is not installed (scripts/deps.sh installs it)"
    openbox --sm-disable >"$artifacts/openbox.log" 2>&1 &
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    die "openbox did not take over the screen"
}

# --- The game's main window, in logical pixels at scale one ---

readonly caption_pattern='^Orv Software CZ  Zenkolky ver\. 1\.4$'
readonly client_height=433
readonly red='255 0 0' blue='0 0 255'

runs=0
menu_height=0
start_game() { # start_game [VAR=VALUE...]: the game with that environment; sets main and measures it
    runs=$((runs + 1))
    env "$@" "$game" >"$artifacts/game$runs.log" 2>&1 &
    game_pid=$!
    main=$(find_window "$caption_pattern") || die "the main window did not appear within 20 s"
    wait_focus "$main" || die "the main window never got the keyboard focus"
    measure_window "$main"
    # The menu bar's height: the window's height less the client area (at scale one).
    menu_height=$((win_height - client_height))
}

click_client() { # click_client X Y: a real left click at a point of the client area
    xdotool mousemove --window "$main" "$1" $((menu_height + $2)) click 1
}

readonly ok_x=516 ok_y=144 # the OK button of the names panel
enter_names() { # enter_names NAME-O NAME-X: typed into the fields, the first one clicked first; OK starts the game
    click_client 540 97
    xdotool type --delay 30 "$1"
    xdotool key Tab
    xdotool type --delay 30 "$2"
    click_client "$ok_x" "$ok_y"
    # The game has started once the red player line stands where the names panel was.
    for _ in $(seq 50); do
        shot names
        [ "$("$pixels" count "$artifacts/names.png" $red $((win_x + 456)) $((win_y + menu_height + 216)) 120 19)" -gt 0 ] \
            && return 0
        sleep 0.2
    done
    die "OK did not start the game with the names $1 and $2"
}

# The screen in device pixels, whatever scale the game runs at.
shot() { env -u QT_SCALE_FACTOR "$pixels" shot "$artifacts/$1.png" 2>>"$artifacts/pixels.log" || die "the screen could not be grabbed"; }

# --- The Board ---

# Its figures come from the header the window is laid out by.
if [ -n "${pixels:-}" ]; then
    board_figures=$("$pixels" board) || die "$pixels did not tell where the Board stands"
    read -r board_origin board_pitch board_cell board_side <<<"$board_figures"
fi

cell_corner() { # cell_corner CELL: sets l and t to the cell's top-left corner in the client area
    l=$((board_origin + board_pitch * (($1 - 1) % board_side)))
    t=$((board_origin + board_pitch * (($1 - 1) / board_side)))
}

click_cells() { # click_cells CELLS...: one real click at the centre of each cell, in that order
    local args=() cell l t
    for cell in "$@"; do
        cell_corner "$cell"
        args+=(mousemove --window "$main" $((l + board_cell / 2)) $((menu_height + t + board_cell / 2)) click 1)
    done
    xdotool "${args[@]}"
}

board_marks() { # board_marks SHOT CELLS...: O, X or . for each cell, from the pure red and blue pixels inside it
    local cell l t rects=() reds blues i out=
    for cell in "${@:2}"; do
        cell_corner "$cell"
        rects+=($((win_x + l + 3)) $((win_y + menu_height + t + 3)) $((board_cell - 6)) $((board_cell - 6)))
    done
    read -r -a reds <<<"$("$pixels" count "$artifacts/$1.png" $red "${rects[@]}")"
    read -r -a blues <<<"$("$pixels" count "$artifacts/$1.png" $blue "${rects[@]}")"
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
    for _ in $(seq 10); do
        shot marks
        got=$(board_marks marks "${@:3}")
        [ "$got" = "$2" ] && break
        sleep 0.3
    done
    check "$1" "$got" "$2"
}
