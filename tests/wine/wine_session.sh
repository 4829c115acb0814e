# wine_session.sh: what the scripts that play the Windows game under Wine share: the tools they need, the unpacked zip, the end-to-end session and the game as Wine starts it.
# SPDX-License-Identifier: MIT
# Sourced, not run: set session_name, folder (the unpacked zip), pixels and, when a script
# needs more than wine, xdotool and xwininfo, extra_tools first. Sets windows_game.
for tool in wine xdotool xwininfo ${extra_tools:-}; do
    command -v "$tool" >/dev/null || { echo "$(basename "$0"): $tool is not installed (bash scripts/deps.sh test)" >&2; exit 1; }
done
[ -f "$folder/zenkolky.exe" ] || { echo "$(basename "$0"): no zenkolky.exe in $folder" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/session.sh"
windows_game=$artifacts/zenkolky-under-wine
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$folder/zenkolky.exe" >"$windows_game"
chmod +x "$windows_game"
