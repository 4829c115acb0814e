#!/usr/bin/env python3
# match.py: plays two brain-protocol programs against each other on a square board (the game's 10 x 10 by default) and checks every move by the rules.
# SPDX-License-Identifier: MIT
"""Usage: match.py --first CMD --second CMD [--openings bench/openings.txt] [--move-time 1000] [--jobs 1] [--size 10] [--rule 0]

The board is --size cells a side, and --rule 1 wins only with exactly five (0: five or
more); the openings file is the game's 10 x 10, so other sizes take random openings.

Games go in pairs from the same opening: each program puts the opening's first mark once.
The openings come from a file (one a line, "x,y x,y x,y", '#' starts a comment), each
played twice; --games N plays the first N pairs' worth instead, and --opening-marks K
with no file puts K random marks near the centre. A move that is malformed, off the
Board, onto a taken cell, an ERROR or later than the move time plus five seconds loses
the game. Reports wins, draws and losses, the first program's score with a 95 % error
bar (from the pairs, so an opening's bias cancels), the Elo difference it means, marks
per win, the slowest answer of each program, and how many answers came later than the
move time plus 50 ms. With --sprt, stops as soon as a sequential probability ratio
test decides between --elo0 and --elo1 (first program against second).
"""
import argparse
import concurrent.futures
import math
import os
import random
import select
import shlex
import subprocess
import sys
import time

SIZE = 10
EXACT = False
LATE_MARGIN = 0.050
GIVE_UP = 5.0


def five_at(cells, cell):
    mark = cells[cell]
    x, y = cell % SIZE, cell // SIZE
    for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1)):
        run = 1
        for sign in (1, -1):
            k = 1
            while True:
                nx, ny = x + sign * k * dx, y + sign * k * dy
                if not (0 <= nx < SIZE and 0 <= ny < SIZE) or cells[ny * SIZE + nx] != mark:
                    break
                run += 1
                k += 1
        if run == 5 or (run > 5 and not EXACT):
            return True
    return False


class Brain:
    def __init__(self, command, name):
        self.name = name
        self.process = subprocess.Popen(shlex.split(command), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                         stderr=subprocess.DEVNULL, bufsize=0)
        self.buffer = b""
        self.slowest = 0.0
        self.late = 0
        self.answers = 0

    def send(self, *lines):
        self.process.stdin.write(b"".join(line.encode() + b"\r\n" for line in lines))
        self.process.stdin.flush()

    def answer(self, timeout):
        """The next line that is not MESSAGE or DEBUG, or None after timeout seconds."""
        deadline = time.monotonic() + timeout
        while True:
            while b"\n" in self.buffer:
                line, self.buffer = self.buffer.split(b"\n", 1)
                text = line.decode(errors="replace").strip()
                if text.split(" ")[0].upper() in ("MESSAGE", "DEBUG", ""):
                    continue
                return text
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.process.stdout], [], [], left)
            if ready:
                chunk = self.process.stdout.read1(65536) if hasattr(self.process.stdout, "read1") else \
                    self.process.stdout.read(1)
                if not chunk:
                    return None
                self.buffer += chunk

    def timed_answer(self, move_time):
        start = time.monotonic()
        text = self.answer(move_time + GIVE_UP)
        spent = time.monotonic() - start
        self.answers += 1
        self.slowest = max(self.slowest, spent)
        if spent > move_time + LATE_MARGIN:
            self.late += 1
        return text, spent

    def close(self):
        try:
            self.send("END")
            self.process.wait(timeout=2)
        except Exception:
            self.process.kill()


def play_game(first, second, opening, move_time, log):
    """Plays one game; first moves first after the opening. Returns (winner index or None, marks of winner, reason)."""
    cells = [0] * (SIZE * SIZE)
    # Opening marks alternate, the first program's mark first.
    for i, cell in enumerate(opening):
        cells[cell] = 1 if i % 2 == 0 else 2
    players = [first, second]
    turn = len(opening) % 2
    for index, brain in enumerate(players):
        brain.send(f"START {SIZE}")
        reply = brain.answer(GIVE_UP)
        if reply != "OK":
            return 1 - index, 0, f"{brain.name} answered START with {reply!r}"
        brain.send(f"INFO timeout_turn {int(move_time * 1000)}", "INFO timeout_match 0", f"INFO rule {1 if EXACT else 0}")
    told = [False, False]
    last = None
    while True:
        brain = players[turn]
        mark = turn + 1
        if not told[turn]:
            # The first time, the whole Board; afterwards only the other side's last move.
            lines = ["BOARD"] + [f"{c % SIZE},{c // SIZE},{1 if v == mark else 2}" for c, v in enumerate(cells) if v] + ["DONE"]
            told[turn] = True
            brain.send(*lines)
        else:
            brain.send(f"TURN {last % SIZE},{last // SIZE}")
        text, spent = brain.timed_answer(move_time)
        try:
            x, y = (int(v) for v in text.split(","))
            cell = y * SIZE + x
            legal = 0 <= x < SIZE and 0 <= y < SIZE and cells[cell] == 0
        except (AttributeError, ValueError):
            legal = False
        if not legal:
            return 1 - turn, 0, f"{brain.name} answered {text!r} after {spent * 1000:.0f} ms"
        cells[cell] = mark
        log.append(f"{x},{y}")
        last = cell
        if five_at(cells, cell):
            return turn, cells.count(mark), "five"
        if all(cells):
            return None, 0, "full Board"
        turn = 1 - turn


def random_opening(rng, marks):
    centre = [y * SIZE + x for y in range(SIZE // 2 - 2, SIZE // 2 + 2) for x in range(SIZE // 2 - 2, SIZE // 2 + 2)]
    return rng.sample(centre, marks)


def read_openings(path):
    openings = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.split("#", 1)[0].strip()
            if line:
                openings.append([int(y) * SIZE + int(x) for x, y in (move.split(",") for move in line.split())])
    return openings


def elo_of(score):
    score = min(max(score, 1e-6), 1 - 1e-6)
    return -400 * math.log10(1 / score - 1)


def score_with_error(pairs):
    """The mean score a game and its 95 % half-width, from the pairs' scores."""
    n = len(pairs)
    mean = sum(pairs) / (2 * n)
    if n < 2:
        return mean, 0.5
    per_pair = [p / 2 for p in pairs]
    variance = sum((p - mean) ** 2 for p in per_pair) / (n - 1)
    return mean, 1.96 * math.sqrt(variance / n)


def sprt_llr(pairs, elo0, elo1):
    """Log-likelihood ratio of elo1 against elo0 from pair scores (normal approximation)."""
    n = len(pairs)
    if n < 2:
        return 0.0
    per_pair = [p / 2 for p in pairs]
    mean = sum(per_pair) / n
    variance = sum((p - mean) ** 2 for p in per_pair) / n
    if variance <= 0:
        return 0.0
    s0 = 1 / (1 + 10 ** (-elo0 / 400))
    s1 = 1 / (1 + 10 ** (-elo1 / 400))
    return (s1 - s0) * (2 * sum(per_pair) - n * (s0 + s1)) / (2 * variance)


def play_pair(commands, opening, move_time, verbose):
    """Both games of one opening, each program putting its first mark once; fresh programs for the pair."""
    brains = [Brain(commands[0], "first"), Brain(commands[1], "second")]
    results = []
    try:
        for starter in (0, 1):
            order = [brains[starter], brains[1 - starter]]
            log = []
            winner, count, reason = play_game(order[0], order[1], opening, move_time, log)
            who = None if winner is None else (starter if winner == 0 else 1 - starter)
            results.append((starter, who, count, reason, log))
    finally:
        for brain in brains:
            brain.close()
    stats = [(brain.slowest, brain.late, brain.answers) for brain in brains]
    return opening, results, stats


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--first", required=True, help="command of the first program")
    parser.add_argument("--second", required=True, help="command of the second program")
    parser.add_argument("--openings", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "openings.txt"),
                        help="file of openings, each played twice; '' for random ones")
    parser.add_argument("--games", type=int, default=0, help="games to play (default: two per opening)")
    parser.add_argument("--move-time", type=int, default=1000, help="milliseconds a move")
    parser.add_argument("--opening-marks", type=int, default=2, help="random marks put before a game without a file")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=1, help="pairs played at once")
    parser.add_argument("--sprt", action="store_true", help="stop when a sequential test decides")
    parser.add_argument("--elo0", type=float, default=0)
    parser.add_argument("--elo1", type=float, default=30)
    parser.add_argument("--verbose", action="store_true", help="print every game's moves")
    parser.add_argument("--size", type=int, default=10, help="cells a side, 5 to 22")
    parser.add_argument("--rule", type=int, default=0, choices=(0, 1), help="0: five or more wins, 1: exactly five")
    args = parser.parse_args()
    global SIZE, EXACT
    SIZE = args.size
    EXACT = args.rule == 1
    if SIZE != 10 and args.openings == parser.get_default("openings"):
        args.openings = ""

    rng = random.Random(args.seed)
    move_time = args.move_time / 1000
    if args.openings:
        openings = read_openings(args.openings)
        pair_count = (args.games + 1) // 2 if args.games else len(openings)
        openings = [openings[i % len(openings)] for i in range(pair_count)]
    else:
        openings = [random_opening(rng, args.opening_marks) for _ in range((args.games or 20 + 1) // 2)]
    names = ["first", "second"]
    wins = [0, 0]
    draws = 0
    marks = [[], []]
    problems = []
    pairs = []
    slowest = [0.0, 0.0]
    late = [0, 0]
    answers = [0, 0]
    games = 0
    decision = None
    bounds = (math.log(0.05 / 0.95), math.log(0.95 / 0.05))
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(play_pair, [args.first, args.second], opening, move_time, args.verbose)
                   for opening in openings]
        for future in concurrent.futures.as_completed(futures):
            if decision:
                future.cancel()
                continue
            opening, results, stats = future.result()
            pair_score = 0.0
            for starter, who, count, reason, log in results:
                games += 1
                if who is None:
                    draws += 1
                    pair_score += 0.5
                    result = "draw"
                else:
                    wins[who] += 1
                    pair_score += 1.0 if who == 0 else 0.0
                    if reason == "five":
                        marks[who].append(count)
                    else:
                        problems.append(f"game {games}: {reason}")
                    result = f"{names[who]} wins ({reason})"
                opening_text = " ".join(f"{c % SIZE},{c // SIZE}" for c in opening)
                print(f"game {games:3}: {names[starter]} opens {opening_text}: {result} in {len(log)} moves"
                      + (": " + " ".join(log) if args.verbose else ""), flush=True)
            pairs.append(pair_score)
            for i, (slow, late_count, answer_count) in enumerate(stats):
                slowest[i] = max(slowest[i], slow)
                late[i] += late_count
                answers[i] += answer_count
            if args.sprt:
                llr = sprt_llr(pairs, args.elo0, args.elo1)
                if llr <= bounds[0]:
                    decision = f"SPRT: H0 (elo {args.elo0:g}) accepted, LLR {llr:.2f}"
                elif llr >= bounds[1]:
                    decision = f"SPRT: H1 (elo {args.elo1:g}) accepted, LLR {llr:.2f}"
                if decision:
                    for other in futures:
                        other.cancel()

    def per_win(values):
        return f"{sum(values) / len(values):.1f}" if values else "-"

    mean, error = score_with_error(pairs)
    print(f"first:  {args.first}")
    print(f"second: {args.second}")
    print(f"{SIZE} x {SIZE}, rule {args.rule}, move time {args.move_time} ms, {games} games from {len(pairs)} openings played both ways")
    print(f"first wins {wins[0]}, draws {draws}, second wins {wins[1]}")
    print(f"first scores {100 * mean:.1f} % +- {100 * error:.1f} % (95 %), Elo {elo_of(mean):+.0f} "
          f"[{elo_of(mean - error):+.0f}, {elo_of(mean + error):+.0f}]")
    if args.sprt:
        print(decision or f"SPRT: undecided, LLR {sprt_llr(pairs, args.elo0, args.elo1):.2f}")
    print(f"marks per win: first {per_win(marks[0])}, second {per_win(marks[1])}")
    for i in range(2):
        print(f"{names[i]}: slowest answer {slowest[i] * 1000:.0f} ms over {answers[i]} answers, "
              f"{late[i]} later than move time + 50 ms")
    for problem in problems:
        print("problem:", problem)


if __name__ == "__main__":
    sys.exit(main())
