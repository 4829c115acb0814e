#!/usr/bin/env bash
# with_weston.sh: runs one command on a private headless weston, a Wayland compositor with no screen, and always stops the compositor.
# SPDX-License-Identifier: MIT
# Usage: with_weston.sh COMMAND [ARGS...]; the command's exit status is this script's. Qt
# programs it starts use Wayland, and no X display is in reach.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: with_weston.sh COMMAND [ARGS...]" >&2; exit 2; }
command -v weston >/dev/null || { echo "with_weston.sh: weston is not installed (scripts/deps.sh installs it)" >&2; exit 1; }

# The compositor's socket lives in a runtime folder of our own, so parallel runs never meet.
source "$(dirname "${BASH_SOURCE[0]}")/../servers.sh"
server_session weston
runtime=$server_dir

export XDG_RUNTIME_DIR=$runtime
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wayland-zenkolky --idle-time=0 \
    --width=1280 --height=1024 --no-config >"$runtime/weston.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/wayland-zenkolky" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
[ -S "$runtime/wayland-zenkolky" ] || { echo "with_weston.sh: weston did not start"; cat "$runtime/weston.log"; exit 1; }

export WAYLAND_DISPLAY=wayland-zenkolky QT_QPA_PLATFORM=wayland
unset DISPLAY
status=0
"$@" || status=$?
exit "$status"
