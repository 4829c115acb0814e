#!/usr/bin/env python3
# fit_eval.py: fits the static score's tables to the results of finished games (the Texel method: a logistic regression).
# SPDX-License-Identifier: MIT
"""Usage: fit_eval.py [--features build/bench/eval_features] [--write HEADER] [--check] GAMES...
       fit_eval.py --unfitted [--write HEADER]

Each GAMES file holds games as selfplay prints them ("winner cell cell ...") or as
`match.py --verbose` printed them. eval_features replays them and lists the positions the
search may score statically. Every tenth game is held out of the fit.

The score is a table over the shape sets of an empty cell, one for the side to move's
cells and one for the other side's, plus a table over which threat classes each side has
(see src/engine/evaluate.cpp). First the scale that turns a score into an expected result
is fitted to the score the engine had before the tables (ordering values x 1.5 for the
side to move, threat classes on top); then every table entry at that scale, with a small
pull towards that score, so entries the games seldom reach keep it. Prints the mean
squared error of the expected result on the held-out positions before and after; that
says how well the score predicts results, and a match decides whether it plays better.

--write puts the fitted tables into HEADER as C++ source, with this command in it;
with --unfitted and no GAMES, it puts there the score before the tables, exactly.
--check fits nothing: it says whether the static score the engine prints equals the one
worked out here from the tables in the engine's sources, which shows that this tool and
the engine read the tables alike. Needs python3-numpy and python3-scipy."""

import argparse
import os
import re
import subprocess
import sys

import numpy as np
import scipy.sparse as sparse
from scipy.optimize import minimize

SIZE = 10
HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = os.path.join(HERE, "..", "src", "engine", "include", "engine", "score_tables.h")
GAME = re.compile(r"game +\d+: \w+ opens ([\d, ]+): (.*?) in \d+ moves: (.*)")
SHAPE_SETS = 330
THREAT_SETS = 512
# Threat classes as eval_features numbers them.
DOUBLE_THREE, FOUR_THREE = 3, 4
# The score before the tables: ordering values, the side to move's x 3 / 2, and a weight a
# cell of each of these threat classes had, for the side to move and for the other side.
TEMPO = (3, 2)
BEFORE_THREATS = {DOUBLE_THREE: (500, -25), FOUR_THREE: (1400, -250)}
HELD_OUT_EVERY = 10
PULL = 2e-6
# The header holds halves of a point, so that one and a half times a worth stays whole.
HALVES = 2


def games_of(paths):
    """One line per finished game for eval_features: the winning side, then the cells."""
    for path in paths:
        with open(path, encoding="utf-8") as games:
            for line in games:
                found = GAME.match(line)
                if found:
                    marks = [tuple(map(int, m.split(","))) for m in (found.group(1) + " " + found.group(3)).split()]
                    result = found.group(2)
                    if result == "draw":
                        winner = -1
                    elif result.endswith("(five)"):
                        winner = (len(marks) - 1) % 2
                    else:
                        continue
                    yield " ".join(str(v) for v in [winner] + [y * SIZE + x for x, y in marks])
                elif re.fullmatch(r"-?\d+( \d+)+\s*", line):
                    yield line.strip()


def shape_sets(features):
    """For each shape set: its threat class and its ordering value."""
    listed = subprocess.run([features, "--shape-sets"], capture_output=True, text=True, check=True).stdout
    rows = np.array(sorted([int(v) for v in line.split()] for line in listed.splitlines()))
    assert len(rows) == SHAPE_SETS and (rows[:, 0] == np.arange(SHAPE_SETS)).all()
    return rows[:, 5], rows[:, 6].astype(float)


class Positions:
    """eval_features' lines: games, results, the engine's scores, threat sets, and the shape
    set counts as a sparse matrix (the side to move's sets first, then the other side's)."""

    def __init__(self, lines):
        games, results, scores, threat_sets, rows, columns, counts = [], [], [], [], [], [], []
        for row, line in enumerate(lines):
            fields = line.split()
            games.append(int(fields[0]))
            results.append(float(fields[1]))
            scores.append(int(fields[2]))
            threat_sets.append(int(fields[3]))
            for pair in fields[4:]:
                column, count = pair.split(":")
                rows.append(row)
                columns.append(int(column))
                counts.append(int(count))
        self.games = np.array(games)
        self.results = np.array(results)
        self.scores = np.array(scores, dtype=float)
        self.threat_sets = np.array(threat_sets)
        self.cells = sparse.csr_matrix((counts, (rows, columns)), shape=(len(games), 2 * SHAPE_SETS), dtype=float)

    def part(self, keep):
        other = Positions([])
        other.games, other.results, other.scores = self.games[keep], self.results[keep], self.scores[keep]
        other.threat_sets, other.cells = self.threat_sets[keep], self.cells[keep]
        return other

    def __len__(self):
        return len(self.results)


def score(positions, tables):
    """The static score from tables: the two cell tables, then the threat-set table, to
    whole points down, as the engine takes its sum of halves."""
    return np.floor(positions.cells @ tables[:2 * SHAPE_SETS] + tables[2 * SHAPE_SETS:][positions.threat_sets])


def tables_before(threats, values):
    """The same score as tables: exactly, as the engine takes whole points down from the
    sum, and a side to move's worth is a whole number of halves."""
    to_move = values * TEMPO[0] / TEMPO[1]
    waiting = -values.copy()
    for threat, (own, theirs) in BEFORE_THREATS.items():
        to_move += own * (threats == threat)
        waiting += theirs * (threats == threat)
    return np.concatenate([to_move, waiting, np.zeros(THREAT_SETS)])


def expected(scores, scale):
    return 1 / (1 + np.exp(-np.clip(scale * scores, -50, 50)))


def error(positions, scores, scale):
    return float(np.mean((positions.results - expected(scores, scale)) ** 2))


def best_scale(positions, scores):
    scales = np.exp(np.linspace(np.log(1e-5), np.log(1e-1), 400))
    return scales[np.argmin([error(positions, scores, s) for s in scales])]


def fit(positions, start, scale, pull=PULL, free=None):
    """The tables that predict the results best at this scale, pulled towards start; where
    free is given, only the entries it marks move."""
    count = len(positions)
    threat_columns = sparse.csr_matrix((np.ones(count), (np.arange(count), positions.threat_sets)), shape=(count, THREAT_SETS))
    features = sparse.hstack([positions.cells, threat_columns]).tocsr()
    transposed = features.T.tocsr()

    # Searched in log-odds (score x scale): in score units the gradient is so small that
    # the search would stop long before the best tables.
    def loss(log_odds):
        p = expected(features @ log_odds, 1)
        residual = p - positions.results
        drift = log_odds - scale * start
        value = np.mean(residual ** 2) + pull * np.sum(drift ** 2)
        gradient = transposed @ (2 * residual * p * (1 - p)) / count + 2 * pull * drift
        return value, gradient

    bounds = None if free is None else [(None, None) if f else (scale * s, scale * s) for f, s in zip(free, start)]
    fitted = minimize(loss, scale * start, jac=True, method="L-BFGS-B", bounds=bounds,
                      options={"maxiter": 5000, "ftol": 1e-12, "gtol": 1e-9})
    return fitted.x / scale


def read_header(path=HEADER):
    with open(path, encoding="utf-8") as header:
        text = header.read()
    tables = [np.array([float(v) for v in body.replace("\n", " ").split(",") if v.strip()])
              for body in re.findall(r"\{([-\d,\s]*)\};", text)]
    return np.concatenate(tables) / HALVES


def write_header(path, tables, command, summary):
    whole = np.clip(np.round(tables * HALVES), -32767, 32767).astype(int)

    def rows(values):
        return "\n".join("    " + ", ".join(str(v) for v in values[i:i + 16]) + "," for i in range(0, len(values), 16))

    with open(path, "w", encoding="utf-8") as header:
        header.write(f"""// score_tables.h: the static score's tables, generated by bench/fit_eval.py (fitted to game results, or not): do not edit.
// SPDX-License-Identifier: MIT
//
// Made by: {command}
// {summary}
#pragma once

#include "engine/patterns.h"

#include <array>
#include <cstdint>

namespace engine::score {{

// Which threat classes each side has (see threatSetOf()).
inline constexpr int kThreatSetCount = {THREAT_SETS};
inline constexpr int kHalvesPerPoint = {HALVES};

// In halves of a point (kHalvesPerPoint): what an empty cell is worth by its shape set, to
// the side to move when the cell is its own.
inline constexpr std::array<std::int16_t, kShapeSetCount> kCellToMove{{
{rows(whole[:SHAPE_SETS])}
}};

// The same for the other side's empty cells, from the side to move's point of view.
inline constexpr std::array<std::int16_t, kShapeSetCount> kCellWaiting{{
{rows(whole[SHAPE_SETS:2 * SHAPE_SETS])}
}};

// What the threat classes each side has are worth on top, by threat set.
inline constexpr std::array<std::int16_t, kThreatSetCount> kThreatSet{{
{rows(whole[2 * SHAPE_SETS:])}
}};

}} // namespace engine::score
""")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--features", default=os.path.join(HERE, "..", "build", "bench", "eval_features"))
    parser.add_argument("--write", metavar="HEADER")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--unfitted", action="store_true")
    parser.add_argument("games", nargs="*")
    args = parser.parse_args()
    command = "python3 bench/fit_eval.py " + " ".join(sys.argv[1:])
    if args.unfitted:
        write_header(args.write or HEADER, tables_before(*shape_sets(args.features)), command,
                     "Unfitted: the score before the tables, exactly (see tables_before()).")
        return

    replayed = subprocess.run([args.features], input="\n".join(games_of(args.games)) + "\n",
                              capture_output=True, text=True, check=True).stdout
    positions = Positions(replayed.splitlines())
    if len(positions) == 0:
        sys.exit("fit_eval.py: no position to score in " + " ".join(args.games))
    if args.check:
        differ = np.flatnonzero(score(positions, read_header()) != positions.scores)
        print(f"{len(positions)} positions, {len(differ)} scored otherwise than the tables say")
        sys.exit(1 if len(differ) else 0)

    threats, values = shape_sets(args.features)
    held = positions.games % HELD_OUT_EVERY == HELD_OUT_EVERY - 1
    training, held_out = positions.part(~held), positions.part(held)
    start = tables_before(threats, values)
    before = score(training, start)
    scale = best_scale(training, before)
    print(f"{len(training)} positions to fit from {len(set(training.games))} games, {len(held_out)} held out; "
          f"mean result {training.results.mean():.3f} for the side to move")
    print(f"scale {scale:.6f}; error before: training {error(training, before, scale):.5f}, "
          f"held out {error(held_out, score(held_out, start), scale):.5f}")
    tables = fit(training, start, scale)
    after = np.round(tables)
    print(f"error after: training {error(training, score(training, after), scale):.5f}, "
          f"held out {error(held_out, score(held_out, after), scale):.5f}")
    if args.write:
        summary = (f"{len(training)} positions, {len(held_out)} held out; held-out error "
                   f"{error(held_out, score(held_out, start), scale):.5f} before, "
                   f"{error(held_out, score(held_out, after), scale):.5f} after")
        write_header(args.write, tables, command, summary)


if __name__ == "__main__":
    main()
