#!/usr/bin/env bash
# play.sh: installs what is missing, builds the game and starts it.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."

# A player sees one line per step, with Ninja's "[12/40]" as a count on it; a step that
# fails shows everything it printed.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
step() {
    local title=$1
    shift
    printf '%s...' "$title"
    if "$@" 2>&1 | tee "$log" | while IFS= read -r line; do
        if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
            printf '\r%s... %s of %s' "$title" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
        fi
    done; then
        printf '\r%s... done%12s\n' "$title" ''
    else
        printf '\r%s... failed%12s\n' "$title" ''
        cat "$log" >&2
        exit 1
    fi
}

step "Installing what is missing (apt-get)" bash scripts/deps.sh play
# The tests are not configured: what they need is not installed for a player.
step "Configuring the build" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
step "Building the game" cmake --build build --target zenkolky
rm -f "$log"
echo "Starting build/src/zenkolky"
exec build/src/zenkolky
