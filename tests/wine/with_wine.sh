#!/usr/bin/env bash
# with_wine.sh: runs one command with a private Wine prefix, made ready first without any dialog, and stops Wine after it.
# SPDX-License-Identifier: MIT
# Usage: with_wine.sh PREFIX COMMAND [ARGS...]; the command's exit status is this script's,
# 77 (a skip) when Wine is not installed.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: with_wine.sh PREFIX COMMAND [ARGS...]" >&2; exit 2; }
if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
    echo "SKIP: wine is not installed (bash scripts/deps.sh test installs it)"
    exit 77
fi

# Wine takes only an absolute path.
export WINEPREFIX=$(realpath -m "$1")
shift
export WINEDEBUG=-all
# No Mono or Gecko: Wine would offer to download them in a dialog no one answers.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEARCH

# A prefix is ready once its first start has ended; one cut off half way is made afresh.
ready=$WINEPREFIX/.zenkolky-ready
if [ ! -f "$ready" ]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    start=$SECONDS
    # Without a display Wine still sets the prefix up; the bound covers a stuck first start.
    if ! timeout 300 env -u DISPLAY wineboot --init >"$WINEPREFIX/wineboot.log" 2>&1; then
        echo "with_wine.sh: wineboot did not set up $WINEPREFIX within 300 s:" >&2
        cat "$WINEPREFIX/wineboot.log" >&2
        timeout 20 wineserver --kill || true
        exit 1
    fi
    timeout 60 wineserver --wait || true
    touch "$ready"
    echo "with_wine.sh: a new Wine prefix in $WINEPREFIX ($((SECONDS - start)) s)"
fi

# One server for the whole command. Left to itself the server ends a moment after the
# last program, and a program started in that moment had its connection reset: status 1
# and "wine client error:0: recvmsg: Connection reset by peer", before or after its work.
wineserver --persistent
status=0
"$@" || status=$?
# The server would linger a few seconds, holding the prefix, after the last program.
timeout 20 wineserver --kill || true
exit "$status"
