#!/usr/bin/python3
# a11y_extents.py: where a screen reader is told the main window and the Board's cells are, against where the X server shows them, at the scale the program runs at.
# SPDX-License-Identifier: MIT
# Usage: a11y_extents.py PID   (run by a11y_game.sh, like a11y_play.py, whose helpers it uses)
# A magnifier or a reader that moves the mouse to an object goes to the rectangle it is told,
# counted in the X server's pixels whatever QT_SCALE_FACTOR says.
import os
import re
import subprocess

import pyatspi
from gi.repository import GLib

from a11y_play import BOARD, TITLE, Failure, check, find, program, press, run

# The Board as boardlayout.h lays it out in the client area, in the program's own pixels.
ORIGIN, PITCH, CELL, SIDE = 16, 40, 41, 10
CLIENT_HEIGHT = 433


def x_geometry():
    """The main window's client area as the X server has it: x, y, width, height."""
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(TITLE) + "$"],
                            check=True, capture_output=True, text=True).stdout.split()[0]
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True).stdout
    fields = {}
    for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
        fields[key] = int(re.search(r"^\s*" + key + r":\s*(-?\d+)", info, re.M).group(1))
    return (fields["Absolute upper-left X"], fields["Absolute upper-left Y"], fields["Width"], fields["Height"])


def near(what, told, shown):
    """Each edge within one device pixel: the scale puts edges between pixels."""
    told = tuple(told)
    if any(abs(a - b) > 1 for a, b in zip(told, shown)):
        raise Failure(f"{what}: a reader is told {told}, the screen shows {tuple(round(v, 1) for v in shown)}")
    print(f"PASS: {what} at {told} (on screen {tuple(round(v, 1) for v in shown)})")


def extents(node, coords):
    box = node.queryComponent().getExtents(coords)
    return (box.x, box.y, box.width, box.height)


def main(pid):
    scale = float(os.environ.get("QT_SCALE_FACTOR") or 1)
    app, window = program(pid)
    x, y, width, height = x_geometry()
    # The menu bar is the client's height less the Board's area, in the program's pixels.
    bar = round(height / scale) - CLIENT_HEIGHT
    print(f"scale {scale}: the window's client area at {x},{y}, {width}x{height}; menu bar {bar}")
    near("the main window", extents(window, pyatspi.DESKTOP_COORDS), (x, y, width, height))

    board = find(window, pyatspi.ROLE_PANEL, BOARD)
    if not board:
        raise Failure("no Board named " + BOARD)
    check("cells on the Board", board.childCount, SIDE * SIDE)
    for cell in (1, 10, 55, 91, 100):
        left = ORIGIN + PITCH * ((cell - 1) % SIDE)
        top = bar + ORIGIN + PITCH * ((cell - 1) // SIDE)
        inside = (left * scale, top * scale, CELL * scale, CELL * scale)
        node = board[cell - 1]
        near(f"cell {cell} on the screen", extents(node, pyatspi.DESKTOP_COORDS),
             (x + inside[0], y + inside[1], inside[2], inside[3]))
        # Qt 6.4 moves only the left and top edges into the window's count, so its width and
        # height there are no measure; the corner is.
        near(f"cell {cell}'s corner in its window", extents(node, pyatspi.WINDOW_COORDS)[:2], inside[:2])

    try:
        press(find(window, pyatspi.ROLE_MENU_ITEM, "Zavřít"))
    except GLib.Error:
        pass  # the program may be gone before it answers


if __name__ == "__main__":
    run(main)
    print("A reader is told where the window and its cells are on the screen.")
