"""The real game on an AT-SPI bus of its own, as a screen reader reaches it.

Shared by the tests that drive the game through its accessibility interface
alone. Run it inside a private D-Bus session (dbus-run-session): it starts
the AT-SPI bus and registry, then the game with its accessibility bridge on,
and finds the game's application on the bus by its process id.
"""

import os
import re
import subprocess
import time

ACTION_LIMIT = 1.0  # seconds an accessibility call may take


class Failure(Exception):
    pass


# The failed checks of a run, which fails if it holds any.
failures = []


def check(condition, message):
    """Records a failed check and goes on, so one run shows every fault."""
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def wait_bus(name, path, iface_method, seconds):
    for _ in range(int(seconds * 10)):
        done = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=" + name, path, iface_method],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        if done.returncode == 0:
            return
        time.sleep(0.1)
    raise Failure("%s did not come up on the session bus" % name)


def exactly(name):
    """A name pattern that matches that very name and nothing longer."""
    return "^%s$" % re.escape(name)


class GameOnBus:
    """The AT-SPI bus, the registry and the game, with the game's main window."""

    def __init__(self, game, main_title, env=None, output=None):
        self.children = []
        self.children.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"]))
        wait_bus("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress", 20)
        self.children.append(subprocess.Popen(["/usr/libexec/at-spi2-registryd"]))
        # Only now: the client library asks the session bus for the AT-SPI bus
        # when it is first imported.
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import GLib
        import pyatspi

        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.listen(pyatspi)

        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **(env or {}))
        self.game = subprocess.Popen([game], env=env, stdout=output, stderr=output)
        self.children.append(self.game)
        self.app = None
        deadline = time.monotonic() + 30
        while self.app is None:
            self.alive()
            if time.monotonic() > deadline:
                raise Failure("the game did not appear on the AT-SPI bus")
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == self.game.pid:
                    self.app = app
            self.pump(0.1)
        self.frame = self.wait_for(lambda: self.find(self.app, pyatspi.ROLE_FRAME, exactly(main_title)), 20, "the main window")

    def slow_registry(self, seconds, log):
        """Makes the AT-SPI registry send each of its messages that much late,
        as a busy registry does: strace, attached to it, delays every sendmsg
        call and writes each one it delayed to log, marked (DELAYED)."""
        address = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            capture_output=True,
            text=True,
            check=True,
        ).stdout.strip()
        # Whichever registry owns the name: the bus may have started one itself.
        owner = subprocess.run(
            [
                "dbus-send",
                "--bus=" + address,
                "--print-reply=literal",
                "--dest=org.freedesktop.DBus",
                "/org/freedesktop/DBus",
                "org.freedesktop.DBus.GetConnectionUnixProcessID",
                "string:org.a11y.atspi.Registry",
            ],
            capture_output=True,
            text=True,
            check=True,
        ).stdout.split()[-1]
        tracer = subprocess.Popen(
            ["strace", "-qq", "-o", log, "-e", "trace=sendmsg", "-e", "inject=sendmsg:delay_enter=%d" % (seconds * 1e6), "-p", owner]
        )
        self.children.append(tracer)

        def attached():
            with open("/proc/%s/status" % owner) as status:
                return "TracerPid:\t%d\n" % tracer.pid in status.read()

        self.wait_for(attached, 10, "strace to attach to the registry (process %s)" % owner)

    def listen(self, pyatspi):
        """Registers what listens to the game's events; nothing by default."""

    def close(self):
        for child in reversed(self.children):
            if child.poll() is None:
                child.terminate()
                try:
                    child.wait(5)
                except subprocess.TimeoutExpired:
                    child.kill()
                    child.wait()

    def pump(self, seconds):
        """Delivers the bus's events for that long."""
        end = time.monotonic() + seconds
        while True:
            while self.context.iteration(False):
                pass
            if time.monotonic() >= end:
                return
            time.sleep(0.01)

    def alive(self):
        status = self.game.poll()
        if status is not None:
            raise Failure("the game died (exit status %d)" % status)

    def wait_for(self, probe, seconds, what):
        end = time.monotonic() + seconds
        while True:
            self.alive()
            found = probe()
            if found:
                return found
            if time.monotonic() > end:
                raise Failure("waited %g s for %s" % (seconds, what))
            self.pump(0.1)

    def find(self, root, role=None, name=None, depth=12):
        """The first descendant with that role and a name that name (a regex) matches."""
        if root is None or depth < 0:
            return None
        try:
            if (role is None or root.getRole() == role) and (name is None or re.search(name, root.name or "")):
                return root
            if root.getRole() == self.pyatspi.ROLE_TABLE or "Table" in self.pyatspi.listInterfaces(root):
                return None  # its cells are read through the table
            for child in root:
                found = self.find(child, role, name, depth - 1)
                if found is not None:
                    return found
        except Exception:  # gone while it was read, as a closing dialog goes
            return None
        return None

    def window(self, role_or_roles, name):
        """The game's top-level window of that role (or roles) whose name matches name."""
        roles = role_or_roles if isinstance(role_or_roles, tuple) else (role_or_roles,)
        for window in self.app:
            try:
                if window is not None and window.getRole() in roles and re.search(name, window.name or ""):
                    return window
            except Exception:  # gone while it was read, as a closing dialog goes
                continue
        return None

    def menu_item(self, name):
        # A checkable item is a check box on Qt 6.4, whose menu items do not say they can be checked.
        item = self.find(self.frame, self.pyatspi.ROLE_MENU_ITEM, name) or self.find(
            self.frame, self.pyatspi.ROLE_CHECK_BOX, name
        )
        if item is None:
            raise Failure("no menu item %s" % name)
        return item

    def act(self, obj, action, what, ends_game=False):
        """Runs an accessibility action; it must return within a second."""
        actions = obj.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if action not in names:
            raise Failure("%s has no action %s (it has %s)" % (what, action, names))
        start = time.monotonic()
        try:
            actions.doAction(names.index(action))
        except Exception as error:
            raise Failure("%s: the action %s gave no answer: %s" % (what, action, error))
        took = time.monotonic() - start
        if took > ACTION_LIMIT:
            raise Failure("%s: the action %s took %.1f s to return" % (what, action, took))
        if not ends_game:
            self.alive()
        return start
