#!/usr/bin/python3
"""Runs a test program built for the browser (program.js beside program.wasm) in headless
Chromium, or in WebKitGTK when OHMIRA_WEB_ENGINE is webkit (or --engine says so), on a page
served from localhost that holds the site's style and fonts, with the arguments given; prints
what the program prints and ends with its exit status. The environment's OHMIRA_* and GTEST_*
variables reach the program's getenv().

    tools/web-test.py --site build/web/site build/web/tests/ui_tests.js [--gtest_filter=...]"""
import argparse
import json
import os
import shutil
import sys
import tempfile
import time

from browser import ENGINES, WEBKIT_WEB_PROCESS_ABORT, Quiet, Server, browser

HARNESS = """<!DOCTYPE html>
<html lang="cs"><head><meta charset="utf-8"><title>Ohmira</title>
<link rel="stylesheet" href="/site/%(style)s"></head><body>
<script>
window.ohmiraOutput = [];
window.ohmiraExit = null;
var Module = {
  arguments: %(arguments)s,
  print: text => window.ohmiraOutput.push(text),
  printErr: text => window.ohmiraOutput.push(text),
  onExit: status => { window.ohmiraExit = status; },
  onAbort: what => { window.ohmiraOutput.push('aborted: ' + what); window.ohmiraExit = 134; },
  preRun: [() => { Object.assign(Module.ENV, %(environment)s); }],
};
window.addEventListener('error', event => {
  if (window.ohmiraExit !== null) return;
  window.ohmiraOutput.push('uncaught: ' + event.message);
});
</script>
<script src="/program/%(program)s"></script>
</body></html>
"""


class Handler(Quiet):
    page = b""
    roots = {}

    def translate_path(self, path):
        path = path.split("?", 1)[0]
        for prefix, folder in self.roots.items():
            if path.startswith(prefix):
                return os.path.join(folder, path[len(prefix):].lstrip("/"))
        return os.path.join(tempfile.gettempdir(), "nothing-here")

    def do_GET(self):
        if self.path.startswith("/harness.html"):
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(self.page)))
            self.end_headers()
            self.wfile.write(self.page)
            return
        super().do_GET()



def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--timeout", type=float, default=float(os.environ.get(
        "OHMIRA_WEB_TEST_TIMEOUT", "1200")))
    parser.add_argument("--engine", choices=ENGINES,
                        default=os.environ.get("OHMIRA_WEB_ENGINE") or "chromium")
    parser.add_argument("program")
    arguments, rest = parser.parse_known_args()

    program = os.path.abspath(arguments.program)
    environment = {key: value for key, value in os.environ.items()
                   if key.startswith(("OHMIRA_", "GTEST_"))}
    # The site's style, under the name its build gave it.
    style = next(name for name in sorted(os.listdir(arguments.site))
                 if name.startswith("ohmira.") and name.endswith(".css"))
    Handler.page = (HARNESS % {
        "arguments": json.dumps(rest),
        "environment": json.dumps(environment),
        "program": os.path.basename(program),
        "style": style,
    }).encode()
    Handler.roots = {"/program/": os.path.dirname(program),
                     "/site/": os.path.abspath(arguments.site)}
    Handler.extensions_map = dict(Handler.extensions_map, **{".js": "text/javascript",
                                                             ".woff2": "font/woff2"})
    server = Server(os.path.dirname(program), Handler)

    try:
        status, printed, aborted = run(arguments, server)
        if status != 0 and printed == 0 and aborted:
            # WebKit's web process aborted before the program printed a line of its own: the
            # engine's fault (tools/browser.py says which), survived once.
            print("web-test: WebKit's web process aborted (%s) before the program printed "
                  "anything; starting it once more" % WEBKIT_WEB_PROCESS_ABORT, flush=True)
            status, printed, aborted = run(arguments, server)
    finally:
        server.stop()
    return status


def run(arguments, server):
    """One run of the program in a browser of its own: its exit status, how many lines it
    printed, and whether WebKit's web process aborted at the engine's own fault."""
    user_data = tempfile.mkdtemp(prefix="ohmira-chromium-")
    driver = None
    status, printed, aborted = 1, 0, False
    try:
        driver = browser(arguments.engine, user_data, czech=False)
        # A test that keeps the page busy (the soak) answers only once it yields.
        driver.set_script_timeout(arguments.timeout)
        driver.get(server.address + "harness.html")
        deadline = time.monotonic() + arguments.timeout
        while True:
            lines, done = driver.execute_script(
                "return [window.ohmiraOutput.slice(arguments[0]), window.ohmiraExit];", printed)
            for line in lines:
                print(line, flush=True)
            printed += len(lines)
            if done is not None:
                status = int(done)
                break
            if time.monotonic() > deadline:
                print("web-test: no end within %d s" % arguments.timeout, flush=True)
                break
            time.sleep(0.05)
    except Exception as error:  # noqa: BLE001 - reported, and the status says it failed
        print("web-test: %s: %s" % (type(error).__name__, str(error).strip()), flush=True)
    finally:
        if driver is not None:
            aborted = getattr(driver, "engine_log", None) is not None and \
                WEBKIT_WEB_PROCESS_ABORT in driver.engine_log()
            driver.quit()
        shutil.rmtree(user_data, ignore_errors=True)
    return status, printed, aborted


if __name__ == "__main__":
    sys.exit(main())
