#!/bin/sh
# fit_score.sh: makes the games the static score is fitted on, then fits it into src/engine/include/engine/score_tables.h.
# SPDX-License-Identifier: MIT
#
# Usage: bench/fit_score.sh OLDER_BRAIN
# Run from the source tree after `cmake --build build`. The games: Mistr against itself at
# a few thousand nodes from random openings (selfplay), and the build's brain against an
# older engine of main (OLDER_BRAIN, a pbrain-zenkolky built from an older commit).
# They go to build/fit-data, not into the repository (some 30 MB); the same build and the
# same older brain make the same games. The tables this wrote from the engine of 500271f
# and the one of 45a7f9c lost their matches (docs/benchmarks.md); the repository holds
# the unfitted ones (`python3 bench/fit_eval.py --unfitted`).
set -eu
older=$1
data=build/fit-data
mkdir -p "$data"
build/bench/selfplay --games 16000 --nodes 3000 --seed 1 --threads 2 > "$data/selfplay.txt"
python3 bench/match.py --first "build/src/brain/pbrain-zenkolky --nodes 3000" --second "$older --nodes 3000" \
    --move-time 60000 --jobs 1 --openings "" --opening-marks 4 --games 400 --seed 18 --verbose > "$data/older.log"
/usr/bin/python3 bench/fit_eval.py --write src/engine/include/engine/score_tables.h "$data/selfplay.txt" "$data/older.log"
