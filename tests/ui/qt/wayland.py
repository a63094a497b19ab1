#!/usr/bin/python3
"""The program as a Wayland desktop runs it: native Wayland (QT_QPA_PLATFORM=wayland) in Weston,
whose X11 backend on this display gives it a seat that real keys (xdotool) reach. The disclaimer
closed with Enter, the cross-section page's main path (2,5 gives 4,90625), a box over the window
closed with Escape; from the protocol (WAYLAND_DEBUG=client), the app id is the desktop entry's
and every box opened in use is the window's child. Results are read as a screen reader reads
them, over AT-SPI. Run on a display and a session bus of its own:

    tools/xvfb-test.sh dbus-run-session -- tests/ui/qt/wayland.py build/release/ui/ohmira
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi  # noqa: E402
from atspi import check, find, wait_for, walk  # noqa: E402

APP_ID = "cz.example.Ohmira"


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "30"] + list(names), check=True)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--shot", help="a PNG of the screen while the box is up")
    arguments = parser.parse_args()

    runtime = tempfile.mkdtemp(prefix="ohmira-wayland-")
    os.chmod(runtime, 0o700)
    socket = "wayland-ohmira"
    environment = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    weston = subprocess.Popen(["weston", "--backend=x11-backend.so", "--socket=" + socket,
                               "--width=1024", "--height=768", "--idle-time=0", "--no-config"],
                              env=environment, stdout=subprocess.DEVNULL,
                              stderr=open(os.path.join(runtime, "weston.log"), "w"))
    program = None
    log_path = os.path.join(runtime, "client.log")
    try:
        if not wait_for("Weston's socket", lambda: os.path.exists(os.path.join(runtime, socket))):
            print(open(os.path.join(runtime, "weston.log")).read())
            return 1
        # Weston's output window gets the X focus: the keys go to the seat through it.
        output = wait_for("Weston's window", lambda: subprocess.run(
            ["xdotool", "search", "--class", "weston"], capture_output=True, text=True
        ).stdout.split())
        if not output:
            return 1
        subprocess.run(["xdotool", "windowfocus", "--sync", output[0]], check=True)

        environment.update(WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland",
                           WAYLAND_DEBUG="client", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           LANG="cs_CZ.UTF-8", LC_ALL="cs_CZ.UTF-8")
        environment.pop("DISPLAY", None)
        program = subprocess.Popen([arguments.program], env=environment,
                                   stderr=open(log_path, "w"))
        app = wait_for("the program on the accessibility bus", lambda: atspi.app_named("Ohmira"))
        if app is None:
            return 1
        box = wait_for("the disclaimer", lambda: find(app, "dialog"))
        if box is None:
            return 1
        check("the disclaimer is a modal dialog", "modal" in atspi.states(box))
        wait_for("the disclaimer's OK has the focus",
                 lambda: "focused" in atspi.states(find(box, "push button", "OK")))
        keys("Return")
        frame = wait_for("the main window after Enter", lambda: find(app, "frame"))
        if frame is None:
            return 1
        check("Enter closed the disclaimer", find(app, "dialog") is None)

        tabs = find(frame, "page tab list")
        page = next(t for t in tabs if t is not None and t.name.startswith("Průřez"))
        atspi.press(page, page.queryAction().getName(0))
        wait_for("the cross-section page", lambda: tabs.name == page.name)
        shown = [n for n in walk(frame) if "showing" in atspi.states(n)]
        diameter = next(n for n in shown if n.getRoleName() == "text" and n.name == "Průměr:")
        section = next(n for n in shown if n.getRoleName() == "text" and n.name == "Průřez:")
        diameter.queryComponent().grabFocus()
        wait_for("the diameter has the focus", lambda: "focused" in atspi.states(diameter))
        keys("ctrl+a", "2", "comma", "5")  # the typed 2 replaces the 0; an empty field is an error
        check("2,5 typed: 4,90625", wait_for("the section of 2,5",
                                             lambda: text_of(section) == "4,90625"),
              text_of(section))
        keys("x")
        error = wait_for("the box for 2,5x", lambda: find(app, "dialog"))
        if error is not None and arguments.shot:
            time.sleep(0.5)  # for the picture alone: the box's first frame
            subprocess.run(["import", "-window", "root", arguments.shot], check=False)
        if error is not None:
            check("the box says what cannot be read",
                  error.description == "'2,5x' is not a valid floating point value.",
                  error.description)
            keys("Escape")
            check("Escape closes the box", wait_for("the box to close",
                                                    lambda: find(app, "dialog") is None))
            check("the focus is back in the field",
                  wait_for("the focus back", lambda: "focused" in atspi.states(diameter)))
    finally:
        if program is not None:
            program.terminate()
            program.wait(10)
        weston.terminate()
        weston.wait(10)

    log = open(log_path, errors="replace").read()
    app_ids = re.findall(r'xdg_toplevel@\d+\.set_app_id\("([^"]*)"\)', log)
    check("every window's app id is the desktop entry's (%s)" % APP_ID,
          app_ids and all(a == APP_ID for a in app_ids), app_ids)
    toplevels = re.findall(r'xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)', log)
    parents = re.findall(r'xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\)', log)
    # The disclaimer, the main window, the box: the box's parent is the main window.
    check("three windows: the disclaimer, the main window and the box", len(toplevels) == 3,
          toplevels)
    if len(toplevels) == 3:
        check("the box is the main window's child",
              (toplevels[2], toplevels[1]) in parents, parents)
        check("the disclaimer has no parent (it comes before the window)",
              all(child != toplevels[0] for child, _ in parents), parents)
    shutil.rmtree(runtime, ignore_errors=True)
    print("Wayland: %d failed" % len(atspi.failures))
    return 1 if atspi.failures else 0


if __name__ == "__main__":
    sys.exit(main())
