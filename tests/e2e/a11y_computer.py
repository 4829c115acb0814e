#!/usr/bin/python3
# a11y_computer.py: a player alone chooses the computer, asks for a hint, takes a move back and plays to the end box through the accessibility bus, as a screen reader user would.
# SPDX-License-Identifier: MIT
# Usage: a11y_computer.py PID   (run by a11y_game.sh, like a11y_play.py, whose helpers it uses)
import re

import pyatspi
from gi.repository import GLib

from a11y_play import BOARD, Failure, actions, check, find, has, press, program, run, wait_for, walk

OPPONENT = "Hra proti počítači"
COMPUTER = "Počítač"
PLAYER = "Bára"
CELL = re.compile(r"^řádek (\d+), sloupec (\d+): (O|X|prázdné)$")
HINT = re.compile(r"^Rada: řádek (\d+), sloupec (\d+)$")
# Each window of five as cell indexes 0..99, row by row.
LINES = [[(r + i * dr) * 10 + c + i * dc for i in range(5)]
         for dr, dc in ((0, 1), (1, 0), (1, 1), (1, -1))
         for r in range(10) for c in range(10)
         if 0 <= r + 4 * dr <= 9 and 0 <= c + 4 * dc <= 9]
assert len(LINES) == 192


def toggle(node):
    """Chooses a radio button as a reader does, by its toggle action."""
    names = actions(node)
    if "Toggle" not in names:
        raise Failure(f"'{node.name}' offers no toggle, only {names}")
    node.queryAction().doAction(names.index("Toggle"))


def marks_of(cells):
    board = []
    for cell in cells:
        match = CELL.match(cell.name)
        if not match:
            raise Failure(f"a cell reads {cell.name!r}")
        board.append("." if match.group(3) == "prázdné" else match.group(3))
    return "".join(board)


def five(board, mark):
    return any(all(board[i] == mark for i in line) for line in LINES)


def casual_move(board, me, other):
    """Five if it can, the block of the other side's five, else the cell that lengthens its longest live line."""
    free = [i for i in range(100) if board[i] == "."]
    for mark in (me, other):
        for i in free:
            for line in LINES:
                if i in line and sum(board[j] == mark for j in line) == 4:
                    return i

    def length(i):
        live = [line for line in LINES if i in line and all(board[j] != other for j in line)]
        return max((sum(board[j] == me for j in line) for line in live), default=0)
    # Ties go to the cell nearest the middle, as a person starts.
    return max(free, key=lambda i: (length(i), -abs(i // 10 - 4.5) - abs(i % 10 - 4.5)))


def hint_and_take_back(window, board, cells, indicator, shown, before, position):
    """Asks for a hint, then takes the player's last mark and the computer's answer back, both from the menu."""
    press(find(window, pyatspi.ROLE_MENU_ITEM, "Rada"))
    said = wait_for("a reader to hear the hint", lambda: next((name for name in shown if HINT.match(name)), None), 30)
    match = HINT.match(said)
    cell = (int(match.group(1)) - 1) * 10 + int(match.group(2)) - 1
    check(f"the hinted cell {said!r} is free", position[cell], ".")
    wait_for(f"the Board's description to read {said!r}", lambda: board.description == said)
    print(f"the hint: the Board's description and the notification read {said!r}")

    press(find(window, pyatspi.ROLE_MENU_ITEM, "Vrátit tah"))
    wait_for("the take-back of the player's mark and the computer's answer", lambda: marks_of(cells) == before)
    wait_for("the turn still the player's", lambda: indicator.name == "Na řadě je: O")
    print("the take-back cleared the player's last mark and the computer's answer")


def main(pid):
    app, window = program(pid)

    # The command is in the Soubor menu, named without its underline.
    item = find(window, pyatspi.ROLE_MENU_ITEM, "Hra proti počítači…")
    if item is None:
        raise Failure("no menu item 'Hra proti počítači…'")
    press(item)
    dialog = wait_for("the opponent window", lambda: find(app, pyatspi.ROLE_FRAME, OPPONENT))

    groups = [node.name for node in walk(dialog) if node.getRole() == pyatspi.ROLE_PANEL and node.name]
    check("the window's groups", groups, ["Soupeř", "Počítač hraje za", "Síla"])
    radios = {node.name: node for node in walk(dialog) if node.getRole() == pyatspi.ROLE_RADIO_BUTTON}
    check("the window's choices", list(radios),
          ["Druhý hráč", "Počítač", "X", "O", "Začátečník", "Pokročilý", "Mistr"])
    buttons = [node.name for node in walk(dialog) if node.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check("the window's buttons", buttons, ["OK", "Storno"])
    check("the choice in force at the start", [name for name, node in radios.items()
                                                if has(node, pyatspi.STATE_CHECKED)], ["Druhý hráč", "X", "Pokročilý"])
    check("the computer's choices closed to a second player",
          [has(radios[name], pyatspi.STATE_SENSITIVE) for name in ("X", "O", "Začátečník", "Pokročilý", "Mistr")],
          [False] * 5)

    toggle(radios[COMPUTER])
    wait_for("the computer's choices to open", lambda: has(radios["Začátečník"], pyatspi.STATE_SENSITIVE))
    toggle(radios["Začátečník"])
    wait_for("Začátečník chosen", lambda: has(radios["Začátečník"], pyatspi.STATE_CHECKED))
    check("the computer plays X", has(radios["X"], pyatspi.STATE_CHECKED), True)
    press(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the opponent window to close", lambda: find(app, pyatspi.ROLE_FRAME, OPPONENT) is None)

    # Names entry: the computer's field is filled in and closed, the player types one name.
    field_o = find(window, pyatspi.ROLE_TEXT, "Jméno hráče O")
    field_x = find(window, pyatspi.ROLE_TEXT, "Jméno hráče X")
    check("the computer's field", field_x.queryText().getText(0, -1), COMPUTER)
    # Qt calls every line edit editable; a read-only one is told apart by this state.
    check("read-only: the computer's field, the player's",
          [has(field_x, pyatspi.STATE_READ_ONLY), has(field_o, pyatspi.STATE_READ_ONLY)], [True, False])
    check("focusable: the computer's field, the player's",
          [has(field_x, pyatspi.STATE_FOCUSABLE), has(field_o, pyatspi.STATE_FOCUSABLE)], [False, True])
    field_o.queryEditableText().setTextContents(PLAYER)
    press(find(window, pyatspi.ROLE_PUSH_BUTTON, "OK"))

    board = find(window, pyatspi.ROLE_PANEL, BOARD)
    if not board:
        raise Failure("no Board named " + BOARD)
    cells = [board[i] for i in range(board.childCount)]
    wait_for("the Board to open", lambda: any(has(c, pyatspi.STATE_SENSITIVE) for c in cells))
    check("O's player line", bool(find(window, pyatspi.ROLE_LABEL, "O = " + PLAYER)), True)
    check("X's player line", bool(find(window, pyatspi.ROLE_LABEL, "X = " + COMPUTER)), True)
    indicator = find(window, pyatspi.ROLE_LABEL, prefix="Na řadě je: ")

    # The move is a notification that shows, as readers speak it.
    shown = []

    def on_showing(event):
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            shown.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")

    alert = None
    position = marks_of(cells)
    computer_moves = 0
    while alert is None:
        if indicator.name != "Na řadě je: O":
            raise Failure(f"on the player's turn the indicator reads {indicator.name!r}")
        cell = casual_move(position, "O", "X")
        press(cells[cell])
        wait_for(f"cell {cell + 1} to take O", lambda: marks_of(cells)[cell] == "O")

        def answered():
            nonlocal alert
            alert = find(app, pyatspi.ROLE_ALERT)
            return alert is not None or marks_of(cells).count("X") > position.count("X")
        wait_for("the computer's move or the end box", answered, 30)
        before = position
        position = marks_of(cells)
        if alert is not None and position.count("X") == before.count("X"):
            break
        computer_moves += 1
        changed = [i for i in range(100) if before[i] != position[i] and position[i] == "X"]
        if len(changed) != 1:
            raise Failure(f"the computer's move {computer_moves} put down {len(changed)} marks")
        said = f"Počítač: řádek {changed[0] // 10 + 1}, sloupec {changed[0] % 10 + 1}"
        wait_for(f"the Board's description to read {said!r}", lambda: board.description == said)
        wait_for(f"a reader to hear {said!r}", lambda: said in shown)
        if computer_moves <= 3:
            print(f"the computer's move {computer_moves}: the Board's description and the notification read {said!r}")
        if alert is None:
            alert = find(app, pyatspi.ROLE_ALERT)
            if alert is None:
                wait_for("the turn back to the player", lambda: indicator.name == "Na řadě je: O")
        if computer_moves == 2 and alert is None:
            hint_and_take_back(window, board, cells, indicator, shown, before, position)
            position = before

    pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
    texts = [node.name for node in walk(alert) if node.getRole() == pyatspi.ROLE_LABEL and node.name]
    position = marks_of(cells)
    expected = ("Výtězem je: " + PLAYER if five(position, "O") else "Výtězem je: " + COMPUTER if five(position, "X")
                else "Remíza")
    print(f"after {computer_moves} moves of the computer the box reads {texts}")
    check("the end box", texts, [expected])
    press(find(alert, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the end box to go", lambda: find(app, pyatspi.ROLE_ALERT) is None)
    wait_for("the Board to lock", lambda: not any(has(c, pyatspi.STATE_SENSITIVE) for c in cells))

    try:
        press(find(window, pyatspi.ROLE_MENU_ITEM, "Zavřít"))
    except GLib.Error:
        pass  # the program may be gone before it answers


if __name__ == "__main__":
    run(main)
    print("A whole game against the computer was played through the accessibility bus.")
