# session.sh: what the end-to-end scripts share: a folder for screens, the game's clean-up, PASS/FAIL lines, waits for windows and their measures.
# SPDX-License-Identifier: MIT
# Sourced, not run: set session_name (the artifacts subfolder) first; the script sets
# game_pid once it has started the game, so the clean-up stops it, and adds to helper_pids
# whatever else it starts.
artifacts=${E2E_ARTIFACTS:-}
scratch=
if [ -z "$artifacts" ]; then
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/zenkolky-e2e.XXXXXX")
    artifacts=$scratch
fi
artifacts="$artifacts/$session_name"
rm -rf "$artifacts"
mkdir -p "$artifacts"

failures=0
game_pid=
# Other programs a script starts for its session (a window manager), stopped after the game.
helper_pids=()
cleanup() {
    local status=$? pid
    for pid in "$game_pid" "${helper_pids[@]}"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            sleep 0.5
            kill -9 "$pid" 2>/dev/null || true
        fi
    done
    if [ "$status" -ne 0 ] || [ "$failures" -ne 0 ]; then
        echo "Screens and the game's output are kept in $artifacts"
    elif [ -n "$scratch" ]; then
        rm -rf "$scratch"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

pass() { echo "PASS [${SECONDS}s]: $*"; }
fail() {
    echo "FAIL [${SECONDS}s]: $*"
    failures=$((failures + 1))
}
# A step the rest of the session depends on: stop here.
die() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    exit 1
}
check() { # check DESCRIPTION ACTUAL EXPECTED
    if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: got '$2', expected '$3'"; fi
}

# --- Waiting for the program, which answers X events at its own pace ---

find_window() { # find_window PATTERN: the first visible window whose name matches, waiting up to 20 s
    local id
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] || return 1
    echo "$id"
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
