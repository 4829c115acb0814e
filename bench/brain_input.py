#!/usr/bin/env python3
# brain_input.py: how soon the console program ends after END, and what memory it holds under a flood of input.
# SPDX-License-Identifier: MIT
"""Usage: brain_input.py PBRAIN [--runs 20] [--flood-mib 16]

END: the time from END written to the process gone, in each of these:
  idle          the answers read, nothing to do
  searching     a search with no time limit under way (told to think for ever)
  answers unread  the manager reads nothing, and the answers have filled its pipe
  a flood before END  15 000 ABOUT read before END, the answers read as they come
Memory: the peak resident set (VmHWM) after START alone, then after --flood-mib MiB of
ABOUT lines while a search runs (answers read), and sent to a program whose answers
no one reads, without START (no transposition table; short lines and the longest
kept whole) and after it.
"""
import argparse
import os
import statistics
import subprocess
import sys
import threading
import time


def start(brain, read_answers=True):
    """The program with its input on a pipe; its answers read by a thread or left unread."""
    if read_answers:
        process = subprocess.Popen([brain], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        reader = threading.Thread(target=lambda: process.stdout.read(), daemon=True)
        reader.start()
        return process, None
    out_read, out_write = os.pipe()
    process = subprocess.Popen([brain], stdin=subprocess.PIPE, stdout=out_write)
    os.close(out_write)
    # Held open and never read: the answers stay in the pipe until it is full.
    return process, out_read


def send(process, text):
    process.stdin.write(text.encode())
    process.stdin.flush()


# How long END is given before the program counts as not ending at all.
GIVE_UP = 30


def wait_end(process, begin):
    try:
        process.wait(timeout=GIVE_UP)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return float("inf")
    return (time.monotonic() - begin) * 1000


def time_end(process):
    begin = time.monotonic()
    send(process, "END\r\n")
    return wait_end(process, begin)


def end_idle(brain):
    process, _ = start(brain)
    send(process, "START 10\r\nABOUT\r\n")
    time.sleep(0.5)
    return time_end(process)


def end_searching(brain):
    process, _ = start(brain)
    send(process, "INFO timeout_turn 2147483647\r\nSTART 10\r\nTURN 4,4\r\n")
    time.sleep(0.8)
    return time_end(process)


def end_answers_unread(brain):
    process, unread = start(brain, read_answers=False)
    send(process, "START 10\r\n" + "ABOUT\r\n" * 2000)
    time.sleep(0.8)
    try:
        return time_end(process)
    finally:
        os.close(unread)


def end_after_flood(brain):
    process, _ = start(brain)
    send(process, "START 10\r\n")
    time.sleep(0.5)
    return time_end_with(process, "ABOUT\r\n" * 15000)


def time_end_with(process, before):
    begin = time.monotonic()
    send(process, before + "END\r\n")
    return wait_end(process, begin)


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def flood_memory(brain, mib, head, read_answers, line):
    """The peak resident set once mib MiB of the line have gone in after head, or once the
    program has stopped reading them (the writer thread then waits, and is given 20 s)."""
    process, unread = start(brain, read_answers=read_answers)
    send(process, head)
    chunk = (line * max(1, 65536 // len(line))).encode()
    total = mib * 1024 * 1024
    written = [0]

    def flood():
        try:
            while written[0] < total:
                process.stdin.write(chunk)
                written[0] += len(chunk)
            process.stdin.flush()
        except (BrokenPipeError, ValueError):
            pass

    writer = threading.Thread(target=flood, daemon=True)
    writer.start()
    writer.join(timeout=20)
    time.sleep(0.5)
    peak = peak_kib(process.pid)
    process.kill()
    process.wait()
    if unread is not None:
        os.close(unread)
    return peak, written[0] / (1024 * 1024)


ABOUT = "ABOUT\r\n"
# The longest line kept whole: ABOUT and blanks, 1 024 bytes.
LONG_ABOUT = "ABOUT" + " " * 1019 + "\r\n"
FLOODS = (
    ("nothing read but START", "START 10\r\n", True, 0, ABOUT),
    ("while it searches", "INFO timeout_turn 2147483647\r\nSTART 10\r\nTURN 4,4\r\n", True, None, ABOUT),
    ("answers unread, no START", "", False, None, ABOUT),
    ("answers unread, no START, lines of 1 024 bytes", "", False, None, LONG_ABOUT),
    ("answers unread, after START", "START 10\r\n", False, None, ABOUT),
)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("brain")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--flood-mib", type=int, default=16)
    arguments = parser.parse_args()

    for name, case in (("idle", end_idle), ("searching", end_searching), ("answers unread", end_answers_unread),
                       ("a flood before END", end_after_flood)):
        times = [case(arguments.brain) for _ in range(arguments.runs)]
        ended = [t for t in times if t != float("inf")]
        summary = f"median {statistics.median(times):.1f} ms, slowest {max(ended):.1f} ms" if ended else "none"
        never = len(times) - len(ended)
        print(f"END, {name}: {summary} over {len(times)} runs" + (f"; {never} still running {GIVE_UP} s after END" if never else ""))
        sys.stdout.flush()
    for name, head, read_answers, mib, line in FLOODS:
        peak, sent = flood_memory(arguments.brain, arguments.flood_mib if mib is None else mib, head, read_answers, line)
        print(f"flood, {name}: {sent:.1f} MiB written, peak resident {peak / 1024:.1f} MiB")
        sys.stdout.flush()

if __name__ == "__main__":
    main()
