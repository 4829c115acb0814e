#!/usr/bin/env bash
# wayland_game.sh: plays the real program on Wayland through the accessibility bus, then reads in its protocol log that the main window kept one fixed size, was never maximised and drew itself.
# SPDX-License-Identifier: MIT
# Usage: wayland_game.sh GAME A11Y_GAME CLIENT   (run under with_weston.sh)
#   GAME       the zenkolky executable
#   A11Y_GAME  tests/e2e/a11y_game.sh, which plays a whole game and closes the program from
#              its menu, and fails unless it ends with status 0
#   CLIENT     the Python client it plays through (a11y_play.py)
# No X input reaches a Wayland window, so the game is played as a screen reader would.
set -euo pipefail

game=${1:?usage: wayland_game.sh GAME A11Y_GAME CLIENT}
a11y_game=${2:?usage: wayland_game.sh GAME A11Y_GAME CLIENT}
client=${3:?usage: wayland_game.sh GAME A11Y_GAME CLIENT}
[ -n "${WAYLAND_DISPLAY:-}" ] || { echo "wayland_game.sh: no WAYLAND_DISPLAY (run it under with_weston.sh)" >&2; exit 2; }

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/zenkolky-wayland.XXXXXX")
trap 'rm -rf "$work"' EXIT
protocol=$work/protocol.log
# The game as the harness starts it, with every Wayland request and event written down.
cat >"$work/game" <<SCRIPT
#!/bin/sh
WAYLAND_DEBUG=client exec "$game" "\$@" 2>"$protocol"
SCRIPT
chmod +x "$work/game"

if bash "$a11y_game" "$work/game" "$client" >"$work/play.log" 2>&1; then
    pass "a whole game played on Wayland, and Soubor -> Zavřít ended the program with status 0"
else
    cat "$work/play.log"
    fail "the game on Wayland"
fi

title='Orv Software CZ  Zenkolky ver\. 1\.4'
main=$(grep -oE "xdg_toplevel@[0-9]+\.set_title\(\"$title\"\)" "$protocol" | head -n 1 | sed -E 's/\..*//')
if [ -n "$main" ]; then
    pass "the main window is a toplevel: $main"
else
    fail "no toplevel with the main window's title"
    main=xdg_toplevel@none
fi
grep -qF "$main.set_app_id(\"cz.orvsoftware.zenkolky\")" "$protocol" && pass "its application id is the menu entry's" \
    || fail "no application id cz.orvsoftware.zenkolky"

# The compositor is told the window can neither grow nor shrink: one size, asked for as
# both the smallest and the largest, the client area with the menu bar above it.
mapfile -t sizes < <(grep -oE "$main\.set_(min|max)_size\([0-9]+, [0-9]+\)" "$protocol" | sed -E 's/.*\(([0-9]+), ([0-9]+)\)/\1x\2/' | sort -u)
if [ ${#sizes[@]} -eq 1 ] && [ "$(grep -cE "$main\.set_min_size" "$protocol")" -ge 1 ] \
    && [ "$(grep -cE "$main\.set_max_size" "$protocol")" -ge 1 ]; then
    pass "smallest and largest size are one: ${sizes[0]}"
else
    fail "the sizes asked for differ or are missing: ${sizes[*]:-none}"
fi
size=${sizes[0]:-0x0}
width=${size%x*}
height=${size#*x}
check "the fixed width" "$width" 614
[ "${height:-0}" -gt 433 ] && [ "${height:-0}" -le 473 ] && pass "the fixed height is 433 and a menu bar: $height" \
    || fail "the fixed height is $height"

# No window of the game ever asks to be maximised or to fill the screen.
if grep -qE 'xdg_toplevel@[0-9]+\.set_(maximized|fullscreen)' "$protocol"; then
    fail "a window asked to be maximised or fullscreen: $(grep -E 'set_(maximized|fullscreen)' "$protocol" | head -n 1)"
else
    pass "no window asks to be maximised or fullscreen"
fi

# Mapped by the compositor and drawn into.
grep -qE "$main\.configure\(" "$protocol" && pass "the compositor configured the main window" \
    || fail "the compositor never configured the main window"
grep -qE 'wl_surface@[0-9]+\.attach\(wl_buffer@' "$protocol" && pass "the program drew into a buffer" \
    || fail "the program never attached a buffer"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "All Wayland checks passed"
