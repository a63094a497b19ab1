"""Headless Chromium and the servers, for the scripts that open the browser program: the
end-to-end, offline and phone checks, the test runner, the bench and the screenshots.
Chromium and its driver are Debian's (chromium, chromium-driver, python3-selenium); as root
Chromium runs without its sandbox, which it refuses to use then. Server is Python's static
server over http; Nginx (tools/nginx.py) is Debian's nginx over https and HTTP/2 with the
site's own rules, as a host serves it."""
import functools
import http.server
import os
import shutil
import threading

from nginx import Nginx  # noqa: F401 (for the checks)
from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class Quiet(http.server.SimpleHTTPRequestHandler):
    """Python's static files, .wasm as application/wasm, and no log."""
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass


class Server:
    """A folder on 127.0.0.1, on one port that stays its own when the server is stopped and
    started again, as a host can be."""

    def __init__(self, folder, handler=Quiet):
        self.handler = functools.partial(handler, directory=os.path.abspath(folder))
        self.port = 0
        self.server = None
        self.start()

    @property
    def address(self):
        return "http://127.0.0.1:%d/" % self.port

    def start(self):
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), self.handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def chromium(user_data, czech=True, flags=("--window-size=1280,800",)):
    """Headless Chromium with a profile of its own; a Czech user's browser unless told otherwise,
    whose numbers take a decimal comma."""
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ("--headless=new", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--user-data-dir=" + user_data) + tuple(flags):
        options.add_argument(flag)
    if czech:
        options.add_argument("--lang=cs-CZ")
        options.add_experimental_option("prefs", {"intl.accept_languages": "cs-CZ,cs"})
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    # The certificate of a look on this machine (Nginx) is its own.
    options.add_argument("--ignore-certificate-errors")
    options.accept_insecure_certs = True
    # What the page logs, for the checks that the policy refused nothing.
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
    return webdriver.Chrome(service=service, options=options)
