#!/usr/bin/python3
"""Drives the real game as a native Wayland client on a headless weston.

Runs inside a D-Bus session of its own (dbus-run-session), with WAYLAND_DISPLAY
naming a weston started with --debug, so that weston-screenshooter works. It
starts the AT-SPI bus and registry and the game (QT_QPA_PLATFORM=wayland),
follows the window geometry the game gives its windows (WAYLAND_DEBUG), and
checks in weston's screenshots that the main window shows whole, below the
desktop's panel. Menu commands go through the accessibility bus's actions.

usage: wayland_client.py GAME WORK_DIR SCALE BACKGROUND PANEL PANEL_COLOUR STEP...
  first           the window opened first shows whole, mapped once, at
                  its final size from its first frame on, and no window
                  made before it was ever drawn
  board:NAME      the level menu's item NAME, through its action; the grown
                  window shows whole, and never grew where it stood
  custom:ROWS:COLS:MINES
                  Personalizar Tablero filled in and accepted through the
                  accessibility bus; the grown window shows whole
  dialog:ITEM:TITLE:BUTTON
                  the menu item ITEM opens the dialog TITLE as a child of
                  the main window, which BUTTON then closes
  maximise        (weston in an X11 window, WESTON_WINDOW) the main window's
                  maximise button clicked, then keys: the game lives on and
                  its window shows whole
  title-double-click
                  (nested) the same with a double-click on the main
                  window's title bar (which maximises where the desktop
                  draws the title bar, and starts two moves in the one Qt
                  draws), after which it stands whole where it stood
  maximise-dialog:ITEM:TITLE:BUTTON
                  the same on the dialog that the menu item ITEM opens
  osk-letter      (nested) weston's on-screen keyboard types «q» into
                  Personalizar Tablero's rows, which keep their digits;
                  Aceptar then builds the board they show
SCALE is the output's scale, BACKGROUND weston's background colour as RRGGBB,
PANEL the side of weston's panel (top, bottom or left), PANEL_COLOUR its colour.
The game runs with QT_QPA_PLATFORM=wayland; with GAME_PLATFORM=found, with
WAYLAND_DISPLAY alone, neither QT_QPA_PLATFORM nor DISPLAY, and must open its
window on Wayland by itself.
"""

import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # the module it shares leaves nothing in the tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_on_bus import Failure, GameOnBus, exactly  # noqa: E402

MAIN_TITLE = "¡Trozanti! ¡Trozanti!"


class Protocol:
    """The game's toplevel windows as its WAYLAND_DEBUG log tells them."""

    # libwayland 1.21 (Debian 12) writes `-> xdg_surface@19.ack_configure(2)`;
    # 1.23 (Debian 13) names the queue first and marks ids with `#`:
    # `{Default Queue}  -> xdg_surface#19.ack_configure(2)`.
    REQUEST = re.compile(r"-> (\w+)[@#](\d+)\.(\w+)\((.*)\)$")
    TOPLEVEL = re.compile(r"xdg_toplevel[@#](\d+)")
    ROLE = re.compile(r"xdg_surface[@#](\d+), wl_surface[@#](\d+)")
    TYPED = re.compile(r"zwp_text_input_v1[@#]\d+\.(?:preedit|commit)_string\(\d+, \"([^\"]*)\"")

    def __init__(self, log):
        self.log = log
        self.offset = 0
        self.toplevel_of = {}  # xdg_surface id -> xdg_toplevel id
        self.title = {}  # xdg_toplevel id -> title
        self.parent = {}  # xdg_toplevel id -> parent xdg_toplevel id
        self.geometry = {}  # xdg_toplevel id -> (width, height)
        self.grown = {}  # xdg_toplevel id -> (from, to) where it grew once mapped
        self.made = {}  # title -> toplevels made with it
        self.destroyed = set()
        self.maximise_requests = {}  # xdg_toplevel id -> set_maximized requests
        self.move_requests = {}  # xdg_toplevel id -> move requests
        self.panel_shown = False  # the game asked for the on-screen keyboard
        self.surface_of = {}  # xdg_surface id -> wl_surface id
        self.toplevel_on = {}  # wl_surface id -> the record of the xdg_toplevel it holds now
        # Every xdg_toplevel the game made, in order (ids come back once
        # freed): {"id", "title", "drawn" (its surface got a buffer),
        # "first_size" (its geometry at its first buffer), "destroyed"}.
        self.toplevels = []
        self.input = []  # the texts an input method sent the game, preedit or commit

    def read(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            f.seek(self.offset)
            text = f.read()
        # Only whole lines; the rest waits for the next read.
        end = text.rfind("\n") + 1
        self.offset += len(text[:end].encode("utf-8", errors="replace"))
        for line in text[:end].splitlines():
            typed = self.TYPED.search(line)
            if typed is not None:
                self.input.append(typed.group(1))
            found = self.REQUEST.search(line)
            if found is None:
                continue
            kind, ident, request, args = found.group(1), int(found.group(2)), found.group(3), found.group(4)
            if kind == "xdg_wm_base" and request == "get_xdg_surface":
                role = self.ROLE.search(args)
                self.surface_of[int(role.group(1))] = int(role.group(2))
            elif kind == "wl_surface" and request == "attach" and not args.startswith("nil"):
                if ident in self.toplevel_on:
                    made = self.toplevel_on[ident]
                    if not made["drawn"]:
                        made["first_size"] = self.geometry.get(made["id"])
                    made["drawn"] = True
            elif kind == "wl_surface" and request == "destroy":
                self.toplevel_on.pop(ident, None)
            elif kind == "xdg_surface" and request == "get_toplevel":
                toplevel = int(self.TOPLEVEL.search(args).group(1))
                self.toplevel_of[ident] = toplevel
                self.toplevels.append({"id": toplevel, "title": None, "drawn": False, "first_size": None,
                                       "destroyed": False})
                self.toplevel_on[self.surface_of[ident]] = self.toplevels[-1]
                self.title.pop(toplevel, None)
                self.parent.pop(toplevel, None)
                self.geometry.pop(toplevel, None)
                self.destroyed.discard(toplevel)
                self.grown.pop(toplevel, None)
            elif kind == "xdg_surface" and request == "set_window_geometry" and ident in self.toplevel_of:
                x, y, w, h = (int(v) for v in args.split(","))
                toplevel = self.toplevel_of[ident]
                old = self.geometry.get(toplevel)
                if old is not None and (w > old[0] or h > old[1]):
                    self.grown.setdefault(toplevel, (old, (w, h)))
                self.geometry[toplevel] = (w, h)
            elif kind == "xdg_toplevel" and request == "set_title":
                self.record(ident)["title"] = args.strip('"')
                if self.title.get(ident) != args.strip('"'):
                    self.made[args.strip('"')] = self.made.get(args.strip('"'), 0) + 1
                self.title[ident] = args.strip('"')
            elif kind == "xdg_toplevel" and request == "set_parent":
                found_parent = self.TOPLEVEL.search(args)
                self.parent[ident] = int(found_parent.group(1)) if found_parent else None
            elif kind == "xdg_toplevel" and request == "set_maximized":
                self.maximise_requests[ident] = self.maximise_requests.get(ident, 0) + 1
            elif kind == "xdg_toplevel" and request == "move":
                self.move_requests[ident] = self.move_requests.get(ident, 0) + 1
            elif kind == "zwp_text_input_v1" and request == "show_input_panel":
                self.panel_shown = True
            elif kind == "xdg_toplevel" and request == "destroy":
                self.destroyed.add(ident)
                self.record(ident)["destroyed"] = True

    def record(self, toplevel):
        """The record of the live xdg_toplevel with that id."""
        return [made for made in self.toplevels if made["id"] == toplevel][-1]

    def typed(self, text):
        """Whether an input method sent the game that text; with None,
        whether the game asked for the on-screen keyboard."""
        self.read()
        return self.panel_shown if text is None else text in self.input

    def window(self, title):
        """The live toplevel with that title, or None."""
        self.read()
        for toplevel, name in self.title.items():
            if name == title and toplevel not in self.destroyed:
                return toplevel
        return None


class Session(GameOnBus):
    """The game as a native Wayland client on the AT-SPI bus, with what its
    WAYLAND_DEBUG log tells of its windows."""

    def __init__(self, game, work, chosen):
        log = os.path.join(work, "wayland.log")
        env = {"WAYLAND_DEBUG": "client"}
        if chosen:
            env["QT_QPA_PLATFORM"] = "wayland"
        else:
            # As a Wayland session starts it: Qt finds its platform alone.
            for name in ("QT_QPA_PLATFORM", "DISPLAY"):
                os.environ.pop(name, None)
        with open(log, "w") as out:
            super().__init__(game, MAIN_TITLE, env, out)
        self.protocol = Protocol(log)

    def find_all(self, root, role, depth=12):
        found = []
        if root is None or depth < 0:
            return found
        if root.getRole() == role:
            found.append(root)
        for child in root:
            found.extend(self.find_all(child, role, depth - 1))
        return found

    def dialog(self, title):
        return self.window(self.pyatspi.ROLE_DIALOG, exactly(title))

    def press(self, obj, what):
        self.act(obj, "Press", what)

    def main_geometry(self):
        return self.geometry(MAIN_TITLE)

    def geometry(self, title):
        toplevel = self.protocol.window(title)
        return self.protocol.geometry.get(toplevel) if toplevel is not None else None

    def lost_connection(self):
        """The compositor's error that ended the game's connection, if any."""
        with open(self.protocol.log, encoding="utf-8", errors="replace") as f:
            for line in f:
                if "wl_display" in line and ".error(" in line:
                    return line.strip()
        return None


# Where a pointer of weston's X11 backend rests for a screenshot: on the
# panel, between its launcher (whose tooltip would show beside the panel) and
# its clock, where its picture stays on the panel. Set for the panel's side.
POINTER_REST = {"top": (300, 2), "left": (4, 300)}
pointer_rest = POINTER_REST["top"]


def screenshot(work, name):
    """weston's screenshot as (width, height, RGB bytes), the pointer of its
    X11 backend on the panel first."""
    if "WESTON_WINDOW" in os.environ:
        xdotool("mousemove", "--window", os.environ["WESTON_WINDOW"], 0, 0)
        xdotool("mousemove", "--window", os.environ["WESTON_WINDOW"], *pointer_rest)
        time.sleep(0.3)
    before = set(os.listdir(work))
    subprocess.run(["weston-screenshooter"], cwd=work, check=True, timeout=30)
    shots = [f for f in set(os.listdir(work)) - before if f.endswith(".png")]
    if len(shots) != 1:
        raise Failure("weston-screenshooter made no single picture: %s" % shots)
    png = os.path.join(work, name + ".png")
    os.rename(os.path.join(work, shots[0]), png)
    ppm = subprocess.run(["convert", png, "ppm:-"], check=True, capture_output=True, timeout=30).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
    width, height = int(header.group(1)), int(header.group(2))
    return width, height, ppm[header.end() :]


class Output:
    """What of weston's output a window may cover: all but the panel, in the
    output's pixels. The panel is found by its colour: one at the side is as
    wide as its clock's text, which depends on the font."""

    def __init__(self, scale, background, side, panel_colour):
        self.scale, self.background, self.side, self.panel_colour = scale, background, side, panel_colour

    def panel_rows_and_columns(self, shot):
        """The rows and the columns that hold the panel's colour."""
        width, height, pixels = shot
        rows, columns = [], set()
        for y in range(height):
            row = pixels[y * width * 3 : (y + 1) * width * 3]
            found = False
            start = row.find(self.panel_colour)
            while start >= 0:
                if start % 3 == 0:
                    found = True
                    columns.add(start // 3)
                    # The first and the last of the row are enough for the edges.
                    last = row.rfind(self.panel_colour)
                    while last % 3 != 0:
                        last = row.rfind(self.panel_colour, 0, last + 2)
                    columns.add(last // 3)
                    break
                start = row.find(self.panel_colour, start + 1)
            if found:
                rows.append(y)
        return rows, columns

    def free(self, shot):
        """(left, top, right, bottom), edges excluded, of the output below or beside the panel."""
        width, height = shot[0], shot[1]
        rows, columns = self.panel_rows_and_columns(shot)
        if not rows:
            raise Failure("the screenshot shows no panel")
        return {
            "top": (0, max(rows) + 1, width, height),
            "bottom": (0, 0, width, min(rows)),
            "left": (max(columns) + 1, 0, width, height),
        }[self.side]

    def shown_box(self, shot):
        """The bounding box of what is not the desktop's background outside
        its panel, as (left, top, right, bottom) edges included, or None."""
        width, _, pixels = shot
        x0, y0, x1, y1 = self.free(shot)
        left, top, right, bottom = width, y1, -1, -1
        for y in range(y0, y1):
            row = pixels[(y * width + x0) * 3 : (y * width + x1) * 3]
            xs = [x0 + i for i in range(x1 - x0) if row[i * 3 : i * 3 + 3] != self.background]
            if xs:
                left, right = min(left, xs[0]), max(right, xs[-1])
                top, bottom = min(top, y), y
        return None if right < 0 else (left, top, right, bottom)


def settled_geometry(session, title, what):
    """The window's geometry once it has held for a second."""
    last = None
    stable_since = time.monotonic()
    # Its geometry settles once the frame and the board are in place.
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        geometry = session.geometry(title)
        if geometry != last:
            last, stable_since = geometry, time.monotonic()
        elif geometry is not None and time.monotonic() - stable_since > 1.0:
            break
        session.pump(0.1)
    if last is None:
        raise Failure("%s: the window gave no geometry" % what)
    return last


def expect_remapped(session, what):
    """No window of the game grew where it stood: each larger size came
    with a new toplevel, which the compositor places afresh."""
    session.protocol.read()
    for toplevel, (old, new) in session.protocol.grown.items():
        raise Failure("%s: %s grew from %dx%d to %dx%d where it stood" % (
            what, session.protocol.title.get(toplevel), old[0], old[1], new[0], new[1]))


def expect_whole(session, work, output, what):
    """The main window, settled, shows whole outside the panel. Its geometry
    is in the output's logical pixels, the screenshot in its pixels."""
    last = settled_geometry(session, MAIN_TITLE, what)
    width, height = last[0] * output.scale, last[1] * output.scale
    shot = screenshot(work, what.replace(" ", "-").replace(":", "-"))
    x0, y0, x1, y1 = output.free(shot)
    box = output.shown_box(shot)
    print(
        "%s: window %dx%d (%dx%d px), shown at %s on a %dx%d-px output, free beside the panel %s"
        % (what, last[0], last[1], width, height, box, shot[0], shot[1], (x0, y0, x1, y1)),
        flush=True,
    )
    if width > x1 - x0 or height > y1 - y0:
        raise Failure("%s: a %dx%d window does not fit the %dx%d px beside the panel"
                      % (what, width, height, x1 - x0, y1 - y0))
    if box is None or (box[2] - box[0] + 1, box[3] - box[1] + 1) != (width, height):
        raise Failure("%s: the screenshot shows %s of a %dx%d window" % (what, box, width, height))
    return last, box


def xdotool(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True, timeout=30)


def click(x, y, times=1):
    """A left click (or times of them, as one double-click) at that point of
    weston's output (scale 1). weston's X11 backend moves its pointer by the
    X pointer's moves, from where its own pointer stood: both first go to
    the window's corner, where they stop."""
    window = os.environ["WESTON_WINDOW"]
    xdotool("mousemove", "--window", window, 0, 0)
    time.sleep(0.2)
    xdotool("mousemove", "--window", window, x // 2, y // 2)
    time.sleep(0.2)
    xdotool("mousemove", "--window", window, x, y)
    time.sleep(0.2)
    xdotool("click", "--repeat", times, "--delay", 50, 1)


def maximise_button(box):
    """The centre of the maximise button in the title bar Qt draws on a
    window shown at box: 18 px wide, 5 px left of the close button, which
    stands 8 px from the right edge, both centred in the 30-px bar."""
    return box[2] - 8 - 18 - 5 - 9, box[1] + 15


def title_bar(box):
    """The middle of the title bar Qt draws on a window shown at box, on its title."""
    return (box[0] + box[2]) // 2, box[1] + 15


def maximise_and_type(session, work, title, box, what, point=maximise_button, clicks=1):
    """Clicks the maximise button of the window shown at box (or clicks
    that many times where point says), then types keys, with the game
    still connected after each. The clicks have arrived once the game asks
    the compositor to maximise the window, or, on a title bar, to move it
    at each press, as Qt's title bar does at a press there."""
    x, y = point(box)
    protocol = session.protocol
    toplevel = protocol.window(title)
    asked = protocol.maximise_requests.get(toplevel, 0)
    moves = protocol.move_requests.get(toplevel, 0)
    click(x, y, clicks)
    session.wait_for(lambda: protocol.window(title) is None
                     or protocol.maximise_requests.get(toplevel, 0) > asked
                     or (point != maximise_button and protocol.move_requests.get(toplevel, 0) >= moves + clicks),
                     20, "%s: %d clicks at (%d, %d) taken by the title bar" % (what, clicks, x, y))
    print("%s: %d clicks at (%d, %d): %d maximise and %d move requests" % (
        what, clicks, x, y, protocol.maximise_requests.get(toplevel, 0) - asked,
        protocol.move_requests.get(toplevel, 0) - moves), flush=True)
    for keys in (["Right", "Down"], ["Left", "Up"]):
        session.pump(1.0)
        xdotool("key", "--delay", 100, *keys)
        session.pump(1.0)
        lost = session.lost_connection()
        if lost is not None:
            raise Failure("%s: the compositor ended the game: %s" % (what, lost))
        session.alive()
    if session.protocol.window(title) is None:
        raise Failure("%s: %s has gone" % (what, title))


def changed_box(before, after, below):
    """The bounding box of the pixels that differ between two screenshots,
    from row below on."""
    width, height = before[0], before[1]
    left, top, right, bottom = width, height, -1, -1
    for y in range(below, height):
        a = before[2][y * width * 3 : (y + 1) * width * 3]
        b = after[2][y * width * 3 : (y + 1) * width * 3]
        if a == b:
            continue
        xs = [x for x in range(width) if a[x * 3 : x * 3 + 3] != b[x * 3 : x * 3 + 3]]
        left, right = min(left, xs[0]), max(right, xs[-1])
        top, bottom = min(top, y), y
    return None if right < 0 else (left, top, right, bottom)


def open_dialog(session, work, output, item, title):
    """Opens the dialog TITLE by the menu item ITEM; returns it on the
    accessibility bus and its box in the screenshot, where it is what
    changed below the main window's title bar, which only turns inactive.
    Nothing else may change meanwhile: no clock may run."""
    _, main_box = expect_whole(session, work, output, "before " + title)
    before = screenshot(work, "before-" + title.replace(" ", "-"))
    session.press(session.menu_item(exactly(item)), item)
    window = session.wait_for(lambda: session.dialog(title), 20, "dialog %s on the accessibility bus" % title)
    size = settled_geometry(session, title, title)
    box = changed_box(before, screenshot(work, title.replace(" ", "-")), main_box[1] + 30)
    if box is None or (box[2] - box[0] + 1, box[3] - box[1] + 1) != size:
        raise Failure("%s: a %dx%d dialog, found at %s in the screenshot" % (title, size[0], size[1], box))
    return window, box


def main():
    game, work, scale, colour, side, panel_colour = sys.argv[1:7]
    steps = sys.argv[7:]
    output = Output(int(scale), bytes.fromhex(colour), side, bytes.fromhex(panel_colour))
    global pointer_rest
    pointer_rest = POINTER_REST.get(side, pointer_rest)
    session = Session(game, work, os.environ.get("GAME_PLATFORM") != "found")
    try:
        for step in steps:
            kind, _, arg = step.partition(":")
            if kind == "first":
                settled, _ = expect_whole(session, work, output, "first window")
                # Mapped once: its first board is in place before the compositor places it.
                if session.protocol.made.get(MAIN_TITLE) != 1:
                    raise Failure("the first window was mapped %s times" % session.protocol.made.get(MAIN_TITLE))
                # What the game asked the compositor before its first window
                # (the room a maximised window gets) never showed.
                made = session.protocol.toplevels
                before = made[: [m["title"] for m in made].index(MAIN_TITLE)]
                for toplevel in before:
                    if toplevel["drawn"] or not toplevel["destroyed"]:
                        raise Failure("a window made before the main window, %s" % toplevel)
                print("before the first window: %s" % before, flush=True)
                # Its first frame already has the size it keeps: the compositor
                # places it by that frame, which must not run on past the screen.
                first = made[[m["title"] for m in made].index(MAIN_TITLE)]["first_size"]
                if first != settled:
                    raise Failure("the first window's first frame was %s, then it took %s" % (first, settled))
            elif kind == "board":
                before = session.main_geometry()
                session.press(session.menu_item(exactly(arg)), arg)
                session.wait_for(lambda: session.main_geometry() not in (None, before), 20, "new size after " + arg)
                expect_whole(session, work, output, arg)
                expect_remapped(session, arg)
            elif kind == "custom":
                before = session.main_geometry()
                session.press(session.menu_item(exactly("Personalizado...")), "Personalizado...")
                window = session.wait_for(lambda: session.dialog("Personalizar Tablero"), 20, "Personalizar Tablero")
                fields = session.find_all(window, session.pyatspi.ROLE_TEXT)
                if len(fields) != 3:
                    raise Failure("Personalizar Tablero has %d text fields, not 3" % len(fields))
                for field, value in zip(fields, arg.split(":")):
                    field.queryEditableText().setTextContents(value)
                session.press(session.find(window, session.pyatspi.ROLE_PUSH_BUTTON, exactly("Aceptar")), "Aceptar")
                session.wait_for(lambda: session.main_geometry() not in (None, before), 20, "new size after " + arg)
                expect_whole(session, work, output, "custom " + arg)
                expect_remapped(session, "custom " + arg)
            elif kind == "dialog":
                item, title, button = arg.split(":")
                main = session.protocol.window(MAIN_TITLE)
                session.press(session.menu_item(exactly(item)), item)
                dialog = session.wait_for(lambda: session.protocol.window(title), 20, "dialog " + title)
                if session.protocol.parent.get(dialog) != main:
                    raise Failure("%s is not a child of the main window (parent %s, main %s)"
                                  % (title, session.protocol.parent.get(dialog), main))
                print("%s: a child of the main window" % title, flush=True)
                window = session.wait_for(lambda: session.dialog(title), 20, "dialog %s on the accessibility bus" % title)
                session.press(session.find(window, session.pyatspi.ROLE_PUSH_BUTTON, exactly(button)), button)
                session.wait_for(lambda: session.protocol.window(title) is None, 20, "closing of " + title)
            elif kind == "maximise":
                _, box = expect_whole(session, work, output, "before maximise")
                # A game in progress: the board's keys uncover the cursor's square.
                xdotool("key", "space")
                maximise_and_type(session, work, MAIN_TITLE, box, "maximise")
                expect_whole(session, work, output, "after maximise")
            elif kind == "title-double-click":
                _, box = expect_whole(session, work, output, "before the double-click")
                xdotool("key", "space")
                maximise_and_type(session, work, MAIN_TITLE, box, "double-click", title_bar, 2)
                _, after = expect_whole(session, work, output, "after the double-click")
                if after != box:
                    raise Failure("the window stood at %s before the double-click, at %s after" % (box, after))
            elif kind == "maximise-dialog":
                item, title, button = arg.split(":")
                main_shown = session.main_geometry()
                window, box = open_dialog(session, work, output, item, title)
                maximise_and_type(session, work, title, box, "maximise " + title)
                session.press(session.find(window, session.pyatspi.ROLE_PUSH_BUTTON, exactly(button)), button)
                session.wait_for(lambda: session.protocol.window(title) is None, 20, "closing of " + title)
                if session.main_geometry() != main_shown:
                    raise Failure("the main window is %s after %s, not %s" % (session.main_geometry(), title, main_shown))
                expect_whole(session, work, output, "after maximise " + title)
            elif kind == "osk-letter":
                before = session.main_geometry()
                window, box = open_dialog(session, work, output, "Personalizado...", "Personalizar Tablero")
                fields = session.find_all(window, session.pyatspi.ROLE_TEXT)
                labels = session.find_all(window, session.pyatspi.ROLE_LABEL)
                texts = [f.queryText().getText(0, -1) for f in fields] + [label.name for label in labels]
                # A tap on the rows, as on a touch desktop, brings the keyboard:
                # the field stands 86 x 12 px into the dialog, 35 x 24 px, below
                # the 30-px title bar and beside the 3-px border.
                click(box[0] + 3 + 86 + 17, box[1] + 30 + 12 + 12)
                session.wait_for(lambda: session.protocol.typed(None), 20, "the on-screen keyboard")
                session.pump(1.0)
                shot = screenshot(work, "keyboard")
                click(shot[0] // 2 - 360 + 30, shot[1] - 200 + 25)
                session.wait_for(lambda: session.protocol.typed("q"), 20, "the on-screen keyboard's q at the game")
                # Its Enter, which commits what it typed.
                click(shot[0] // 2 - 360 + 60 * 10 + 60, shot[1] - 200 + 50 + 25)
                session.pump(1.0)
                after = [f.queryText().getText(0, -1) for f in fields] + [label.name for label in labels]
                print("fields and labels %s, after the keyboard's q %s" % (texts, after), flush=True)
                if after != texts:
                    raise Failure("the keyboard's q made the fields and labels %s, not %s" % (after, texts))
                session.press(session.find(window, session.pyatspi.ROLE_PUSH_BUTTON, exactly("Aceptar")), "Aceptar")
                session.wait_for(lambda: session.protocol.window("Personalizar Tablero") is None, 20,
                                 "Aceptar to build the board the fields show")
                if session.main_geometry() != before:
                    raise Failure("the board shown was %s, Aceptar built %s" % (before, session.main_geometry()))
            else:
                raise Failure("unknown step %s" % step)
        print("wayland steps passed", flush=True)
        return 0
    except Failure as failure:
        print("FAIL:", failure, flush=True)
        return 1
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
