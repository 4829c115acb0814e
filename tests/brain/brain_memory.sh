#!/usr/bin/env bash
# brain_memory.sh: pbrain-zenkolky under an address-space limit plays on with a smaller transposition table, or none.
# SPDX-License-Identifier: MIT
# Usage: brain_memory.sh PBRAIN SANITIZED
set -euo pipefail

brain=${1:?usage: brain_memory.sh PBRAIN SANITIZED}
# AddressSanitizer reserves terabytes of address space for its shadow memory, so no
# program of that build starts under ulimit -v at all: nothing to learn there.
if [ "${2:-0}" = 1 ]; then
    echo "SKIP: the sanitizer build cannot run under ulimit -v"
    exit 77
fi

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

# play LIMIT_KIB MAX_MEMORY: a short game under the limit; sets status and out.
play() {
    local info=""
    [ "$2" -gt 0 ] && info="INFO max_memory $2\r\n"
    status=0
    out=$( (ulimit -v "$1"; printf "${info}START 10\r\nBEGIN\r\nTURN 0,0\r\nTURN 9,9\r\nEND\r\n" |
        timeout 60 "$brain" --nodes 20000) 2>&1 | tr -d '\r' | tr '\n' ' ') || status=$?
}

move='[0-9],[0-9]'
# limit (KiB), max_memory (bytes): a manager's ulimit alone, then managers that say their
# limit and hold the program to it, then limits where the table would take the last of the
# memory the search needs beside it (about 14 MiB of address space is the program's own).
while read -r limit memory; do
    play "$limit" "$memory"
    what="ulimit -v $limit, INFO max_memory $memory"
    check "$what: exit status" "$status" 0
    [[ $out =~ ^OK\ $move\ $move\ $move\ $ ]] && pass "$what: OK and three moves" || fail "$what: answered '$out'"
done <<'ROWS'
70000 0
40960 41943040
20480 20971520
18000 0
16000 0
ROWS

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "All memory checks passed"
