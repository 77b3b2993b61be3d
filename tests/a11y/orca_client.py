#!/usr/bin/python3
"""Plays the real game by keyboard under the real Orca, and checks what Orca says.

Runs inside a private D-Bus session (dbus-run-session) on a test display: it
starts the AT-SPI bus and registry, speech-dispatcher with an output module
that writes each utterance to a file instead of a sound card, and Orca with
its default settings (braille off); then the game. Keys go through xdotool,
as a player's would; the squares to press are chosen from the cells' names
on the bus, as the AT-SPI test chooses them. Each step checks Orca's words
after a key: a square's new state, an edge, the indicators, one square per
move, the cursor after a dialog and after either answer to the new-game
question, a new board, the best times, and the custom board's fields at
opening, on Tab and back from a rejected value: each said once, its value
whole, and no word of the selection the dialog makes; a loss said once, and
the way back to the board after it saying the square once.
It fails when Orca says nothing, or the wrong thing.

usage: orca_client.py GAME WORK_FOLDER
"""

import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # the modules it shares leave nothing in the tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from game_on_bus import Failure, GameOnBus, check, failures  # noqa: E402
from atspi_client import NAME, covered, deduce  # noqa: E402

MAIN_TITLE = "¡Trozanti! ¡Trozanti!"
QUIET = 1.2  # seconds without new speech that end what a key made Orca say
LONGEST = 12  # seconds Orca may speak after one key

class Speech:
    """What Orca says, one utterance a line, as Orca 43 logs it to its speech
    logger or, for an Orca that no longer does (48), as the synthesizer got it."""

    def __init__(self, work):
        self.logged = os.path.join(work, "speech.txt")
        self.synth = os.path.join(work, "synth.txt")
        self.seen = 0
        self.path = None

    def lines(self):
        try:
            with open(self.path, "rb") as spoken:
                return [self.clean(self.decode(line)) for line in spoken.read().splitlines()]
        except OSError:
            return []

    @staticmethod
    def decode(line):
        # The synthesizer's module may get a voice's own 8-bit encoding.
        try:
            return line.decode("utf-8")
        except UnicodeDecodeError:
            return line.decode("latin-1")

    @staticmethod
    def clean(line):
        line = line.strip()
        if line.startswith("SPEECH OUTPUT: "):
            line = line[len("SPEECH OUTPUT: ") :]
            line = re.sub(r" \{.*\}$", "", line)  # a key echo's voice
            if len(line) >= 2 and line[0] == line[-1] and line[0] in "'\"":
                line = line[1:-1]
        return line.strip()

    def choose(self, seconds):
        """Orca's first words decide where the rest will be read."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            for path in (self.logged, self.synth):
                try:
                    with open(path, encoding="utf-8", errors="replace") as spoken:
                        if "Screen reader on" in spoken.read():
                            self.path = path
                            return
                except OSError:
                    pass
            time.sleep(0.2)
        raise Failure("Orca did not start (it never said 'Screen reader on')")

    def new(self, session, until=None):
        """Everything said since the last call, once Orca has been quiet a
        while and, when a pattern is given, has said it. On a loaded machine
        Orca echoes a key at once but may reach the events the key caused
        seconds later: the next key must not come before them, or the window
        they speak of is gone and Orca drops them."""
        end = time.monotonic() + LONGEST
        count = len(self.lines())
        quiet_since = time.monotonic()
        while time.monotonic() < end:
            session.pump(0.2)
            lines = self.lines()
            if len(lines) != count:
                count, quiet_since = len(lines), time.monotonic()
            elif time.monotonic() - quiet_since >= QUIET and (until is None or spoken(lines[self.seen :], until)):
                break
        lines = self.lines()
        said = lines[self.seen :]
        self.seen = len(lines)
        return said


class Session(GameOnBus):
    def __init__(self, game, work):
        self.work = work
        self.speech = Speech(work)
        super().__init__(game, MAIN_TITLE, output=open(os.path.join(work, "game.log"), "w"))
        self.board = self.wait_for(self.find_board, 20, "the board on the bus")

    def listen(self, pyatspi):
        # The bus is up: the speech server and Orca come before the game, as
        # on a desktop where the screen reader runs at login.
        work = self.work
        conf = os.path.join(work, "speech-dispatcher")
        os.makedirs(os.path.join(conf, "modules"), exist_ok=True)
        with open("/etc/speech-dispatcher/speechd.conf", encoding="utf-8") as system:
            kept = [
                line
                for line in system.read().splitlines()
                if not re.match(r"\s*(LogDir|AudioOutputMethod|DefaultModule|AddModule|Include)\b", line)
            ]
        synth = os.path.join(work, "synth.txt")
        open(synth, "w").close()
        with open(os.path.join(conf, "speechd.conf"), "w", encoding="utf-8") as out:
            out.write("\n".join(kept) + "\n")
            out.write('LogDir "%s"\nAudioOutputMethod "libao"\n' % work)
            out.write('AddModule "textfile" "sd_generic" "textfile.conf"\nDefaultModule textfile\n')
            out.write('Include "/etc/speech-dispatcher/clients/*.conf"\n')
        with open(os.path.join(conf, "modules", "textfile.conf"), "w", encoding="utf-8") as out:
            # Each utterance a line of the file; $DATA is the text.
            out.write("GenericExecuteSynth \"printf '%%s\\\\n' \\'$DATA\\' >> '%s'\"\n" % synth)
            for lang in ("en", "es"):
                out.write('GenericLanguage "%s" "%s" "utf-8"\nAddVoice "%s" "MALE1" "%s"\n' % (lang, lang, lang, lang))
        with open(os.path.join(os.environ["HOME"], ".libao"), "w") as ao:
            ao.write("default_driver=null\n")  # no sound card needed
        sock = os.path.join(work, "speechd.sock")
        os.environ["SPEECHD_ADDRESS"] = "unix_socket:" + sock
        log = open(os.path.join(work, "speech-dispatcher.log"), "w")
        self.children.append(
            subprocess.Popen(
                ["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-c", "unix_socket", "-S", sock,
                 "-P", os.path.join(work, "speechd.pid")],
                stdout=log, stderr=log,
            )
        )
        for _ in range(100):
            if os.path.exists(sock):
                break
            time.sleep(0.1)
        else:
            raise Failure("speech-dispatcher did not start")
        # Orca 43 writes each utterance to its "speech" logger: into a file.
        # Orca refuses to start beside another Orca of the same user, even
        # one on another display and bus (another test, a developer's own):
        # this one, on a bus of its own, is told there is none.
        wrapper = (
            "import logging, runpy, sys\n"
            "handler = logging.FileHandler(sys.argv[1], encoding='utf-8')\n"
            "handler.setFormatter(logging.Formatter('%(message)s'))\n"
            "logging.getLogger('speech').addHandler(handler)\n"
            "sys.argv = ['/usr/bin/orca'] + sys.argv[2:]\n"
            "main = runpy.run_path('/usr/bin/orca', run_name='orca_launcher')['main']\n"
            "main.__globals__['otherOrcas'] = lambda: []\n"
            "sys.exit(main())\n"
        )
        prefs = os.path.join(work, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        orca_log = open(os.path.join(work, "orca.log"), "w")
        self.orca = subprocess.Popen(
            ["/usr/bin/python3", "-c", wrapper, self.speech.logged, "-u", prefs, "-d", "braille"],
            stdout=orca_log, stderr=orca_log,
        )
        self.children.append(self.orca)
        self.speech.choose(40)
        self.speech.new(self)

    def alive(self):
        super().alive()
        if self.orca.poll() is not None:
            raise Failure("Orca died (exit status %d)" % self.orca.returncode)

    def find_board(self):
        return self.find(self.frame, name="^Tablero$")

    def read_board(self):
        table = self.board.queryTable()
        board = {}
        for r in range(table.nRows):
            for c in range(table.nColumns):
                cell = table.getAccessibleAt(r, c)
                match = NAME.match(cell.name if cell is not None else "")
                if not match:
                    raise Failure("cell %d,%d is named %r" % (r, c, cell.name if cell else None))
                board[(r, c)] = match.group(3)
        return table.nRows, table.nColumns, board

    def cell(self, square):
        return self.board.queryTable().getAccessibleAt(*square)

    def cursor(self):
        table = self.board.queryTable()
        for r in range(table.nRows):
            for c in range(table.nColumns):
                if table.getAccessibleAt(r, c).getState().contains(self.pyatspi.STATE_FOCUSED):
                    return (r, c)
        return None


def key(name):
    if name.startswith("alt+"):
        # A held Alt, as a person presses it: a zero-length Alt+letter often opens no menu.
        subprocess.run(["xdotool", "keydown", "--clearmodifiers", "alt"], check=True)
        time.sleep(0.08)
        subprocess.run(["xdotool", "key", "--", name[4:]], check=True)
        time.sleep(0.05)
        subprocess.run(["xdotool", "keyup", "alt"], check=True)
    else:
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--", name], check=True)


def says(session, keys, what, until=None):
    """The keys, then what Orca said after them; with a pattern, the speech
    is waited for until Orca has said it (or LONGEST has passed). A pattern
    that depends on what the keys did is given as a function, called after
    them."""
    for k in keys:
        key(k)
    if callable(until):
        until = until()
    said = session.speech.new(session, until)
    print("== %s (%s)" % (" ".join(keys), what), flush=True)
    for line in said:
        print("  %s" % line, flush=True)
    return said


def hears(session, keys, what, pattern):
    """Orca says the pattern after the keys."""
    said = says(session, keys, what, until=pattern)
    expect(said, pattern, what)
    return said


def spoken(said, pattern):
    """Orca said it, in one line or across the lines of one key's speech
    (Orca 48 hands the synthesizer a sentence at a time)."""
    return any(re.search(pattern, line) for line in said) or re.search(pattern, " ".join(said)) is not None


def state_words(state):
    """A square's state, said alone or in its cell's name."""
    return r"^(notification )?%s\b|columna \d+: %s\b" % (re.escape(state), re.escape(state))


def state_said(said, state):
    """How many times a square's state was said."""
    return sum(1 for line in said if re.search(state_words(state), line))


def expect_state(said, state, what):
    times = state_said(said, state)
    check(times == 1, "%s: Orca said %r %d times: %s" % (what, state, times, said or "nothing"))


def square_words(square, state):
    return r"Fila %d, columna %d: %s\b" % (square[0] + 1, square[1] + 1, re.escape(state))


def expect(said, pattern, what):
    check(spoken(said, pattern), "%s: Orca said %s, not /%s/" % (what, said or "nothing", pattern))


def times_said(said, pattern):
    return len(re.findall(pattern, " ".join(said)))


def expect_loss(said, square, what):
    """A loss said once: its sentence, which says the square was a mine, and
    no more than the square's own name besides (Orca 48 reads it for every
    press), nor the board's size."""
    expect(said, r"Has descubierto una mina: has perdido", what)
    check(times_said(said, r"has perdido") == 1, "%s: the loss was not said once: %s" % (what, said))
    check(times_said(said, square_words(square, "mina")) <= 1, "%s: the square was said again: %s" % (what, said))
    check(not spoken(said, r"filas? por"), "%s: the board's size was said: %s" % (what, said))


def expect_return(said, square, state, what):
    """Back on the board: the cursor's square once, and the board's
    description, if said, once."""
    expect(said, square_words(square, state), what)
    check(times_said(said, square_words(square, state)) == 1, "%s: the square was not said once: %s" % (what, said))
    description = r"\d+ filas? por \d+ columnas?|has perdido|Has ganado"
    check(times_said(said, description) <= 1, "%s: the board's description was said twice: %s" % (what, said))


def not_board(session, said, what):
    """The board, or the submenu of the same name, is not named again as the
    focus comes back to it. Orca 48 names the board once as the context of
    the square when the focus comes back from another window, as it names
    any named container: once, then."""
    times = times_said(said, r"\bTablero\b")
    if session.speech.path == session.speech.logged:
        check(times == 0, "%s: Orca named the board again: %s" % (what, said))
    else:
        check(times <= 1, "%s: Orca named the board %d times: %s" % (what, times, said))


def expect_field(said, caption, value, most, what):
    """A field said once: its caption, its whole value once, its range once,
    and no word of its selection, which is the dialog's own."""
    named = [i for i, line in enumerate(said) if re.search(r"\b%s:" % caption, line)]
    check(len(named) == 1, "%s: the field %s was not said once: %s" % (what, caption, said or "nothing"))
    expect(said, r"\b%s:? (text\.? )?%s\b" % (caption, value), what + ", the name and the value")
    expect(said, r"entre 1 y %s\b" % most, what + ", the range")
    # The ranges are the fields' labels, not loose text read as the dialog opens.
    ranges = times_said(said, r"entre 1 y")
    check(ranges == 1, "%s: Orca said a range %d times: %s" % (what, ranges, said))
    # The value once, and whole, in what is said of the field, the ranges apart.
    field = re.sub(r"\(entre [^)]*\)", "", " ".join(said[named[0] :] if named else said))
    numbers = re.findall(r"\d+", field)
    check(numbers == [value], "%s: Orca read the value %s as %s: %s" % (what, value, numbers, said))
    check(not re.search(r"selected|seleccionad", " ".join(said)), "%s: Orca spoke of a selection: %s" % (what, said))


def no_square(said, what):
    """A dialog a menu opens: the menu gave the board the focus back as it
    closed, but the square is not said until the dialog closes."""
    check(not spoken(said, r"Fila \d+, columna \d+"), "%s: Orca said the square: %s" % (what, said))


def field_words(caption, most):
    """What is said of a field, up to its range."""
    return r"\b%s:.*entre 1 y %s\b" % (caption, most)


def uncovered_words(session, square):
    """What a press on a square should make Orca say, once the game has
    uncovered it: its new state, or the game's end."""

    def state():
        match = NAME.match(session.cell(square).name or "")
        return match is not None and not covered(match.group(3)) and match.group(3)

    return "%s|has perdido|Has ganado" % state_words(session.wait_for(state, 10, "the press on %s" % (square,)))


def move_to(session, square):
    """Puts the cursor on a square through the cell's own action, then waits
    for Orca to have said it."""
    actions = session.cell(square).queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    actions.doAction(names.index("SetFocus"))
    session.wait_for(lambda: session.cursor() == square, 5, "the cursor on %s" % (square,))
    session.speech.new(session)


def play(session):
    said = session.speech.new(session)
    print("== start", flush=True)
    for line in said:
        print("  %s" % line, flush=True)
    # The window's first words: the new board and the cursor's square.
    expect(said, r"Principiante: 9 por 9, 10 minas", "the first board")
    expect(said, square_words((0, 0), "cubierta"), "the cursor at the start")
    window = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(session.game.pid)], capture_output=True, text=True
    ).stdout.split()
    if window:
        subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], check=False, timeout=10)

    hears(session, ["Left"], "an arrow at the edge", r"\bBorde\b")
    said = hears(session, ["Down"], "a row change", square_words((1, 0), "cubierta"))
    check(not spoken(said, r"Fila 2, columna [2-9]"), "a row change read more than its square: %s" % said)
    for state in ("bandera", "interrogante", "cubierta"):
        expect_state(says(session, ["m"], "a mark", until=state_words(state)), state, "the mark " + state)
    hears(session, ["t"], "the indicators", r"Minas: 10\. Tiempo: 00:00")

    # Games, from the cells' names, until a press uncovers a number with the
    # game still under way: each press says the square's new state. The
    # mines fall at random, so a game may be lost first; F2 starts another.
    seen = set()
    for _ in range(10):
        rows, cols, board = session.read_board()
        mines = set()
        square = session.cursor()
        lost = False
        for _ in range(40):
            before = board
            said = says(session, ["space"], "uncover %s" % (square,), until=lambda: uncovered_words(session, square))
            rows, cols, board = session.read_board()
            state = board[square]
            if state == "mina":
                expect_loss(said, square, "a loss")
                lost = True
                break
            opened = sum(1 for s in board if covered(before[s]) and not covered(board[s]))
            expect_state(said, state, "the press on %s" % (square,))
            if opened > 1:
                expect(said, r"Se descubrieron %d casillas" % opened, "a flood of %d" % opened)
            if spoken(said, r"ganado"):
                break
            if state.isdigit():
                seen.add("number")
                break
            safe = deduce(rows, cols, board, mines)
            choices = sorted(safe) or sorted(s for s, st in board.items() if st == "cubierta" and s not in mines)
            if not choices:
                break
            square = choices[0]
            move_to(session, square)
        if "number" in seen:
            break
        if lost:
            hears(session, ["F2"], "a new game after a loss", r"Principiante: 9 por 9, 10 minas")
    check("number" in seen, "no press uncovered a number in ten games")
    if "number" in seen:
        hears(session, ["space"], "a press on an open square", r"Sin efecto")

    playing = not any(st == "mina" for st in board.values()) and any(st == "cubierta" for st in board.values())
    cursor = session.cursor()
    state = board[cursor]
    # A dialog, and the cursor after it.
    says(session, ["alt+question", "a"], "the about box", until=r"Aceptar")
    said = says(session, ["Escape"], "the about box closed", until=square_words(cursor, state))
    expect_return(said, cursor, state, "the cursor after a dialog")
    not_board(session, said, "the cursor after a dialog")
    if playing:
        # While a game runs the items that would end it are greyed, and still reached.
        hears(session, ["alt+o"], "the greyed countdown item", r"Modo Contrarreloj\b.*\bnot checked\b.*\bgrayed\b")
        hears(session, ["Down"], "the greyed board submenu", r"^Tablero\b.*\bgrayed\b")
        said = says(session, ["Escape"], "the menu closed during a game")
        said += says(session, ["Escape"], "the menu bar left during a game", until=square_words(cursor, state))
        expect(said, square_words(cursor, state), "the cursor after the menus")
        not_board(session, said, "the cursor after the menus")
        # Orca 48, when it reaches F2 only after the question has opened (it
        # lags behind on a loaded machine), speaks the question and then cuts
        # it off with the key's own echo: seen once in eight runs of a
        # sanitizer build. The question must be heard the second time then.
        question = r"Confirmar Operación|Se cancelará"
        said = says(session, ["F2"], "the new game question", until=question)
        question_heard = spoken(said, question)
        check(question_heard or session.speech.path != session.speech.logged,
              "the new game question: Orca said %r" % (said or "nothing"))
        said = says(session, ["Escape"], "No", until=square_words(cursor, state))
        expect(said, square_words(cursor, state), "the cursor after No")
        not_board(session, said, "the cursor after No")
        check(not spoken(said, r"Principiante: 9 por 9"), "No was answered with a new board: %s" % said)
        said = says(session, ["F2"], "the new game question", until=question)
        if not question_heard:
            expect(said, question, "the new game question, asked again")
        said = hears(session, ["Return"], "Sí", r"Principiante: 9 por 9, 10 minas")
    else:
        said = hears(session, ["F2"], "a new game", r"Principiante: 9 por 9, 10 minas")
    expect(said, square_words(cursor, "cubierta"), "the cursor on the new board")

    # The dialogs and the menus, between games.
    said = hears(session, ["alt+a", "t"], "the best times", r"Principiante: 60:00, Vesk\. Intermedio: 60:00, Vesk\. Experto: 60:00, Vesk")
    no_square(said, "the best times from the menu")
    says(session, ["Escape"], "the best times closed", until=square_words(cursor, "cubierta"))
    # The checkable items say whether they are checked; the submenu's name
    # is not said again as it closes on a choice, nor on the way back.
    said = hears(session, ["alt+o"], "the countdown item", r"Modo Contrarreloj\b.*\bnot checked\b")
    check(not spoken(said, r"grayed"), "the countdown item is greyed between games: %s" % said)
    said = hears(session, ["Down", "Right"], "the level item", r"Principiante\b.*\bchecked\b")
    check(not spoken(said, r"Principiante\b.*\bnot checked"), "the chosen level is not checked: %s" % said)
    hears(session, ["Down"], "a level not chosen", r"Intermedio\b.*\bnot checked\b")
    says(session, ["Up"], "the chosen level", until=r"Principiante")
    said = hears(session, ["Return"], "the same level chosen again", r"Principiante: 9 por 9, 10 minas")
    expect(said, square_words(cursor, "cubierta"), "the cursor after a choice in the menu")
    not_board(session, said, "the board chosen from the menu")
    says(session, ["alt+o"], "the options menu", until=r"Modo Contrarreloj")
    said = says(session, ["Escape"], "the menu closed")
    said += says(session, ["Escape"], "the menu bar left", until=square_words(cursor, "cubierta"))
    expect(said, square_words(cursor, "cubierta"), "the cursor after the menus")
    not_board(session, said, "the cursor after the menus")
    # The custom board's fields: at opening, on Tab, and back from a rejected value.
    said = says(session, ["alt+o", "t", "o"], "the custom board", until=field_words("Filas", "24"))
    expect_field(said, "Filas", "9", "24", "the custom board at opening")
    no_square(said, "the custom board from the menu")
    said = says(session, ["Tab"], "Tab", until=field_words("Columnas", "24"))
    expect_field(said, "Columnas", "9", "24", "the second field on Tab")
    said = says(session, ["Tab"], "Tab", until=field_words("Minas", "81"))
    expect_field(said, "Minas", "10", "81", "the third field on Tab")
    says(session, ["shift+Tab", "shift+Tab", "3", "0"], "30 rows")
    hears(session, ["alt+a"], "30 rows rejected", r"Tablero Inválido")
    said = says(session, ["Return"], "the message closed", until=field_words("Filas", "24"))
    expect_field(said, "Filas", "30", "24", "the rows field back from the message")

    # A board of mines only: the first press loses, and the board keeps the ending.
    hears(session, ["2", "Tab", "2", "Tab", "4", "alt+a"], "a board of 2 by 2, 4 mines", r"Personalizado: 2 por 2, 4 minas")
    session.board = session.wait_for(session.find_board, 10, "the board of mines")
    cursor = session.wait_for(session.cursor, 10, "the cursor on the board of mines")
    expect_loss(says(session, ["space"], "a press on a mine", until=r"has perdido"), cursor, "the loss on the board of mines")
    says(session, ["alt+question", "a"], "the about box after a loss", until=r"Aceptar")
    said = says(session, ["Escape"], "the about box closed after a loss", until=square_words(cursor, "mina"))
    expect_return(said, cursor, "mina", "the cursor after a dialog, the game lost")
    not_board(session, said, "the cursor after a dialog, the game lost")
    check(len(re.findall(r"has perdido", " ".join(said))) <= 1, "the loss was said again: %s" % said)
    # The custom level's new game opens the dialog straight from the board.
    said = says(session, ["F2"], "a new custom game", until=field_words("Filas", "24"))
    expect_field(said, "Filas", "2", "24", "the custom board through F2")
    says(session, ["Escape"], "the custom board closed")


def main():
    game, work = sys.argv[1:3]
    session = None
    try:
        session = Session(game, work)
        play(session)
    except Failure as error:
        failures.append(str(error))
        print("FAIL:", error, flush=True)
    finally:
        if session is not None:
            session.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
