#!/usr/bin/python3
# a11y_play.py: plays a whole game of the running program through the accessibility bus alone, as a screen reader would.
# SPDX-License-Identifier: MIT
# Usage: a11y_play.py PID   (the program's process, already on the session bus's accessibility bus)
# Needs Debian's python3-pyatspi; the Python on PATH may be another one, so run it with /usr/bin/python3.
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

TITLE = "Orv Software CZ  Zenkolky ver. 1.4"
BOARD = "Hrací plocha"
NAME_O, NAME_X = "Bára", "Vojta"
# O takes row 3 from column 3 to 7; X answers on row 4.
MOVES = [23, 33, 24, 34, 25, 35, 26, 36, 27]
WAIT = 10.0


class Failure(Exception):
    pass


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, timeout=WAIT):
    """Polls probe until it answers something true, letting bus events in meanwhile."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            answer = probe()
        except GLib.Error:
            answer = None
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find(root, role, name=None, prefix=None):
    for node in walk(root):
        if node.getRole() != role:
            continue
        if (name is None or node.name == name) and (prefix is None or node.name.startswith(prefix)):
            return node
    return None


def has(node, state):
    return node.getState().contains(state)


def actions(node):
    action = node.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def press(node):
    names = actions(node)
    if "Press" not in names:
        raise Failure(f"'{node.name}' offers no press, only {names}")
    node.queryAction().doAction(names.index("Press"))


def cell_name(cell, mark):
    return f"řádek {(cell - 1) // 10 + 1}, sloupec {(cell - 1) % 10 + 1}: {mark}"


def check(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: got {actual!r}, expected {expected!r}")
    print(f"PASS: {what}")


def program(pid):
    """The program's application and its main window, once they are on the bus."""
    desktop = pyatspi.Registry.getDesktop(0)

    def our_application():
        for application in desktop:
            if application is not None and application.get_process_id() == pid:
                return application
        return None

    app = wait_for("the program on the accessibility bus", our_application, 30)
    # Nothing read from a cache: every answer comes from the program as it is now.
    app.set_cache_mask(Atspi.Cache.NONE)
    check("application name", app.name, "zenkolky")
    return app, wait_for("the main window", lambda: find(app, pyatspi.ROLE_FRAME, TITLE))


def run(main):
    """Runs a client's main with the program's process id from the command line."""
    try:
        main(int(sys.argv[1]))
    except (Failure, GLib.Error) as problem:
        print(f"FAIL: {problem}")
        sys.exit(1)


def main(pid):
    app, window = program(pid)

    heard = []

    def on_name(event):
        heard.append(event.any_data if isinstance(event.any_data, str) else event.source.name)

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")

    # The names, typed into the fields found by their names.
    field_o = find(window, pyatspi.ROLE_TEXT, "Jméno hráče O")
    field_x = find(window, pyatspi.ROLE_TEXT, "Jméno hráče X")
    if not field_o or not field_x:
        raise Failure("the name fields are not named for their players")
    field_o.queryEditableText().setTextContents(NAME_O)
    field_x.queryEditableText().setTextContents(NAME_X)
    check("O's field", field_o.queryText().getText(0, -1), NAME_O)
    check("X's field", field_x.queryText().getText(0, -1), NAME_X)

    board = find(window, pyatspi.ROLE_PANEL, BOARD)
    if not board:
        raise Failure("no Board named " + BOARD)
    cells = [board[i] for i in range(board.childCount)]
    check("cells on the Board", len(cells), 100)
    check("cells in reading order", [c.name for c in cells], [cell_name(n, "prázdné") for n in range(1, 101)])
    check("cells locked before the names", [has(c, pyatspi.STATE_SENSITIVE) or actions(c) != [] for c in cells],
          [False] * 100)
    check("cells never take the focus", any(has(c, pyatspi.STATE_FOCUSABLE) for c in cells), False)

    press(find(window, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the Board to open", lambda: all(has(c, pyatspi.STATE_SENSITIVE) for c in cells))
    check("O's player line", bool(find(window, pyatspi.ROLE_LABEL, "O = " + NAME_O)), True)
    check("a cell's action", actions(cells[0]), ["Press"])

    indicator = find(window, pyatspi.ROLE_LABEL, prefix="Na řadě je: ")
    check("turn indicator", indicator.name, "Na řadě je: O")

    marks = "OX"
    for turn, cell in enumerate(MOVES):
        mark = marks[turn % 2]
        expected = cell_name(cell, mark)
        heard.clear()
        press(cells[cell - 1])
        wait_for(f"cell {cell} to read {expected!r}", lambda: cells[cell - 1].name == expected)
        wait_for(f"the announcement of {expected!r}", lambda: expected in heard)
        if turn < 3:
            print(f"move {turn + 1}, {mark} on cell {cell}: the reader hears {heard}")
        if turn + 1 < len(MOVES):
            check(f"turn after move {turn + 1}", indicator.name, "Na řadě je: " + marks[(turn + 1) % 2])
            if turn < 3:
                print(f"  then walks the Board: {' | '.join(c.name for c in cells[20:40] if not c.name.endswith('prázdné'))}")

    # The winner's box, read from the bus.
    alert = wait_for("the winner's box", lambda: find(app, pyatspi.ROLE_ALERT))
    texts = [node.name for node in walk(alert) if node.getRole() == pyatspi.ROLE_LABEL and node.name]
    print(f"the box '{alert.name}' reads {texts}")
    check("winner's box", texts, ["Výtězem je: " + NAME_O])
    press(find(alert, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the winner's box to go", lambda: find(app, pyatspi.ROLE_ALERT) is None)
    wait_for("the Board to lock", lambda: not any(has(c, pyatspi.STATE_SENSITIVE) for c in cells))
    check("cells' actions after the win", {tuple(actions(c)) for c in cells}, {()})
    check("O's count", bool(find(window, pyatspi.ROLE_LABEL, "Počet znaků O: 5")), True)
    check("X's count", bool(find(window, pyatspi.ROLE_LABEL, "Počet znaků X: 4")), True)

    # A new game from the menu clears the Board, and says so.
    heard.clear()
    press(find(window, pyatspi.ROLE_MENU_ITEM, "Nová hra"))
    wait_for("the Board to clear", lambda: all(c.name.endswith(": prázdné") for c in cells))
    wait_for("the clearing announced", lambda: all(cell_name(n, "prázdné") in heard for n in MOVES))
    check("the names panel back", has(find(window, pyatspi.ROLE_PANEL, "Zadejte svá jména:"), pyatspi.STATE_SHOWING),
          True)
    pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")

    # And the program closed from its menu; the harness sees it end by itself.
    quit_item = find(window, pyatspi.ROLE_MENU_ITEM, "Zavřít")
    try:
        press(quit_item)
    except GLib.Error:
        pass  # the program may be gone before it answers


if __name__ == "__main__":
    run(main)
    print("The whole game was played through the accessibility bus.")
