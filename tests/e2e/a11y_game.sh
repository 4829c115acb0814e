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

session_name=$(basename "$client" .py)
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# A session bus of our own: nothing from the desktop we run on, nothing left behind.
dbus-daemon --session --nofork --print-address=3 3>"$artifacts/address" 2>"$artifacts/bus.log" &
for _ in $(seq 100); do
    [ -s "$artifacts/address" ] && break
    sleep 0.1
done
[ -s "$artifacts/address" ] || die "the session bus did not start: $(cat "$artifacts/bus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$artifacts/address")
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS

# The accessibility bus and its registry, as a desktop session starts them.
"$launcher" --launch-immediately >"$artifacts/launcher.log" 2>&1 &
owned=
for _ in $(seq 100); do
    owned=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | awk '/boolean/ { print $2 }')
    [ "$owned" = true ] && break
    sleep 0.1
done
[ "$owned" = true ] || die "the accessibility bus did not start: $(cat "$artifacts/launcher.log")"

case "${E2E_WINDOW_MANAGER:-}" in
openbox) start_window_manager ;;
'') ;;
*) echo "a11y_game.sh: no window manager '$E2E_WINDOW_MANAGER' (openbox only)" >&2; exit 2 ;;
esac

# Qt's bridge talks to the bus only when the desktop asks for it; here it always does.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$game" >"$artifacts/game.log" 2>&1 &
game_pid=$!

status=0
timeout 90 "$python" "$client" "$game_pid" | tee "$artifacts/a11y_play.log" || status=$?
[ "$status" -eq 0 ] || die "the client $(basename "$client") ended with status $status"
# The client closed the program through its menu: it must end by itself, with status 0.
if wait_exit 10; then
    check "the program ended on Soubor -> Zavřít with exit status 0" "$exit_status" 0
else
    die "the program is still running 10 s after Soubor -> Zavřít"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
