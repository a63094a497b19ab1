#!/usr/bin/python3
"""Writes the list of the functions the browser program runs up to its first paint (the
disclaimer: until it has taken over the box the page opened), platform/web/first-paint.txt, from which the build makes the program's first part
(tools/split-program.py). Runs the web build's program whole, with its names
(build/web/ui/ohmira.whole.wasm), in headless Chromium, in a wide window and in a phone's, as
first visits, and takes every function the engine compiled before the program took the page's box
over (it compiles each at its first call). Run it after a change to what the start runs; the end-to-end check says
when the list misses a function.

    tools/first-paint-functions.py [build/web]"""
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asyncify_only import leb  # noqa: E402
from browser import Server, chromium  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = """\
# The functions the browser program runs up to its first paint, the disclaimer (until it has taken
# over the page's box): the first part of the program (tools/split-program.py), a name a line.
# Written by tools/first-paint-functions.py; the end-to-end check says when it misses one.
"""
TAKEN_OVER = """const done = arguments[arguments.length - 1];
self.ohmiraPageBox.taking.then(() => done(true));"""


def function_names(path):
    """The names of a module's functions by their index, from its name section."""
    with open(path, "rb") as f:
        data = f.read()
    names, at = {}, 8
    while at < len(data):
        section, at = data[at], at + 1
        size, at = leb(data, at)
        end = at + size
        if section == 0:
            length, inner = leb(data, at)
            if data[inner:inner + length] == b"name":
                inner += length
                while inner < end:
                    kind, inner = data[inner], inner + 1
                    size, inner = leb(data, inner)
                    if kind == 1:
                        count, entry = leb(data, inner)
                        for _ in range(count):
                            index, entry = leb(data, entry)
                            length, entry = leb(data, entry)
                            names[index] = data[entry:entry + length].decode("utf-8")
                            entry += length
                    inner += size
        at = end
    return names


def compiled_before_paint(site, window):
    profile = tempfile.mkdtemp()
    server = Server(site)
    driver = chromium(profile, flags=("--window-size=" + window,),
                      trace="v8.wasm,disabled-by-default-v8.wasm.detailed,blink.user_timing")
    try:
        driver.get("about:blank")
        driver.get_log("performance")
        driver.get(server.address + "index.html")
        driver.execute_async_script(TAKEN_OVER)
        driver.get("about:blank")
        events = []
        for entry in driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"].startswith("Tracing"):
                params = message["params"]
                events.extend(params.get("value", [params]))
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)
    marks = [e["ts"] for e in events if e.get("name") == "ohmira-taken-over"]
    if not marks:
        sys.exit("first-paint-functions: the program's taking the box over is not in the trace")
    return {e["args"]["func_index"] for e in events
            if e.get("name") == "wasm.CompileLazy" and e["ts"] < marks[-1]}


def main(build):
    whole = os.path.join(build, "ui", "ohmira.whole.wasm")
    names = function_names(whole)
    scratch = tempfile.mkdtemp()
    try:
        site = os.path.join(scratch, "site")
        shutil.copytree(os.path.join(build, "site"), site)
        [first] = [n for n in os.listdir(site) if n.startswith("ohmira.") and n.endswith(".wasm")
                   and ".rest." not in n]
        shutil.copyfile(whole, os.path.join(site, first))
        for stale in (first + ".gz", first + ".br"):
            if os.path.exists(os.path.join(site, stale)):
                os.remove(os.path.join(site, stale))
        indices = set()
        for window in ("1280,800", "390,844"):
            indices |= compiled_before_paint(site, window)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    listing = sorted({names[i] for i in indices if i in names})
    target = os.path.join(ROOT, "platform", "web", "first-paint.txt")
    with open(target, "w", encoding="utf-8") as f:
        f.write(HEADER + "".join(name + "\n" for name in listing))
    print("first-paint-functions: %d functions in %s" % (len(listing), target))


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "web")))
