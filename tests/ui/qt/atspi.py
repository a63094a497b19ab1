#!/usr/bin/python3
"""What a screen reader on Debian (Orca) reads of the running program through AT-SPI: the
disclaimer a modal dialog named and described, closed by its button's action; every field and
list with its label (by name or by the labelled-by relation) and its unit as its description;
the web address a link with an action (pressed in the suites, which record what it opens); and
the results announced by a notification that shows with their text. Run on a display and a session bus of its own:

    tools/xvfb-test.sh dbus-run-session -- tests/ui/qt/atspi.py build/release/ui/ohmira [--tree]
"""

import argparse
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(what, ok, detail=""):
    print(("ok:   " if ok else "FAIL: ") + what + ("" if ok else "  (%s)" % (detail,)))
    if not ok:
        failures.append(what)
    return ok


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, state, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        try:
            found = state()
        except Exception:  # an object went while it was read: ask again
            found = None
        if found:
            return found
        time.sleep(0.02)
    check(what + " within %d s" % seconds, False)
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def relations(node, kind):
    return [r.getTarget(i) for r in node.getRelationSet() if r.getRelationType() == kind
            for i in range(r.getNTargets())]


def find(root, role, name=None):
    for node in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def dump(node, depth=0):
    """One line an object, as the tree's figures in a note show it."""
    if depth == 0 or "showing" in states(node):
        labelled = [t.name for t in relations(node, pyatspi.RELATION_LABELLED_BY)]
        print("%s%s %r%s%s%s" % ("  " * depth, node.getRoleName(), node.name,
                                 " desc=%r" % node.description if node.description else "",
                                 " labelled-by=%r" % labelled if labelled else "",
                                 " modal" if "modal" in states(node) else ""))
        for child in node:
            if child is not None:
                dump(child, depth + 1)


def app_named(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def press(node, action_name="Press"):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("%s %r has the action %r" % (node.getRoleName(), node.name, action_name),
          action_name in names, names)
    if action_name in names:
        action.doAction(names.index(action_name))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--tree", action="store_true", help="print the window's tree too")
    arguments = parser.parse_args()

    shown = []  # (role, name) of every object that showed, as Orca hears of them
    pyatspi.Registry.registerEventListener(
        lambda event: shown.append((event.source.getRoleName(), event.source.name))
        if event.detail1 == 1 else None,
        "object:state-changed:showing")

    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                       LANG="cs_CZ.UTF-8", LC_ALL="cs_CZ.UTF-8")
    program = subprocess.Popen([arguments.program], env=environment)
    try:
        app = wait_for("the program on the accessibility bus", lambda: app_named("Ohmira"))
        if app is None:
            return 1
        box = wait_for("the disclaimer", lambda: find(app, "dialog"))
        if box is None:
            return 1
        if arguments.tree:
            dump(box)
        check("the disclaimer is a modal dialog", "modal" in states(box))
        check("the disclaimer is named by its caption", box.name == "Ohmira", box.name)
        check("the disclaimer is described by its message",
              box.description.startswith("ZBAVENÍ SE ODPOVĚDNOSTI"), box.description[:40])
        press(find(box, "push button", "OK"))
        frame = wait_for("the main window", lambda: next(
            (c for c in app if c is not None and c.getRoleName() != "dialog"), None))
        if frame is None:
            return 1
        check("the main window is a frame", frame.getRoleName() == "frame", frame.getRoleName())

        tabs = find(frame, "page tab list")
        pages = {tab.name: tab for tab in tabs if tab is not None and tab.getRoleName() == "page tab"}
        check("four pages", len(pages) == 4, list(pages))
        link = find(frame, "link")
        check("the web address is a link", link is not None)
        if link is not None:
            check("the link says the address", "www" in link.name, link.name)
            # Its action itself is pressed in the suites (tests/ui/qt): here it would open a browser.
            action = link.queryAction()
            check("the link has the action Press",
                  "Press" in [action.getName(i) for i in range(action.nActions)])

        wanted = {
            "Průřez:": ("text", "mm²"), "Průměr:": ("text", "mm"),
            "Celkový příkon:": ("text", "W"), "Předpokládaný proud:": ("text", "A"),
            "Počet fází:": ("combo box", ""), "Typ spotřebiče": ("combo box", ""),
            "Jistič:": ("combo box", "A"), "Průřez vodiče:": ("combo box", "mm²"),
        }
        for index, (page, tab) in enumerate(pages.items()):
            if index == 0:
                continue
            press(tab, tab.queryAction().getName(0))
            wait_for("the page %s" % page, lambda: tabs.name == page)
            if arguments.tree and index == 2:
                dump(frame)
            for node in walk(frame):
                if node.getRoleName() not in ("text", "combo box") or "showing" not in states(node):
                    continue
                labels = [t.name for t in relations(node, pyatspi.RELATION_LABELLED_BY)]
                name = node.name if node.name in wanted else next(
                    (label for label in labels if label in wanted), None)
                if name is None:
                    continue
                role, unit = wanted[name]
                check("%s: a %s named or labelled %r, described %r" % (page, role, name, unit),
                      node.getRoleName() == role and node.description == unit,
                      (node.getRoleName(), node.name, labels, node.description))

        # Two picks and a power: the results are said by a notification that shows with them.
        tab = list(pages.values())[2]
        press(tab, tab.queryAction().getName(0))
        wait_for("the breaker page", lambda: tabs.name == tab.name)
        breaker = [n for n in walk(frame) if "showing" in states(n)]
        lists = [n for n in breaker if n.getRoleName() == "combo box"]
        power = next(n for n in breaker if n.getRoleName() == "text" and n.name == "Celkový příkon:")
        check("the breaker page has its two lists", len(lists) == 2, len(lists))
        for combo in lists:
            # The down arrow picks a list's first entry, as a user of the keyboard picks.
            line = find(combo, "text") or combo  # an editable list's line takes the focus
            line.queryComponent().grabFocus()
            wait_for("the list %r has the focus" % combo.name,
                     lambda: any("focused" in states(n) for n in walk(combo)))
            subprocess.run(["xdotool", "key", "Down"], check=True)
        del shown[:]
        power.queryComponent().grabFocus()
        wait_for("the power has the focus", lambda: "focused" in states(power))
        subprocess.run(["xdotool", "key", "ctrl+a", "BackSpace", "2", "3", "0", "0"], check=True)
        results = "Předpokládaný proud 9 A, Doporučený jistič B16"
        # A machine slow enough to pause between the keys says what each step gave first.
        said = wait_for("a notification showing the results",
                        lambda: [n for r, n in shown if r == "notification" and n == results])
        check("the notification says the results last",
              said and [n for r, n in shown if r == "notification"][-1] == results, shown)
    finally:
        program.terminate()
        program.wait(10)
    print("AT-SPI: %d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
