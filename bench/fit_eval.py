#!/usr/bin/env python3
# fit_eval.py: fits the static score's weights to the results of finished games (a logistic regression).
# SPDX-License-Identifier: MIT
"""Usage: fit_eval.py [--features build/bench/eval_features] LOG...

Each LOG is what `match.py --verbose` printed. The games are replayed by eval_features,
and the weights the engine scores with now are read from its sources. First the scale
that turns a score into an expected result is fitted to today's weights; then, at that
scale, the shape weights from Two to Four and the side to move's factor, and last the
threat-class weights as well. The weights of open fours and fives stay: a position with
one to make is never scored statically. Prints each fit's mean squared error, which only
says how well the score predicts results; a match decides whether it plays better.
Needs python3-numpy and python3-scipy."""

import argparse
import os
import re
import subprocess
import sys

import numpy as np
from scipy.optimize import minimize

SIZE = 10
HERE = os.path.dirname(os.path.abspath(__file__))
ENGINE = os.path.join(HERE, "..", "src", "engine")
GAME = re.compile(r"game +\d+: \w+ opens ([\d, ]+): (.*?) in \d+ moves: (.*)")


def games_of(paths):
    """One line per finished game for eval_features: the winning side, then the cells."""
    for path in paths:
        with open(path, encoding="utf-8") as log:
            for line in log:
                found = GAME.match(line)
                if not found:
                    continue
                marks = [tuple(map(int, m.split(","))) for m in (found.group(1) + " " + found.group(3)).split()]
                result = found.group(2)
                if result == "draw":
                    winner = -1
                elif result.endswith("(five)"):
                    winner = (len(marks) - 1) % 2
                else:
                    continue
                yield " ".join(str(v) for v in [winner] + [y * SIZE + x for x, y in marks])


def constant(text, name):
    return int(re.search(rf"{name} = ([\d']+);", text).group(1).replace("'", ""))


def weights_now():
    with open(os.path.join(ENGINE, "include", "engine", "patterns.h"), encoding="utf-8") as header:
        shapes = re.search(r"kShapeValue\{([^}]*)\}", header.read()).group(1)
    with open(os.path.join(ENGINE, "evaluate.cpp"), encoding="utf-8") as source:
        text = source.read()
    values = np.array([float(v) for v in shapes.split(",")][1:])
    tempo = constant(text, "kTempoNumerator") / constant(text, "kTempoDenominator")
    # OpenThree, Four, DoubleThree, FourThree; the other side's with the sign it is taken with.
    threats = np.zeros(8)
    for i, name in ((2, "DoubleThree"), (3, "FourThree")):
        threats[i] = constant(text, f"kOwn{name}")
        threats[4 + i] = -constant(text, f"kTheir{name}")
    return values, tempo, threats


def columns(data):
    """eval_features' lines as arrays: the results for the side to move, its shape counts
    Two..Five, the other side's, and both sides' threat-class counts OpenThree..FourThree."""
    own_shapes, own_threats = data[:, 1:8], data[:, 8:12]
    their_shapes, their_threats = data[:, 14:21], data[:, 21:25]
    return data[:, 0], own_shapes, their_shapes, np.hstack([own_threats, their_threats])


def score(positions, values, tempo, threats):
    _, own_shapes, their_shapes, threat_counts = positions
    return tempo * (own_shapes @ values) - their_shapes @ values + threat_counts @ threats


def error(positions, scores, scale):
    expected = 1 / (1 + np.exp(-np.clip(scale * scores, -50, 50)))
    return float(np.mean((positions[0] - expected) ** 2))


def fit(data, values, tempo, threats, say=print):
    """Fits from the given weights as the usage above says, printing each fit through say.
    Answers the scale and the last fit's shape values Two..Five, side to move's factor and
    threat weights."""
    positions = columns(data)
    results = positions[0]
    now = score(positions, values, tempo, threats)
    scales = np.exp(np.linspace(np.log(1e-5), np.log(1e-1), 400))
    scale = scales[np.argmin([error(positions, now, s) for s in scales])]
    say(f"{len(results)} positions, mean result {results.mean():.3f} for the side to move")
    say(f"weights now: shapes {values.tolist()}, side to move x{tempo:g}, threats {threats.tolist()}")
    say(f"  scale {scale:.6f}, error {error(positions, now, scale):.6f}")

    def shapes_only(x):
        return error(positions, score(positions, np.concatenate([x[:5], values[5:]]), x[5], threats), scale)

    fitted = minimize(shapes_only, np.concatenate([values[:5], [tempo]]), method="Nelder-Mead",
                      options={"maxiter": 4000, "xatol": 0.01, "fatol": 1e-10})
    say(f"shapes Two..Four {np.round(fitted.x[:5], 1).tolist()}, side to move x{fitted.x[5]:.3f}: error {fitted.fun:.6f}")

    def with_threats(x):
        return error(positions, score(positions, np.concatenate([x[:5], values[5:]]), x[5], x[6:]), scale)

    fitted = minimize(with_threats, np.concatenate([fitted.x, threats]), method="Powell", options={"maxiter": 20000})
    say(f"shapes Two..Four {np.round(fitted.x[:5], 1).tolist()}, side to move x{fitted.x[5]:.3f}, "
        f"threats (own OpenThree, Four, DoubleThree, FourThree; the other side's) {np.round(fitted.x[6:], 1).tolist()}: "
        f"error {fitted.fun:.6f}")
    return scale, np.concatenate([fitted.x[:5], values[5:]]), fitted.x[5], fitted.x[6:]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--features", default=os.path.join(HERE, "..", "build", "bench", "eval_features"))
    parser.add_argument("logs", nargs="+")
    args = parser.parse_args()

    replayed = subprocess.run([args.features], input="\n".join(games_of(args.logs)) + "\n",
                              capture_output=True, text=True, check=True).stdout
    data = np.loadtxt(replayed.splitlines(), ndmin=2)
    if len(data) == 0:
        sys.exit("fit_eval.py: no position to fit in " + " ".join(args.logs))
    fit(data, *weights_now())


if __name__ == "__main__":
    main()
