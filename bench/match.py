#!/usr/bin/env python3
# match.py: plays two brain-protocol programs against each other on the 10 x 10 Board and checks every move by the game's rules.
# SPDX-License-Identifier: MIT
"""Usage: match.py --first CMD --second CMD [--games 20] [--move-time 1000] [--opening-marks 2] [--seed 1]

Games go in pairs from the same opening: each program starts once. An opening is a few
marks put at random near the centre (the same for both games of a pair), so that two
programs that always answer alike do not play the same game twenty times. A move that
is malformed, off the Board, onto a taken cell, an ERROR or later than the move time
plus five seconds loses the game. Reports wins, draws and losses, marks per win and
the slowest answer of each program, and how many answers came later than the move
time plus 50 ms.
"""
import argparse
import random
import select
import shlex
import subprocess
import sys
import time

SIZE = 10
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
        if run >= 5:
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
        brain.send("START 10")
        reply = brain.answer(GIVE_UP)
        if reply != "OK":
            return 1 - index, 0, f"{brain.name} answered START with {reply!r}"
        brain.send(f"INFO timeout_turn {int(move_time * 1000)}", "INFO timeout_match 0", "INFO rule 0")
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
    centre = [y * SIZE + x for y in range(3, 7) for x in range(3, 7)]
    return rng.sample(centre, marks)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--first", required=True, help="command of the first program")
    parser.add_argument("--second", required=True, help="command of the second program")
    parser.add_argument("--games", type=int, default=20)
    parser.add_argument("--move-time", type=int, default=1000, help="milliseconds a move")
    parser.add_argument("--opening-marks", type=int, default=2, help="random marks put before a game")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--verbose", action="store_true", help="print every game's moves")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    move_time = args.move_time / 1000
    brains = [Brain(args.first, "first"), Brain(args.second, "second")]
    wins = [0, 0]
    draws = 0
    marks = [[], []]
    problems = []
    opening = []
    for game in range(args.games):
        if game % 2 == 0:
            opening = random_opening(rng, args.opening_marks)
        starter = game % 2
        order = [brains[starter], brains[1 - starter]]
        log = []
        winner, count, reason = play_game(order[0], order[1], opening, move_time, log)
        if winner is None:
            draws += 1
            result = "draw"
        else:
            who = starter if winner == 0 else 1 - starter
            wins[who] += 1
            if reason == "five":
                marks[who].append(count)
            else:
                problems.append(f"game {game + 1}: {reason}")
            result = f"{brains[who].name} wins ({reason})"
        opening_text = " ".join(f"{c % SIZE},{c // SIZE}" for c in opening)
        print(f"game {game + 1:2}: {brains[starter].name} starts, opening {opening_text}: {result} in {len(log)} moves"
              + (": " + " ".join(log) if args.verbose else ""), flush=True)
    for brain in brains:
        brain.close()

    def per_win(values):
        return f"{sum(values) / len(values):.1f}" if values else "-"

    print(f"first:  {args.first}")
    print(f"second: {args.second}")
    print(f"move time {args.move_time} ms, {args.games} games, {args.opening_marks} random opening marks, seed {args.seed}")
    print(f"first wins {wins[0]}, draws {draws}, second wins {wins[1]}")
    print(f"marks per win: first {per_win(marks[0])}, second {per_win(marks[1])}")
    for brain in brains:
        print(f"{brain.name}: slowest answer {brain.slowest * 1000:.0f} ms over {brain.answers} answers, "
              f"{brain.late} later than move time + 50 ms")
    for problem in problems:
        print("problem:", problem)


if __name__ == "__main__":
    sys.exit(main())
