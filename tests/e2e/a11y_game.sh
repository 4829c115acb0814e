#!/usr/bin/env bash
# a11y_game.sh: plays the real program through a private accessibility bus (own D-Bus session, Debian's at-spi2-core) and stops every process it started.
# SPDX-License-Identifier: MIT
# Usage: a11y_game.sh GAME CLIENT
#   GAME    the zenkolky executable
#   CLIENT  the Python client that plays through the bus (a11y_play.py, a11y_commands.py)
# Expects DISPLAY to be a private X server (with_xvfb.sh). With E2E_WINDOW_MANAGER=openbox
# the program runs under that window manager, as on a desktop.
set -euo pipefail

game=${1:?usage: a11y_game.sh GAME CLIENT}
client=${2:?usage: a11y_game.sh GAME CLIENT}
# Debian's interpreter, whatever else PATH offers: pyatspi lives there.
readonly python=/usr/bin/python3
readonly launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-daemon dbus-send "$launcher" "$python"; do
    command -v "$tool" >/dev/null || { echo "a11y_game.sh: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
"$python" -c 'import pyatspi' || { echo "a11y_game.sh: python3-pyatspi is missing (scripts/deps.sh installs it)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zenkolky-a11y.XXXXXX")
artifacts=${E2E_ARTIFACTS:-$work}
mkdir -p "$artifacts"
# Every process started here carries this mark in its environment, so that whatever
# they start in turn (the accessibility bus, the registry) is found and stopped too.
readonly mark="ZENKOLKY_A11Y_RUN=$work"

ours() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        grep -qzxF "$mark" "$environ" 2>/dev/null && echo "$pid"
    done
    return 0
}

cleanup() {
    local status=$? left
    left=$(ours)
    [ -n "$left" ] && kill $left 2>/dev/null || true
    for _ in $(seq 50); do
        left=$(ours)
        [ -z "$left" ] && break
        sleep 0.1
    done
    if [ -n "$left" ]; then
        echo "a11y_game.sh: still running after 5 s, killed: $left"
        kill -9 $left 2>/dev/null || true
        status=1
    fi
    if [ "$status" -ne 0 ]; then
        echo "--- the program's output:"
        cat "$work/game.log" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A session bus of our own: nothing from the desktop we run on, nothing left behind.
env "$mark" dbus-daemon --session --nofork --print-address=3 3>"$work/address" 2>"$work/bus.log" &
for _ in $(seq 100); do
    [ -s "$work/address" ] && break
    sleep 0.1
done
[ -s "$work/address" ] || { echo "a11y_game.sh: the session bus did not start"; cat "$work/bus.log"; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS

# The accessibility bus and its registry, as a desktop session starts them.
env "$mark" "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
owned=
for _ in $(seq 100); do
    owned=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | awk '/boolean/ { print $2 }')
    [ "$owned" = true ] && break
    sleep 0.1
done
[ "$owned" = true ] || { echo "a11y_game.sh: the accessibility bus did not start"; cat "$work/launcher.log"; exit 1; }

if [ "${E2E_WINDOW_MANAGER:-}" = openbox ]; then
    command -v openbox >/dev/null || { echo "a11y_game.sh: openbox is missing (scripts/deps.sh installs it)" >&2; exit 1; }
    env "$mark" openbox --sm-disable >"$work/openbox.log" 2>&1 &
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
        || { echo "a11y_game.sh: openbox did not take over the screen"; cat "$work/openbox.log"; exit 1; }
elif [ -n "${E2E_WINDOW_MANAGER:-}" ]; then
    echo "a11y_game.sh: no window manager '$E2E_WINDOW_MANAGER' (openbox only)" >&2
    exit 2
fi

# Qt's bridge talks to the bus only when the desktop asks for it; here it always does.
env "$mark" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$game" >"$work/game.log" 2>&1 &
game_pid=$!

status=0
timeout 90 "$python" "$client" "$game_pid" | tee "$artifacts/a11y_play.log" || status=$?
if [ "$status" -eq 0 ]; then
    # The client closed the program through its menu: it must end by itself, with status 0.
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        echo "FAIL: the program is still running 10 s after Soubor -> Zavřít"
        status=1
    else
        ended=0
        wait "$game_pid" || ended=$?
        if [ "$ended" -eq 0 ]; then
            echo "PASS: the program ended on Soubor -> Zavřít with exit status 0"
        else
            echo "FAIL: the program ended with exit status $ended"
            status=1
        fi
    fi
fi
cp "$work/game.log" "$artifacts/game.log" 2>/dev/null || true
exit "$status"
