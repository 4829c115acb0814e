#!/usr/bin/env bash
# gomokuai.sh: installs the npm package gomokuai into a folder of the benchmark's own and prints the command that plays it.
# SPDX-License-Identifier: MIT
# Usage: bench/gomokuai.sh [FOLDER] (default build/bench/gomokuai). Needs node and npm.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=${1:-$here/../build/bench/gomokuai}
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
command -v npm >/dev/null || { echo "gomokuai.sh: npm is not installed (Debian: apt-get install npm)" >&2; exit 1; }
[ -d "$folder/node_modules/gomokuai" ] || npm install --prefix "$folder" --no-save --no-audit --no-fund gomokuai >&2
echo "node $here/gomokuai_brain.js $folder"
