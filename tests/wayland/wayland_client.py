#!/usr/bin/python3
"""Drives the real game as a native Wayland client on a headless weston.

Runs inside a D-Bus session of its own (dbus-run-session), with WAYLAND_DISPLAY
naming a weston started with --debug, so that weston-screenshooter works. It
starts the AT-SPI bus and registry and the game (QT_QPA_PLATFORM=wayland),
follows the window geometry the game gives its windows (WAYLAND_DEBUG), and
checks in weston's screenshots that the main window shows whole, below the
desktop's panel. Menu commands go through the accessibility bus's actions.

usage: wayland_client.py GAME WORK_DIR SCALE BACKGROUND STEP...
  first           the window opened first shows whole
  board:NAME      the level menu's item NAME, through its action; the grown
                  window shows whole
  custom:ROWS:COLS:MINES
                  Personalizar Tablero filled in and accepted through the
                  accessibility bus; the grown window shows whole
  dialog:ITEM:TITLE:BUTTON
                  the menu item ITEM opens the dialog TITLE as a child of
                  the main window, which BUTTON then closes
SCALE is the output's scale, BACKGROUND weston's background colour as RRGGBB.
The panel is 32 px high at scale 1.
"""

import os
import re
import subprocess
import sys
import time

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

    def __init__(self, log):
        self.log = log
        self.offset = 0
        self.toplevel_of = {}  # xdg_surface id -> xdg_toplevel id
        self.title = {}  # xdg_toplevel id -> title
        self.parent = {}  # xdg_toplevel id -> parent xdg_toplevel id
        self.geometry = {}  # xdg_toplevel id -> (width, height)
        self.destroyed = set()

    def read(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            f.seek(self.offset)
            text = f.read()
        # Only whole lines; the rest waits for the next read.
        end = text.rfind("\n") + 1
        self.offset += len(text[:end].encode("utf-8", errors="replace"))
        for line in text[:end].splitlines():
            found = self.REQUEST.search(line)
            if found is None:
                continue
            kind, ident, request, args = found.group(1), int(found.group(2)), found.group(3), found.group(4)
            if kind == "xdg_surface" and request == "get_toplevel":
                toplevel = int(self.TOPLEVEL.search(args).group(1))
                self.toplevel_of[ident] = toplevel
                self.title.pop(toplevel, None)
                self.parent.pop(toplevel, None)
                self.geometry.pop(toplevel, None)
                self.destroyed.discard(toplevel)
            elif kind == "xdg_surface" and request == "set_window_geometry" and ident in self.toplevel_of:
                x, y, w, h = (int(v) for v in args.split(","))
                self.geometry[self.toplevel_of[ident]] = (w, h)
            elif kind == "xdg_toplevel" and request == "set_title":
                self.title[ident] = args.strip('"')
            elif kind == "xdg_toplevel" and request == "set_parent":
                found_parent = self.TOPLEVEL.search(args)
                self.parent[ident] = int(found_parent.group(1)) if found_parent else None
            elif kind == "xdg_toplevel" and request == "destroy":
                self.destroyed.add(ident)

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

    def __init__(self, game, work):
        log = os.path.join(work, "wayland.log")
        with open(log, "w") as out:
            super().__init__(game, MAIN_TITLE, {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DEBUG": "client"}, out)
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
        toplevel = self.protocol.window(MAIN_TITLE)
        return self.protocol.geometry.get(toplevel) if toplevel is not None else None


def screenshot(work, name):
    """weston's screenshot as (width, height, RGB bytes)."""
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


def shown_box(shot, panel, background):
    """The bounding box of what is not the desktop's background below its
    panel, as (left, top, right, bottom) edges included, or None."""
    width, height, pixels = shot
    left, top, right, bottom = width, height, -1, -1
    for y in range(panel, height):
        row = pixels[y * width * 3 : (y + 1) * width * 3]
        xs = [x for x in range(width) if row[x * 3 : x * 3 + 3] != background]
        if xs:
            left, right = min(left, xs[0]), max(right, xs[-1])
            top, bottom = min(top, y), y
    return None if right < 0 else (left, top, right, bottom)


def expect_whole(session, work, scale, background, what):
    """The main window, settled, shows whole below the panel. Its geometry
    is in the output's logical pixels, the screenshot in its pixels."""
    last = None
    stable_since = time.monotonic()
    # Its geometry settles once the frame and the board are in place.
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        geometry = session.main_geometry()
        if geometry != last:
            last, stable_since = geometry, time.monotonic()
        elif geometry is not None and time.monotonic() - stable_since > 1.0:
            break
        time.sleep(0.1)
    if last is None:
        raise Failure("%s: the main window gave no geometry" % what)
    width, height = last[0] * scale, last[1] * scale
    panel = 32 * scale
    shot = screenshot(work, what.replace(" ", "-"))
    box = shown_box(shot, panel, background)
    print(
        "%s: window %dx%d (%dx%d px), shown at %s on a %dx%d-px output"
        % (what, last[0], last[1], width, height, box, shot[0], shot[1]),
        flush=True,
    )
    if width > shot[0] or height > shot[1] - panel:
        raise Failure("%s: a %dx%d window does not fit a %dx%d output below its %d-px panel"
                      % (what, width, height, shot[0], shot[1], panel))
    if box is None or (box[2] - box[0] + 1, box[3] - box[1] + 1) != (width, height):
        raise Failure("%s: the screenshot shows %s of a %dx%d window" % (what, box, width, height))
    return last, box


def main():
    game, work, scale, colour = sys.argv[1:5]
    steps = sys.argv[5:]
    scale = int(scale)
    background = bytes.fromhex(colour)
    session = Session(game, work)
    try:
        for step in steps:
            kind, _, arg = step.partition(":")
            if kind == "first":
                expect_whole(session, work, scale, background, "first window")
            elif kind == "board":
                before = session.main_geometry()
                session.press(session.menu_item(exactly(arg)), arg)
                session.wait_for(lambda: session.main_geometry() not in (None, before), 20, "new size after " + arg)
                expect_whole(session, work, scale, background, arg)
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
                expect_whole(session, work, scale, background, "custom " + arg)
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
