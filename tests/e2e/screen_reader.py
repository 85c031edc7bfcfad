#!/usr/bin/python3
"""What a screen reader finds of the player over AT-SPI, and what its press actions do.

    screen_reader.py <player> <report> <media file>

Starts the player (on $DISPLAY, on the session bus this runs on), writes one line per finding to
<report> as tab-separated fields, and leaves the judging to the test that reads it:
    tree <depth> <role> <name> <description> <value> <min> <max> <actions (comma-separated)>
    bar-after-increase <value>
    description-after <button> <description>
    heard <event> <role of its source>    (every announcement while a file opens and plays)
    bar-after-playing <min> <max>
    label-after-playing <name>
    exit <code>
The media file is opened as a screen reader's user does it: the open button's press, its name
typed into the dialog's name field, the dialog's open button pressed.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

CEILING = 120  # seconds; far beyond what any run needs, for a loaded machine
STEP = 0.05


def wait_for(what, condition):
    deadline = time.monotonic() + CEILING
    while time.monotonic() < deadline:
        # Announcements arrive through the main loop's context.
        while GLib.MainContext.default().iteration(False):
            pass
        found = condition()
        if found:
            return found
        time.sleep(STEP)
    sys.exit(f"gave up waiting for {what}")


def fresh(accessible):
    accessible.clear_cache()
    return accessible


def window_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.get_process_id() != pid:
            continue
        for window in app:
            # Complete once its controls are there: the frame comes before its children.
            if window is not None and window.getRole() == pyatspi.ROLE_FRAME and window.childCount:
                return window
    return None


def value_of(accessible):
    try:
        v = accessible.queryValue()
        return [str(v.currentValue), str(v.minimumValue), str(v.maximumValue)]
    except NotImplementedError:
        return ["", "", ""]


def actions_of(accessible):
    try:
        a = accessible.queryAction()
        return [a.getName(i) for i in range(a.nActions)]
    except NotImplementedError:
        return []


def walk(accessible, depth, out):
    fresh(accessible)
    fields = ["tree", str(depth), accessible.getRoleName(), accessible.name,
              accessible.description, *value_of(accessible), ",".join(actions_of(accessible))]
    out.write("\t".join(fields) + "\n")
    for child in accessible:
        walk(child, depth + 1, out)


def child_named(window, name):
    for child in window:
        if child.name == name:
            return child
    sys.exit(f"no control named {name}")


def do_action(accessible, name):
    a = accessible.queryAction()
    for i in range(a.nActions):
        if a.getName(i) == name:
            return a.doAction(i)
    sys.exit(f"{accessible.name} has no action {name}")


def press_and_read(window, button, out):
    before = fresh(window).description
    do_action(child_named(window, button), "Press")
    after = wait_for(f"the description to change from {before!r}",
                     lambda: fresh(window).description != before and window.description)
    out.write(f"description-after\t{button}\t{after}\n")


def announce_screen_reader():
    """Says on the session bus what a desktop says when its screen reader starts; Qt's bridge
    starts on this, without being told by the environment."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    for prop in ("IsEnabled", "ScreenReaderEnabled"):
        session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                          GLib.Variant("(ssv)", ("org.a11y.Status", prop, GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NONE, CEILING * 1000)


def dialog_of(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            for top in app:
                if top is not None and top.getRoleName() == "dialog":
                    return top
    return None


def find(accessible, role, name):
    if accessible.getRoleName() == role and accessible.name == name:
        return accessible
    for child in accessible:
        found = find(child, role, name)
        if found:
            return found
    return None


class Heard:
    """What the player's window announces of itself, as a screen reader is told it."""

    KINDS = ("object:property-change:accessible-name",
             "object:property-change:accessible-description", "object:text-changed")

    def __init__(self, window):
        self.window = window
        self.lines = []
        # What was announced before (the repeat presses) is out of the way once a question asked
        # after it has its answer and the signals queued meanwhile have been dispatched.
        fresh(window).description
        while GLib.MainContext.default().iteration(False):
            pass
        pyatspi.Registry.registerEventListener(self.on_event, *self.KINDS)

    def on_event(self, event):
        try:
            source = event.source
            if source != self.window and source.parent != self.window:
                return  # the open dialog's, or gone already
            self.lines.append(f"heard\t{event.type}\t{source.getRoleName()}\n")
        except GLib.Error:
            pass

    def stop(self):
        pyatspi.Registry.deregisterEventListener(self.on_event, *self.KINDS)


def open_and_play(player, window, media, out):
    heard = Heard(window)
    do_action(child_named(window, "Open"), "Press")
    dialog = wait_for("the open dialog", lambda: dialog_of(player.pid))
    find(dialog, "text", "File name:").queryEditableText().setTextContents(media)
    do_action(find(dialog, "push button", "Open"), "Press")
    wait_for("the loaded eyes", lambda: fresh(window).description == "loaded")
    do_action(child_named(window, "Play"), "Press")
    # Two progress ticks: by then the marquee has stepped some eight times.
    bar = child_named(window, "Position")
    wait_for("two seconds played", lambda: float(value_of(fresh(bar))[0] or 0) >= 2000)
    heard.stop()
    out.writelines(heard.lines)
    out.write("bar-after-playing\t" + "\t".join(value_of(fresh(bar))[1:]) + "\n")
    for child in window:
        if fresh(child).getRoleName() == "label":
            out.write(f"label-after-playing\t{child.name}\n")


def main():
    player_path, report, media = sys.argv[1], sys.argv[2], sys.argv[3]
    pyatspi.Registry.getDesktop(0)  # starts the accessibility bus before the player looks for it
    announce_screen_reader()
    player = subprocess.Popen([player_path])
    try:
        observe(player, report, media)
    finally:
        if player.poll() is None:
            player.kill()


def observe(player, report, media):
    with open(report, "w", encoding="utf-8") as out:
        window = wait_for("the player's window", lambda: window_of(player.pid))
        walk(window, 0, out)

        bar = child_named(window, "Position")
        if "Increase" in actions_of(bar):
            do_action(bar, "Increase")
        out.write(f"bar-after-increase\t{value_of(fresh(bar))[0]}\n")

        press_and_read(window, "Repeat", out)
        press_and_read(window, "Repeat", out)
        open_and_play(player, window, media, out)

        do_action(child_named(window, "Exit"), "Press")
        try:
            code = player.wait(CEILING)
        except subprocess.TimeoutExpired:
            player.kill()
            code = "still running"
        out.write(f"exit\t{code}\n")


if __name__ == "__main__":
    main()
