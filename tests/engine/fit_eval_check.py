#!/usr/bin/python3
# fit_eval_check.py: bench/fit_eval.py finds the tables that made a generated set of results.
# SPDX-License-Identifier: MIT
"""Positions are drawn as eval_features lists them (shape-set counts for each side and a
threat set), each result drawn from known tables through the logistic curve; the fit,
started from other tables, must come back to the true ones where the data reach them,
and predict held-out results about as well as the true tables do."""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import fit_eval  # noqa: E402

SCALE = 0.004
# Most of a side's empty cells fall in a few common shape sets, the rest in a few rare ones;
# the other sets never come up, as many do not in games.
COMMON_SETS = 24
RARE_SETS = 36
CELLS_PER_SIDE = 60
COMMON_THREAT_SETS = 16


def true_tables(rng):
    tables = np.zeros(2 * fit_eval.SHAPE_SETS + fit_eval.THREAT_SETS)
    tables[:fit_eval.SHAPE_SETS] = rng.normal(0, 40, fit_eval.SHAPE_SETS)
    tables[fit_eval.SHAPE_SETS:2 * fit_eval.SHAPE_SETS] = rng.normal(0, 40, fit_eval.SHAPE_SETS)
    tables[2 * fit_eval.SHAPE_SETS:] = rng.normal(0, 150, fit_eval.THREAT_SETS)
    return tables


def positions(count, tables, rng):
    weights = np.r_[np.full(COMMON_SETS, 30.0), np.ones(RARE_SETS), np.zeros(fit_eval.SHAPE_SETS - COMMON_SETS - RARE_SETS)]
    weights /= weights.sum()
    counts = [rng.multinomial(CELLS_PER_SIDE, weights, size=count) for _ in range(2)]
    threat_sets = rng.integers(COMMON_THREAT_SETS, size=count)
    lines = []
    for row in range(count):
        fields = [str(row), "0", "0", str(threat_sets[row])]
        for offset, side in zip((0, fit_eval.SHAPE_SETS), counts):
            fields += [f"{offset + s}:{side[row, s]}" for s in np.flatnonzero(side[row])]
        lines.append(" ".join(fields))
    drawn = fit_eval.Positions(lines)
    # Worked out here from the drawn counts, so that a fault in the tool's reading or score shows.
    true_score = counts[0] @ tables[:fit_eval.SHAPE_SETS] + counts[1] @ tables[fit_eval.SHAPE_SETS:2 * fit_eval.SHAPE_SETS] \
        + tables[2 * fit_eval.SHAPE_SETS:][threat_sets]
    drawn.results = (rng.random(count) < 1 / (1 + np.exp(-SCALE * true_score))).astype(float)
    return drawn, true_score


def centred_threats(values):
    part = values[2 * fit_eval.SHAPE_SETS:][:COMMON_THREAT_SETS]
    return part - part.mean()


def main():
    rng = np.random.default_rng(20261218)
    tables = true_tables(rng)
    training, _ = positions(30000, tables, rng)
    held_out, held_true = positions(10000, tables, rng)
    assert 0.3 < training.results.mean() < 0.7, "the generated results are one-sided"

    start = np.zeros_like(tables)
    fitted = fit_eval.fit(training, start, SCALE)
    failures = []

    # Every position has as many empty cells for one side as for the other and one threat
    # set, so a constant can move between the tables without changing a score: compare
    # each table's common entries around their own mean.
    def centred(values, first):
        part = values[first:first + COMMON_SETS]
        return part - part.mean()

    gap = np.concatenate([np.abs(centred(fitted, first) - centred(tables, first)) * SCALE
                          for first in (0, fit_eval.SHAPE_SETS)])
    print(f"common shape sets: largest gap {gap.max():.4f} in log-odds a cell")
    if gap.max() > 0.05:
        failures.append("common shape sets far from the true tables")
    threat_gap = np.abs(centred_threats(fitted) - centred_threats(tables)) * SCALE
    print(f"threat sets: largest gap {threat_gap.max():.4f} in log-odds")
    if threat_gap.max() > 0.25:
        failures.append("threat sets far from the true tables")

    errors = {name: fit_eval.error(held_out, scores, SCALE)
              for name, scores in (("start", fit_eval.score(held_out, start)), ("fitted", fit_eval.score(held_out, fitted)),
                                   ("true tables", held_true))}
    print("held-out error: " + ", ".join(f"{name} {value:.5f}" for name, value in errors.items()))
    if not errors["fitted"] < errors["start"] - 0.01:
        failures.append("held-out error no lower than the start's")
    if not errors["fitted"] < errors["true tables"] + 0.002:
        failures.append("held-out error well above the true tables'")
    if failures:
        sys.exit("fit_eval_check.py: " + "; ".join(failures))


if __name__ == "__main__":
    main()
