#!/usr/bin/python3
# fit_eval_check.py: bench/fit_eval.py finds the weights that made a generated set of results.
# SPDX-License-Identifier: MIT
"""Positions are drawn with eval_features' columns, each result drawn from known weights
through the logistic curve; the fit started from other weights must come back to them.
A fit only knows the weights up to the scale it picked first, so the weights are compared
times that scale, as the logistic curve sees them."""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import fit_eval  # noqa: E402

# Shape values Two..Five, the side to move's factor, the threat weights (own OpenThree, Four,
# DoubleThree, FourThree, then the other side's) and the scale the results were made with.
TRUE_VALUES = np.array([8.0, 20.0, 6.0, 70.0, 40.0, 480.0, 3000.0])
TRUE_TEMPO = 1.2
TRUE_THREATS = np.array([150.0, 100.0, 300.0, 900.0, -60.0, -40.0, -200.0, -500.0])
TRUE_SCALE = 0.004
# Where the fit starts: the engine's weights of today, all of them off.
START_VALUES = np.array([3.0, 10.0, 9.0, 45.0, 55.0, 480.0, 3000.0])
START_TEMPO = 1.5
START_THREATS = np.array([0.0, 0.0, 500.0, 1400.0, 0.0, 0.0, -25.0, -250.0])

# How many empty cells' lines make each shape Two..Four, and fall in each threat class
# OpenThree..FourThree; eval_features never prints a position with an open four or five.
SHAPE_MEANS = [14.0, 8.0, 5.0, 2.0, 2.0, 0.0, 0.0]
THREAT_MEANS = [1.0, 1.0, 0.3, 0.2, 0.0, 0.0]


def true_score(data):
    # Worked out here from the raw columns, so that a fault in the tool's score shows.
    own, their = data[:, 1:8] @ TRUE_VALUES, data[:, 14:21] @ TRUE_VALUES
    threats = data[:, 8:12] @ TRUE_THREATS[:4] + data[:, 21:25] @ TRUE_THREATS[4:]
    return TRUE_TEMPO * own - their + threats


def positions(count, rng):
    side = lambda: np.hstack([rng.poisson(SHAPE_MEANS, (count, 7)), rng.poisson(THREAT_MEANS, (count, 6))])
    data = np.hstack([np.zeros((count, 1)), side(), side()]).astype(float)
    data[:, 0] = rng.random(count) < 1 / (1 + np.exp(-TRUE_SCALE * true_score(data)))
    return data


def main():
    rng = np.random.default_rng(20261218)
    training, held_out = positions(20000, rng), positions(10000, rng)
    assert training.shape[1] == 27 and 0.3 < training[:, 0].mean() < 0.7, "the generated results are one-sided"

    scale, values, tempo, threats = fit_eval.fit(training, START_VALUES, START_TEMPO, START_THREATS)
    failures = []

    def near(what, got, want, tolerance):
        print(f"{what}: fitted {np.round(got, 5).tolist()}, true {np.round(want, 5).tolist()}")
        if np.any(np.abs(got - want) > tolerance):
            failures.append(what)

    # Tolerances of about a twentieth of a result's log-odds over a typical count.
    near("shapes Two..Four x scale", scale * values[:5], TRUE_SCALE * TRUE_VALUES[:5],
         0.05 / np.array(SHAPE_MEANS[:5]) ** 0.5)
    near("side to move's factor", tempo, TRUE_TEMPO, 0.1)
    near("threats x scale", scale * threats, TRUE_SCALE * TRUE_THREATS, 0.1)

    held = fit_eval.columns(held_out)
    fitted = fit_eval.error(held, fit_eval.score(held, values, tempo, threats), scale)
    start = fit_eval.error(held, fit_eval.score(held, START_VALUES, START_TEMPO, START_THREATS), scale)
    true = fit_eval.error(held, TRUE_SCALE / scale * true_score(held_out), scale)
    print(f"held-out error: start {start:.5f}, fitted {fitted:.5f}, true weights {true:.5f}")
    if not fitted < start - 0.005:
        failures.append("held-out error no lower than the start's")
    if not fitted < true + 0.001:
        failures.append("held-out error well above the true weights'")
    if failures:
        sys.exit("fit_eval_check.py: " + "; ".join(failures))


if __name__ == "__main__":
    main()
