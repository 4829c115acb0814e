# servers.sh: a private folder for a server a test script starts in the background (Xvfb, weston), and its stop at exit; sourced, not run.
# SPDX-License-Identifier: MIT
# server_session NAME: makes server_dir, a new folder only this user can enter, and sets
# server_pid empty for the script to fill in. On exit the server is asked to end, given
# 5 s and then killed, and the folder goes.
server_session() {
    server_dir=$(mktemp -d "${TMPDIR:-/tmp}/zenkolky-$1.XXXXXX")
    chmod 700 "$server_dir"
    server_pid=
    trap stop_server_session EXIT
    trap 'exit 130' INT TERM
}

stop_server_session() {
    if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
        kill "$server_pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$server_dir"
}
