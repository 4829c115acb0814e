#!/usr/bin/env bash
# brain_memory.sh: pbrain-zenkolky under an address-space limit, or the one INFO max_memory tells, plays on.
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

# play LIMIT_KIB MAX_MEMORY SIZE WHEN: a short game under the limit, max_memory told before
# START or after it, as managers do (0: not told); sets status and out.
play() {
    local before="" after=""
    if [ "$2" -gt 0 ]; then
        [ "$4" = before ] && before="INFO max_memory $2\r\n" || after="INFO max_memory $2\r\n"
    fi
    local last=$(($3 - 1))
    status=0
    out=$( (ulimit -v "$1"; printf "${before}START $3\r\n${after}BEGIN\r\nTURN 0,0\r\nTURN $last,$last\r\nEND\r\n" |
        timeout 60 "$brain" --nodes 20000) 2>&1 | tr -d '\r' | tr '\n' ' ') || status=$?
}

move='[0-9]+,[0-9]+'
# limit (KiB), max_memory (bytes), board, when told: a manager's ulimit alone, then managers
# that say their limit and hold the program to it, before START or after it (the table
# waits for it), then limits where the table would take the last of the memory the search
# needs beside it (about 14 MiB of address space is the program's own).
while read -r limit memory size when; do
    play "$limit" "$memory" "$size" "$when"
    what="ulimit -v $limit, INFO max_memory $memory $when START $size"
    check "$what: exit status" "$status" 0
    [[ $out =~ ^OK\ $move\ $move\ $move\ $ ]] && pass "$what: OK and three moves" || fail "$what: answered '$out'"
done <<'ROWS'
70000 0 10 -
40960 41943040 10 before
20480 20971520 10 before
40960 41943040 20 after
40960 41943040 22 after
102400 104857600 20 after
341797 350000000 20 after
341797 350000000 15 before
18000 0 10 -
16000 0 10 -
20000 0 22 -
ROWS

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "All memory checks passed"
