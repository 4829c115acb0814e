#!/usr/bin/env bash
# with_xvfb.sh: runs one command on a private Xvfb screen (1280x1024, or E2E_SCREEN) with no window manager, and always stops the server.
# SPDX-License-Identifier: MIT
# Usage: with_xvfb.sh COMMAND [ARGS...]; the command's exit status is this script's.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: with_xvfb.sh COMMAND [ARGS...]" >&2; exit 2; }
for tool in Xvfb xmodmap; do
    command -v "$tool" >/dev/null || { echo "with_xvfb.sh: $tool is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/../servers.sh"
server_session xvfb
work=$server_dir

# -displayfd lets the server pick a free display number itself and tell us which,
# so parallel runs and a developer's own X servers never collide.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server_pid=$!
display=
if ! read -r -t 20 display <"$work/display" || [ -z "$display" ]; then
    echo "with_xvfb.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$display"
unset WAYLAND_DISPLAY XAUTHORITY
export QT_QPA_PLATFORM=xcb
# xdotool types the Czech names only in a UTF-8 locale, and a fresh system may have none set.
export LC_ALL=C.UTF-8
# Qt asks for a runtime directory and complains without one.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The Czech letters on spare keys, as a Czech keyboard has them, before any program connects.
# Otherwise xdotool maps a key to each such letter just for the moment of typing it, and a
# program that reads the keyboard map a moment later sees a key without a letter.
czech=(aacute ccaron dcaron eacute ecaron iacute ncaron oacute rcaron scaron tcaron uacute uring yacute zcaron)
mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" && $2 >= 90 { print $2 }')
if [ "${#spare[@]}" -lt "${#czech[@]}" ]; then
    echo "with_xvfb.sh: only ${#spare[@]} spare keys for ${#czech[@]} Czech letters" >&2
    exit 1
fi
expressions=()
for i in "${!czech[@]}"; do
    lower=${czech[i]}
    expressions+=(-e "keycode ${spare[i]} = $lower ${lower^}")
done
xmodmap "${expressions[@]}"

status=0
"$@" || status=$?
exit "$status"
