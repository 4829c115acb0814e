#!/usr/bin/env python3
# brain_peak.py: pbrain-zenkolky told max_memory after START, as managers do; its peak memory after a few moves, read from /proc.
# SPDX-License-Identifier: MIT
# Usage: brain_peak.py PBRAIN SIZE MAX_MEMORY (0: not told). Linux only.
import subprocess
import sys
brain, size, memory = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
p = subprocess.Popen([brain, "--nodes", "30000"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
def say(line, answers=1):
    p.stdin.write((line + "\r\n").encode()); out=[]
    for _ in range(answers): out.append(p.stdout.readline().decode().strip())
    return out
say(f"START {size}")
if memory: p.stdin.write(f"INFO max_memory {memory}\r\n".encode())
# Our answers, and the opponent's moves along the bottom row on cells still free.
moves = [say("BEGIN")[0]]
row = [f"{x},{size - 1}" for x in range(size)]
for _ in range(6):
    theirs = next(cell for cell in row if cell not in moves)
    moves += [theirs, say(f"TURN {theirs}")[0]]
status = open(f"/proc/{p.pid}/status").read()
peak = [l for l in status.splitlines() if l.startswith(("VmPeak", "VmHWM"))]
say("END", 0); p.wait()
print(size, memory, " ".join(moves), " | ", " ".join(" ".join(l.split()) for l in peak))
