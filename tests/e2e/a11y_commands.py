#!/usr/bin/python3
# a11y_commands.py: menu commands and the Winner picture pressed through the accessibility bus answer the reader at once and keep to the game.
# SPDX-License-Identifier: MIT
# Usage: a11y_commands.py PID   (run by a11y_game.sh, like a11y_play.py, whose helpers it uses)
import subprocess
import time

import pyatspi
from gi.repository import GLib

from a11y_play import (BOARD, MOVES, NAME_X, Failure, actions, cell_name, check, find, has, press, program,
                       run, wait_for, walk)

WINNER = "Orv"
PICTURE = "Dítě štěstiny: rozesmáté ušaté miminko s chocholkou"
# Qt answers a press only once it has been carried out: a press that opened a window inside
# the call would keep the reader waiting until the window closed.
ANSWER_MS = 1000


def timed_press(node):
    started = time.monotonic()
    press(node)
    took = (time.monotonic() - started) * 1000
    print(f"  the press on '{node.name}' answered in {took:.1f} ms")
    if took > ANSWER_MS:
        raise Failure(f"the press on '{node.name}' took {took:.0f} ms to answer")


def frame(app, title):
    return find(app, pyatspi.ROLE_FRAME, title)


def alert_texts(alert):
    return [node.name for node in walk(alert) if node.getRole() == pyatspi.ROLE_LABEL and node.name]


def close_with_ok(app, title):
    press(find(frame(app, title), pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for(f"{title} to close", lambda: frame(app, title) is None)


def main(pid):
    app, window = program(pid)
    item = {name: find(window, pyatspi.ROLE_MENU_ITEM, name) for name in ("About ...", "High Scores", "Nová hra",
                                                                          "Zavřít")}

    # About from the menu: the reader has its answer, then the window opens.
    timed_press(item["About ..."])
    wait_for("About to open", lambda: frame(app, "About ..."))
    # High Scores pressed with About up is refused, as a click cannot reach the menu then.
    timed_press(item["High Scores"])
    close_with_ok(app, "About ...")
    check("High Scores pressed under About never opened", frame(app, "High Scores"), None)
    # With nothing over the main window the same press opens it.
    timed_press(item["High Scores"])
    wait_for("High Scores to open", lambda: frame(app, "High Scores"))
    close_with_ok(app, "High Scores")

    # A win by the joke name, with "Nová hra" pressed under the winner's box.
    find(window, pyatspi.ROLE_TEXT, "Jméno hráče O").queryEditableText().setTextContents(WINNER)
    find(window, pyatspi.ROLE_TEXT, "Jméno hráče X").queryEditableText().setTextContents(NAME_X)
    press(find(window, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    board = find(window, pyatspi.ROLE_PANEL, BOARD)
    cells = [board[i] for i in range(board.childCount)]
    wait_for("the Board to open", lambda: all(has(c, pyatspi.STATE_SENSITIVE) for c in cells))
    marks = "OX"
    for turn, cell in enumerate(MOVES):
        expected = cell_name(cell, marks[turn % 2])
        press(cells[cell - 1])
        if turn + 1 < len(MOVES):
            wait_for(f"cell {cell} to read {expected!r}", lambda: cells[cell - 1].name == expected)
    alert = wait_for("the winner's box", lambda: find(app, pyatspi.ROLE_ALERT))
    check("winner's box", alert_texts(alert), ["Výtězem je: " + WINNER])
    timed_press(item["Nová hra"])
    press(find(alert, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    # The game went on as if the press never came: the Winner window follows the box.
    wait_for("the Winner window after the winner's box", lambda: frame(app, "Winner"))
    check("the Board still shows the win", [cells[n - 1].name for n in MOVES],
          [cell_name(n, marks[i % 2]) for i, n in enumerate(MOVES)])

    # The picture, for a player who cannot see it: a named graphic pressed as it is clicked.
    picture = find(frame(app, "Winner"), pyatspi.ROLE_IMAGE)
    if picture is None:
        raise Failure("the Winner window holds no graphic")
    check("the picture's name", picture.name, PICTURE)
    check("the picture's actions", actions(picture), ["Press"])
    timed_press(picture)
    alert = wait_for("the picture's box", lambda: find(app, pyatspi.ROLE_ALERT))
    check("the picture's box", alert_texts(alert), [WINNER + " - dítě štěstiny .."])
    press(find(alert, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the picture's box to go", lambda: find(app, pyatspi.ROLE_ALERT) is None)
    check("the Winner window stays after the picture's box", has(frame(app, "Winner"), pyatspi.STATE_SHOWING), True)

    # The Winner window has only a close box: closed from outside, as a window manager would.
    subprocess.run(["xdotool", "search", "--name", "^Winner$", "windowclose"], check=True)
    wait_for("the Winner window to close", lambda: frame(app, "Winner") is None)
    wait_for("the Board to lock", lambda: not any(has(c, pyatspi.STATE_SENSITIVE) for c in cells))

    try:
        press(item["Zavřít"])
    except GLib.Error:
        pass  # the program may be gone before it answers


if __name__ == "__main__":
    run(main)
    print("Menu commands pressed through the accessibility bus answered at once and kept to the game.")
