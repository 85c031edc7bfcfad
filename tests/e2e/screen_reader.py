#!/usr/bin/python3
"""What a screen reader finds of the player over AT-SPI, and what its press actions do.

    screen_reader.py <player> <report>

Starts the player (on $DISPLAY, on the session bus this runs on), writes one line per finding to
<report> as tab-separated fields, and leaves the judging to the test that reads it:
    tree <depth> <role> <name> <description> <value> <min> <max> <actions (comma-separated)>
    bar-after-increase <value>
    description-after <button> <description>
    exit <code>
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


def main():
    player_path, report = sys.argv[1], sys.argv[2]
    pyatspi.Registry.getDesktop(0)  # starts the accessibility bus before the player looks for it
    announce_screen_reader()
    player = subprocess.Popen([player_path])
    with open(report, "w", encoding="utf-8") as out:
        window = wait_for("the player's window", lambda: window_of(player.pid))
        walk(window, 0, out)

        bar = child_named(window, "Position")
        if "Increase" in actions_of(bar):
            do_action(bar, "Increase")
        out.write(f"bar-after-increase\t{value_of(fresh(bar))[0]}\n")

        press_and_read(window, "Repeat", out)
        press_and_read(window, "Repeat", out)

        do_action(child_named(window, "Exit"), "Press")
        try:
            code = player.wait(CEILING)
        except subprocess.TimeoutExpired:
            player.kill()
            code = "still running"
        out.write(f"exit\t{code}\n")


if __name__ == "__main__":
    main()
