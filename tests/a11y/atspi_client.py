#!/usr/bin/python3
"""Plays the real game through AT-SPI alone, as a screen reader drives it.

Runs inside a private D-Bus session (dbus-run-session) on a test display: it
starts the AT-SPI bus and registry, then the game with its accessibility
bridge on, and listens to every event the game sends on the bus. It knows
the board only by the cells' names. It fails when an announcement is missing,
when an action or command does not return within a second, or when the game
dies, and prints how many events each kind of press sent.

usage: atspi_client.py SCENARIO GAME CONFIG_INI
  play       a flood, a loss and a win with its record dialog on Principiante,
             then the best times through the menu's action
  countdown  a countdown that runs out
  dialogs    every dialog opened and closed with the keys (xdotool): the
             arrows and Space play the board right after
  late_keys  dialogs closed with a key while the registry answers every
             key late: the board has the keys again, and the game ends cleanly
"""

import collections
import os
import random
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # the module it shares leaves nothing in the tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_on_bus import Failure, GameOnBus, check, failures  # noqa: E402

QUIET = 0.4  # seconds without events that end what a press sent
MAIN_TITLE = "¡Trozanti! ¡Trozanti!"

class Session(GameOnBus):
    """The game on the bus, the events it sends, and its board."""

    def __init__(self, game):
        super().__init__(game, MAIN_TITLE)
        self.table = self.wait_for(
            lambda: self.board_ready(), 20, "the board, a table of cells named by their row and column"
        )

    def listen(self, pyatspi):
        self.events = []
        pyatspi.Registry.registerEventListener(self._record, "object:", "window:", "focus:")

    # Events
    def _record(self, event):
        text = ""
        role = ""
        try:
            role = event.source.getRoleName()
            if event.type.startswith("object:property-change:accessible-description"):
                text = event.source.description
            elif event.type.startswith(("object:property-change:accessible-name", "object:state-changed:showing")):
                text = event.source.name
            elif isinstance(event.any_data, str):
                text = event.any_data
        except Exception:  # the source is gone already: the event still counts
            pass
        self.events.append((time.monotonic(), event.type, role, text or "", event.detail1))

    def settle(self, since, longest=5.0):
        """Waits until the game has sent nothing for QUIET seconds."""
        end = time.monotonic() + longest
        while time.monotonic() < end:
            self.pump(0.05)
            last = self.events[-1][0] if self.events and self.events[-1][0] >= since else since
            if time.monotonic() - last >= QUIET:
                break
        self.alive()

    def since(self, moment):
        return [e for e in self.events if e[0] >= moment]

    def board_ready(self):
        table = self.find(self.frame, name="^Tablero$")
        if table is None:
            return None
        cell = table.queryTable().getAccessibleAt(0, 0)
        return table if cell is not None and cell.name.startswith("Fila 1, columna 1: ") else None

    def dialog(self, name):
        # A message box is an alert, every other dialog a dialog.
        return self.window((self.pyatspi.ROLE_DIALOG, self.pyatspi.ROLE_ALERT), name)


# The board, read from the cells' names alone
NAME = re.compile(r"^Fila (\d+), columna (\d+): (.*)$")


def read_board(session):
    table = session.table.queryTable()
    rows, cols = table.nRows, table.nColumns
    board = {}
    for r in range(rows):
        for c in range(cols):
            cell = table.getAccessibleAt(r, c)
            match = NAME.match(cell.name if cell is not None else "")
            if not match or (int(match.group(1)), int(match.group(2))) != (r + 1, c + 1):
                raise Failure("cell %d,%d is named %r" % (r, c, cell.name if cell else None))
            board[(r, c)] = match.group(3)
    return rows, cols, board


def covered(state):
    return state in ("cubierta", "bandera", "interrogante")


def neighbours(rows, cols, r, c):
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            if (dr or dc) and 0 <= r + dr < rows and 0 <= c + dc < cols:
                yield (r + dr, c + dc)


def deduce(rows, cols, board, mines):
    """Squares that must be safe, adding to mines those that must hide one."""
    changed = True
    while changed:
        changed = False
        constraints = []
        for (r, c), state in board.items():
            if not state.isdigit():
                continue
            unknown = {n for n in neighbours(rows, cols, r, c) if covered(board[n]) and n not in mines}
            left = int(state) - sum(1 for n in neighbours(rows, cols, r, c) if n in mines)
            if unknown:
                constraints.append((frozenset(unknown), left))
        for squares, left in constraints:
            if left == len(squares):
                mines |= squares
                changed = True
        if changed:
            continue
        safe = set()
        for squares, left in constraints:
            if left == 0:
                safe |= squares
        # One constraint inside another: the difference holds the rest.
        for a, left_a in constraints:
            for b, left_b in constraints:
                if a < b:
                    rest = b - a
                    if left_b - left_a == 0:
                        safe |= rest
                    elif left_b - left_a == len(rest):
                        mines |= rest
                        changed = True
        if safe and not changed:
            return safe
    return set()


def cell_at(session, square):
    return session.table.queryTable().getAccessibleAt(*square)


def label(square):
    return "Fila %d, columna %d" % (square[0] + 1, square[1] + 1)


def texts(events):
    return [e[4 - 1] for e in events]


# How the game says what a press did while the focus stays on the board:
# built on Qt 6.8 or later, with the standard announcement and the board's
# new description (how the game ended), which Orca 48 reads; before, with a
# notification that appears. Set once the game is on the bus.
SAYS_BY_ANNOUNCEMENT = None


def said(event):
    """The words a screen reader speaks for an event, or None."""
    if SAYS_BY_ANNOUNCEMENT:
        if event[1].startswith("object:property-change:accessible-description") and event[2] == "filler":
            return event[3]
        return event[3] if event[1].startswith("object:announcement") else None
    if event[1].startswith("object:state-changed:showing") and event[4] and event[2] == "notification":
        return event[3]
    return None


def announced(events, pattern):
    """The game said those words: what a screen reader speaks while the focus
    stays on the board (a changed name or description of anything but the
    focused object it does not)."""
    return any(said(e) is not None and re.search(pattern, said(e)) for e in events)


Counts = collections.defaultdict(list)


def tally(kind, events):
    Counts[kind].append(len(events))
    kinds = collections.Counter(e[1] for e in events)
    print(
        "  %s: %d events (%s)" % (kind, len(events), ", ".join("%s %d" % kv for kv in sorted(kinds.items()))),
        flush=True,
    )
    shown = [said(e) for e in events if said(e) is not None]
    if shown:
        print("    said: %s" % shown, flush=True)


def press(session, square, action="Press"):
    """Presses a square; returns the events it sent and the board after."""
    before = session.events[-1][0] if session.events else 0
    start = session.act(cell_at(session, square), action, label(square))
    session.settle(start)
    return [e for e in session.since(start) if e[0] > before], read_board(session)


def board_description(session):
    return session.table.description or ""


def play(session, ini):
    """Games of Principiante until a flood, a loss and a record win are seen."""
    pyatspi = session.pyatspi
    seen = set()
    new_game = session.menu_item("^Nueva partida$")
    for game_number in range(1, 61):
        rows, cols, board = read_board(session)
        if not all(s == "cubierta" for s in board.values()):
            raise Failure("a new board is not all covered: %s" % sorted(set(board.values())))
        mines = set()
        first = True
        while True:
            safe = deduce(rows, cols, board, mines)
            if first:
                # A corner opens a region more often than any other square.
                square, first = (0, 0), False
            elif "loss" not in seen and "flood" in seen and mines:
                square = sorted(mines)[0]  # a mine on purpose
            elif safe:
                square = sorted(safe)[0]
            else:
                choices = [s for s, st in board.items() if covered(st) and s not in mines]
                square = random.choice(choices)
            events, (rows, cols, after) = press(session, square)
            opened = [s for s in board if covered(board[s]) and not covered(after[s])]
            lost = any(st == "mina" for st in after.values())
            record = session.dialog("^Mejores Tiempos$")
            won = not lost and (
                record is not None or sum(1 for st in after.values() if covered(st)) == 10
            )
            board = after
            if lost:
                seen.add("loss")
                tally("loss (%d squares shown)" % len(opened), events)
                check(announced(events, r"perdido"), "a loss was not announced: %s" % texts(events))
                check("perdido" in board_description(session), "after a loss the board says %r" % board_description(session))
                break
            if won:
                seen.add("win")
                tally("win (%d squares)" % len(opened), events)
                check(announced(events, r"ganado en \d\d:\d\d"), "a win was not announced: %s" % texts(events))
                check("ganado" in board_description(session), "after a win the board says %r" % board_description(session))
                take_record(session, ini)
                return seen
            if len(opened) > 1:
                if "flood" not in seen:
                    tally("flood (%d squares)" % len(opened), events)
                seen.add("flood")
                check(
                    announced(events, r"\b%d casillas" % len(opened)),
                    "a press that opened %d squares was not announced with their number: %s"
                    % (len(opened), texts(events)),
                )
            elif len(opened) == 1 and "single" not in seen:
                seen.add("single")
                tally("one square", events)
        print("  game %d lost; seen so far: %s" % (game_number, sorted(seen)), flush=True)
        start = session.act(new_game, "Press", "Nueva partida")
        session.settle(start)
        session.wait_for(lambda: session.board_ready(), 10, "a new board")
        session.table = session.board_ready()
        check("perdido" not in board_description(session), "a new board still says the game was lost")
    raise Failure("no win in 60 games of Principiante: %s" % sorted(seen))


def focused_cell(session):
    table = session.table.queryTable()
    for r in range(table.nRows):
        for c in range(table.nColumns):
            cell = table.getAccessibleAt(r, c)
            if cell.getState().contains(session.pyatspi.STATE_FOCUSED):
                return (r, c)
    return None


def focus_holder(session):
    """What holds the keyboard focus, for a failure's message."""
    holders = []

    def walk(obj, depth):
        if obj is None or depth > 12:
            return
        try:
            if obj.getState().contains(session.pyatspi.STATE_FOCUSED):
                holders.append("%s %r" % (obj.getRoleName(), obj.name))
            if "Table" not in session.pyatspi.listInterfaces(obj):
                for child in obj:
                    walk(child, depth + 1)
        except Exception:
            pass

    walk(session.app, 0)
    cell = focused_cell(session)
    if cell is not None:
        holders.append(label(cell))
    return ", ".join(holders) or "nothing"


def take_record(session, ini):
    """The record dialog: its name box is named by its question."""
    pyatspi = session.pyatspi
    dialog = session.wait_for(lambda: session.dialog("^Mejores Tiempos$"), 5, "the record dialog")
    box = session.find(dialog, role=pyatspi.ROLE_TEXT)
    if box is None:
        raise Failure("the record dialog has no text box")
    question = "¡Has obtenido el mejor tiempo en el nivel Principiante! Ingresa tu nombre:"
    check(box.name == question, "the name box is named %r" % box.name)
    labelled = [
        r.getTarget(i).name
        for r in box.getRelationSet()
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
        for i in range(r.getNTargets())
    ]
    check(labelled == [question], "the name box is labelled by %r" % labelled)
    box.queryEditableText().setTextContents("Lectora")
    accept = session.find(dialog, role=pyatspi.ROLE_PUSH_BUTTON, name="Aceptar")
    start = session.act(accept, "Press", "the record dialog's Aceptar")
    session.wait_for(lambda: session.dialog("^Mejores Tiempos$") is None, 5, "the record dialog to close")
    session.settle(start)
    try:
        session.wait_for(lambda: focused_cell(session) is not None, 5, "")
    except Failure:
        check(False, "after the record dialog the focus is on %s, not the board" % focus_holder(session))
    with open(ini, encoding="utf-8", errors="replace") as stored:
        text = stored.read()
    check(re.search(r"^Name0=\s*Lectora\s*$", text, re.M), "Config.ini holds no record of Lectora:\n" + text)

    # The best times, through the menu item's own action.
    start = session.act(session.menu_item(r"^Mejores Tiempos\.\.\.$"), "Press", "Mejores Tiempos...")
    dialog = session.wait_for(lambda: session.dialog("^Mejores Tiempos$"), 5, "the best times")
    check(session.find(dialog, role=pyatspi.ROLE_LABEL, name="^Lectora$"), "the best times show no Lectora")
    accept = session.find(dialog, role=pyatspi.ROLE_PUSH_BUTTON, name="Aceptar")
    session.act(accept, "Press", "the best times' Aceptar")
    session.wait_for(lambda: session.dialog("^Mejores Tiempos$") is None, 5, "the best times to close")


def countdown(session):
    """A countdown of three seconds, started by pressing a flagged square."""
    rows, cols, board = read_board(session)
    press(session, (0, 0), "Toggle")
    _, (_, _, after) = press(session, (0, 0))
    check(after[(0, 0)] == "bandera", "a press on a flag uncovered it: %r" % after[(0, 0)])
    clock = session.find(session.frame, role=session.pyatspi.ROLE_LABEL, name="^Tiempo: ")

    def run_out():
        return [e for e in session.events if e[1].endswith("accessible-description") and e[3] == "00:00"]

    zero = session.wait_for(run_out, 10, "the clock to reach 00:00")[0][0]
    session.settle(zero)
    events = [e for e in session.events if e[0] >= zero - 0.05]
    _, _, board = read_board(session)
    tally("countdown run out (%d squares shown)" % sum(1 for s in board if covered(after[s]) and not covered(board[s])), events)
    check(clock.description == "00:00", "the clock shows %r" % clock.description)
    check(any(st == "mina" for st in board.values()), "the run-out countdown shows no mine")
    check(announced(events, r"perdido"), "a countdown that ran out was not announced: %s" % texts(events))
    check("perdido" in board_description(session), "after the countdown the board says %r" % board_description(session))


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


def close_and_step(session, what, title, closing, column):
    """Closes the dialog by the keys in closing, one at a time while it is
    there, then checks that Right moves the board's cursor on from column[0]
    (which follows the cursor)."""
    for k in closing:
        if session.dialog(title) is None:
            break
        key(k)
        session.pump(0.3)
    session.wait_for(lambda: session.dialog(title) is None, 10, what + " to close")
    key("Right")
    column[0] += 1
    want = (0, column[0])
    try:
        session.wait_for(lambda: focused_cell(session) == want, 5, "")
    except Failure:
        check(False, "after %s the Right key did not move the cursor to %s (focus: %s)" % (what, label(want), focus_holder(session)))
        column[0] -= 1


def dialogs(session):
    """Each dialog opened and closed from the keyboard gives the keys back to the board."""
    window = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(session.game.pid)],
        capture_output=True,
        text=True,
        check=True,
    ).stdout.split()[0]
    # The keys go where the X server sends them: to the window with its focus.
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False, timeout=10)
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=10)
    session.wait_for(lambda: focused_cell(session) == (0, 0), 10, "the board's first square to take the focus")
    # The window manager may still be moving the focus about the new window,
    # and a key sent meanwhile is lost: first a key must be seen to arrive.
    for _ in range(5):
        key("Right")
        try:
            session.wait_for(lambda: (focused_cell(session) or (0, 0))[1] > 0, 2, "")
            break
        except Failure:
            print("  the first Right was lost; sent again", flush=True)
    else:
        raise Failure("the board took no key from the start (focus: %s)" % focus_holder(session))
    key("Home")
    session.wait_for(lambda: focused_cell(session) == (0, 0), 5, "Home to bring the cursor back")
    column = [0]

    def showing(item):
        return session.menu_item(item).getState().contains(session.pyatspi.STATE_SHOWING)

    def opens_and_closes(what, opening, closing, title):
        # Each key of a menu path waits for the menu it opens.
        for k in opening:
            if not isinstance(k, tuple):
                key(k)
                continue
            k, item = k
            # On a loaded display xdotool's Alt may reach the window apart
            # from its letter, which then opens nothing: the menu bar's own
            # Escape takes it back to the board, and the keys go again.
            tries = 3 if k.startswith("alt+") else 1
            for attempt in range(tries):
                key(k)
                try:
                    session.wait_for(lambda: showing(item), 10 / tries, "")
                    break
                except Failure:
                    if attempt + 1 == tries:
                        raise Failure("the key %s opened no menu with %s (focus: %s)" % (k, item, focus_holder(session)))
                    print("  the key %s opened no menu; sent again" % k, flush=True)
                    key("Escape")
        session.wait_for(lambda: session.dialog(title), 10, what)
        close_and_step(session, what, title, closing, column)

    def space():
        square = (0, column[0])
        key("space")
        session.wait_for(lambda: not covered(read_board(session)[2][square]), 5, "Space to uncover the cursor's square")
        return any(st == "mina" for st in read_board(session)[2].values())

    opens_and_closes("Mejores Tiempos", [("alt+a", r"^Mejores Tiempos\.\.\.$"), "t"], ["Escape"], "^Mejores Tiempos$")
    opens_and_closes("Acerca de", [("alt+question", r"^Acerca de\.\.\.$"), "a"], ["Escape"], "^Acerca de")
    # A game under way: a new one asks first. No keeps it, Yes ends it.
    for _ in range(20):
        if not space():
            break
        key("F2")
        session.wait_for(lambda: all(st == "cubierta" for st in read_board(session)[2].values()), 5, "F2's new board")
    else:
        raise Failure("twenty first presses in a row hit a mine")
    opens_and_closes("the question declined", ["F2"], ["Escape"], "^Confirmar Operación$")
    check(not all(covered(st) for st in read_board(session)[2].values()), "declining the question ended the game")
    opens_and_closes("the question accepted", ["F2"], ["Return"], "^Confirmar Operación$")
    check(all(st == "cubierta" for st in read_board(session)[2].values()), "accepting the question kept the game")
    # Confirmed with Enter: Enter in a field moves on, on the button presses it.
    opens_and_closes(
        "Personalizar Tablero",
        [("alt+o", "^Tablero$"), ("t", r"^Personalizado\.\.\.$"), "o"],
        ["Return"] * 6,
        "^Personalizar Tablero$",
    )
    space()


def late_keys(session):
    """Dialogs closed by a key while the registry answers every key late, so
    that the release of the closing key reaches the game after the dialog
    has closed: the board has the keys again, and the game ends cleanly
    (a sanitizer build reports a key event lost on the way)."""
    log = os.path.join(os.environ["HOME"], "registry.trace")
    session.slow_registry(0.015, log)
    pyatspi = session.pyatspi
    column = [0]

    def closes(what, item, title, closing):
        session.act(session.menu_item(item), "Press", what)
        dialog = session.wait_for(lambda: session.dialog(title), 10, what)
        # The keys go where the X server sends them: the dialog must have them first.
        session.wait_for(lambda: dialog.getState().contains(pyatspi.STATE_ACTIVE), 10, what + " to take the keys")
        close_and_step(session, what, title, closing, column)

    closes("Mejores Tiempos", r"^Mejores Tiempos\.\.\.$", "^Mejores Tiempos$", ["Escape"])
    closes("Acerca de", r"^Acerca de\.\.\.$", "^Acerca de", ["Escape"])
    # A game under way: a new one asks first. Esc keeps it, Enter ends it.
    for _ in range(20):
        _, (_, _, board) = press(session, (0, column[0]))
        if not any(st == "mina" for st in board.values()):
            break
        session.act(session.menu_item("^Nueva partida$"), "Press", "Nueva partida")
        session.wait_for(lambda: all(st == "cubierta" for st in read_board(session)[2].values()), 5, "a new board")
    else:
        raise Failure("twenty first presses in a row hit a mine")
    closes("the question declined", "^Nueva partida$", "^Confirmar Operación$", ["Escape"])
    check(not all(covered(st) for st in read_board(session)[2].values()), "declining the question ended the game")
    closes("the question accepted", "^Nueva partida$", "^Confirmar Operación$", ["Return"])
    check(all(st == "cubierta" for st in read_board(session)[2].values()), "accepting the question kept the game")
    # Esc in a text box, and Enter from box to box and then on Aceptar (the
    # custom level, last: a new game then opens this dialog).
    closes("Personalizar Tablero, Esc", r"^Personalizado\.\.\.$", "^Personalizar Tablero$", ["Escape"])
    closes("Personalizar Tablero, Enter", r"^Personalizado\.\.\.$", "^Personalizar Tablero$", ["Return"] * 6)
    with open(log) as trace:
        delayed = trace.read().count("(DELAYED)")
    check(delayed > 0, "the registry's answers were not delayed (strace's log holds no delayed call)")
    print("  the registry sent %d messages late" % delayed, flush=True)


def main():
    scenario, game, ini = sys.argv[1:4]
    session = None
    try:
        session = Session(game)
        global SAYS_BY_ANNOUNCEMENT
        version = session.app.get_toolkit_version()
        SAYS_BY_ANNOUNCEMENT = tuple(int(n) for n in version.split(".")[:2]) >= (6, 8)
        print("%s (Qt %s, %s):" % (scenario, version, "announcements" if SAYS_BY_ANNOUNCEMENT else "notifications"), flush=True)
        {
            "play": lambda: play(session, ini),
            "countdown": lambda: countdown(session),
            "dialogs": lambda: dialogs(session),
            "late_keys": lambda: late_keys(session),
        }[scenario]()
        session.act(session.menu_item("^Salir$"), "Press", "Salir", ends_game=True)
        try:
            status = session.game.wait(10)
        except subprocess.TimeoutExpired:
            raise Failure("Salir did not end the game")
        check(status == 0, "the game ended with status %d" % status)
    except Failure as error:
        failures.append(str(error))
        print("FAIL:", error, flush=True)
    finally:
        if session is not None:
            session.close()
    for kind, counts in sorted(Counts.items()):
        print("events per press, %s: %s" % (kind, counts))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
