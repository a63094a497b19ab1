#!/usr/bin/python3
"""Runs a test program built for the browser (program.js beside program.wasm) in headless
Chromium, on a page served from localhost that holds the site's style and fonts, with the
arguments given; prints what the program prints and ends with its exit status. The environment's
OHMIRA_* and GTEST_* variables reach the program's getenv().

    tools/web-test.py --site build/web/site build/web/tests/ui_tests.js [--gtest_filter=...]

Chromium and its driver are Debian's (chromium, chromium-driver, python3-selenium); as root
Chromium runs without its sandbox, which it refuses to use then."""
import argparse
import functools
import http.server
import json
import os
import shutil
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HARNESS = """<!DOCTYPE html>
<html lang="cs"><head><meta charset="utf-8"><title>Ohmira</title>
<link rel="stylesheet" href="/site/ohmira.css"></head><body>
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


class Handler(http.server.SimpleHTTPRequestHandler):
    page = b""
    roots = {}

    def log_message(self, *args):
        pass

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


def chromium_options(user_data):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ("--headless=new", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--window-size=1280,800",
                 "--user-data-dir=" + user_data):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return options


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--timeout", type=float, default=float(os.environ.get(
        "OHMIRA_WEB_TEST_TIMEOUT", "1200")))
    parser.add_argument("program")
    arguments, rest = parser.parse_known_args()

    program = os.path.abspath(arguments.program)
    environment = {key: value for key, value in os.environ.items()
                   if key.startswith(("OHMIRA_", "GTEST_"))}
    Handler.page = (HARNESS % {
        "arguments": json.dumps(rest),
        "environment": json.dumps(environment),
        "program": os.path.basename(program),
    }).encode()
    Handler.roots = {"/program/": os.path.dirname(program),
                     "/site/": os.path.abspath(arguments.site)}
    Handler.extensions_map = dict(Handler.extensions_map, **{".wasm": "application/wasm",
                                                             ".js": "text/javascript",
                                                             ".woff2": "font/woff2"})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()

    user_data = tempfile.mkdtemp(prefix="ohmira-chromium-")
    driver = None
    status = 1
    try:
        service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
        driver = webdriver.Chrome(service=service, options=chromium_options(user_data))
        # A test that keeps the page busy (the soak) answers only once it yields.
        driver.set_script_timeout(arguments.timeout)
        driver.get("http://127.0.0.1:%d/harness.html" % server.server_address[1])
        printed = 0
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
    finally:
        if driver is not None:
            driver.quit()
        server.shutdown()
        shutil.rmtree(user_data, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
