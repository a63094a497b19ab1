"""Debian's Firefox ESR for Selenium, without geckodriver (Debian has none): Firefox started
headless with its own remote protocol, Marionette, which carries the commands of W3C WebDriver
under their own names, and a small WebDriver endpoint on 127.0.0.1 that hands each request of
Selenium's on to it as geckodriver would. Only what the checks use is routed; anything else
answers "unknown command".

    driver = firefox.start(czech=True)   # a Selenium Remote driver; quit() ends Firefox"""
import http.server
import json
import os
import re
import shutil
import socket
import subprocess
import tempfile
import threading
import time

from nginx import free_port
from selenium import webdriver

FIREFOX = shutil.which("firefox-esr") or "/usr/bin/firefox-esr"

# W3C WebDriver's routes (after /session/{id}) and the Marionette command of each; the names in
# the path go into its parameters as named.
ROUTES = [
    ("DELETE", "", "WebDriver:DeleteSession"),
    ("POST", "/url", "WebDriver:Navigate"),
    ("GET", "/url", "WebDriver:GetCurrentURL"),
    ("GET", "/title", "WebDriver:GetTitle"),
    ("GET", "/window", "WebDriver:GetWindowHandle"),
    ("GET", "/window/handles", "WebDriver:GetWindowHandles"),
    ("GET", "/window/rect", "WebDriver:GetWindowRect"),
    ("POST", "/window/rect", "WebDriver:SetWindowRect"),
    ("POST", "/timeouts", "WebDriver:SetTimeouts"),
    ("POST", "/element", "WebDriver:FindElement"),
    ("POST", "/elements", "WebDriver:FindElements"),
    ("GET", "/element/active", "WebDriver:GetActiveElement"),
    ("POST", "/element/(?P<element>[^/]+)/element", "WebDriver:FindElement"),
    ("POST", "/element/(?P<element>[^/]+)/elements", "WebDriver:FindElements"),
    ("GET", "/element/(?P<id>[^/]+)/property/(?P<name>[^/]+)", "WebDriver:GetElementProperty"),
    ("GET", "/element/(?P<id>[^/]+)/attribute/(?P<name>[^/]+)", "WebDriver:GetElementAttribute"),
    ("GET", "/element/(?P<id>[^/]+)/css/(?P<propertyName>[^/]+)", "WebDriver:GetElementCSSValue"),
    ("GET", "/element/(?P<id>[^/]+)/text", "WebDriver:GetElementText"),
    ("GET", "/element/(?P<id>[^/]+)/name", "WebDriver:GetElementTagName"),
    ("GET", "/element/(?P<id>[^/]+)/rect", "WebDriver:GetElementRect"),
    ("GET", "/element/(?P<id>[^/]+)/enabled", "WebDriver:IsElementEnabled"),
    ("GET", "/element/(?P<id>[^/]+)/selected", "WebDriver:IsElementSelected"),
    ("GET", "/element/(?P<id>[^/]+)/displayed", "WebDriver:IsElementDisplayed"),
    ("POST", "/element/(?P<id>[^/]+)/click", "WebDriver:ElementClick"),
    ("POST", "/element/(?P<id>[^/]+)/clear", "WebDriver:ElementClear"),
    ("POST", "/element/(?P<id>[^/]+)/value", "WebDriver:ElementSendKeys"),
    ("POST", "/execute/sync", "WebDriver:ExecuteScript"),
    ("POST", "/execute/async", "WebDriver:ExecuteAsyncScript"),
    ("POST", "/actions", "WebDriver:PerformActions"),
    ("DELETE", "/actions", "WebDriver:ReleaseActions"),
    ("GET", "/screenshot", "WebDriver:TakeScreenshot"),
    ("GET", "/element/(?P<id>[^/]+)/screenshot", "WebDriver:TakeScreenshot"),
]
ROUTES = [(method, re.compile("^/session/[^/]+" + path + "$"), command)
          for method, path, command in ROUTES]

# The HTTP status of each error, as W3C WebDriver gives it.
STATUS = {"no such element": 404, "no such window": 404, "stale element reference": 404,
          "no such frame": 404, "unknown command": 404, "invalid session id": 404,
          "invalid argument": 400, "element not interactable": 400,
          "element click intercepted": 400, "script timeout": 500, "timeout": 500}


class Marionette:
    """One connection: each command waits for its own answer."""

    def __init__(self, port, bound=30):
        deadline = time.monotonic() + bound
        while True:
            try:
                self.socket = socket.create_connection(("127.0.0.1", port), timeout=5)
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise RuntimeError("Firefox's Marionette did not listen within %d s" % bound)
                time.sleep(0.1)
        self.socket.settimeout(None)
        self.lock = threading.Lock()
        self.buffer = b""
        self.next_id = 0
        self.receive()  # Firefox's greeting: its protocol level

    def receive(self):
        while b":" not in self.buffer:
            self.fill()
        length, rest = self.buffer.split(b":", 1)
        self.buffer = rest
        while len(self.buffer) < int(length):
            self.fill()
        message, self.buffer = self.buffer[:int(length)], self.buffer[int(length):]
        return json.loads(message)

    def fill(self):
        part = self.socket.recv(65536)
        if not part:
            raise ConnectionError("Firefox closed its Marionette connection")
        self.buffer += part

    def send(self, command, parameters):
        with self.lock:
            self.next_id += 1
            data = json.dumps([0, self.next_id, command, parameters]).encode()
            self.socket.sendall(b"%d:%s" % (len(data), data))
            while True:
                kind, number, error, result = self.receive()
                if kind == 1 and number == self.next_id:
                    return error, result


class Endpoint(http.server.BaseHTTPRequestHandler):
    marionette = None

    def log_message(self, *args):
        pass

    def answer(self, status, value):
        body = json.dumps({"value": value}).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def handle_command(self, method):
        length = int(self.headers.get("Content-Length") or 0)
        body = json.loads(self.rfile.read(length) or b"{}") if length else {}
        if method == "POST" and self.path == "/session":
            # Firefox takes the capabilities merged, as geckodriver merges them; the options
            # of geckodriver's own stay here.
            asked = body.get("capabilities", {})
            merged = dict(asked.get("alwaysMatch", {}), **(asked.get("firstMatch") or [{}])[0])
            merged.pop("moz:firefoxOptions", None)
            error, result = self.marionette.send("WebDriver:NewSession", merged)
            if error:
                return self.answer(STATUS.get(error["error"], 500), error)
            return self.answer(200, result)
        for route_method, pattern, command in ROUTES:
            found = pattern.match(self.path) if route_method == method else None
            if found:
                parameters = dict(body, **found.groupdict())
                if command == "WebDriver:TakeScreenshot":
                    parameters = {"full": False, "hash": False}
                error, result = self.marionette.send(command, parameters)
                if error:
                    return self.answer(STATUS.get(error["error"], 500), error)
                if isinstance(result, dict) and set(result) == {"value"}:
                    result = result["value"]
                return self.answer(200, result if result != {} else None)
        self.answer(404, {"error": "unknown command", "message": method + " " + self.path,
                          "stacktrace": ""})

    def do_GET(self):
        self.handle_command("GET")

    def do_POST(self):
        self.handle_command("POST")

    def do_DELETE(self):
        self.handle_command("DELETE")


def start(czech=True, prefs=None):
    """Headless Firefox with a profile of its own, a Czech user's browser unless told otherwise,
    with the user's preferences given (font sizes, say), and a Selenium driver for it; its
    certificate errors are ignored, as for Chromium."""
    profile = tempfile.mkdtemp(prefix="ohmira-firefox-")
    port = free_port()
    defaults = {
        "marionette.port": port,
        "intl.accept_languages": "cs-CZ, cs" if czech else "en-US, en",
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage_override.mstone": "ignore",
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.reportingpolicy.firstRun": False,
        "app.update.disabledForTesting": True,
    }
    prefs = dict(prefs or {}, **defaults)
    with open(os.path.join(profile, "user.js"), "w") as f:
        for name, value in prefs.items():
            f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
    process = subprocess.Popen([FIREFOX, "--headless", "--marionette", "--no-remote",
                                "--profile", profile, "about:blank"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        Endpoint.marionette = Marionette(port)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Endpoint)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        options = webdriver.FirefoxOptions()
        options.accept_insecure_certs = True
        driver = webdriver.Remote("http://127.0.0.1:%d" % server.server_address[1],
                                  options=options)
    except Exception:
        process.kill()
        process.wait(10)
        shutil.rmtree(profile, ignore_errors=True)
        raise
    quit = driver.quit

    def quit_and_end():
        try:
            quit()
            Endpoint.marionette.send("Marionette:Quit", {})
        except Exception:  # noqa: BLE001 - Firefox ends either way below
            pass
        finally:
            server.shutdown()
            server.server_close()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(10)
            shutil.rmtree(profile, ignore_errors=True)
    driver.quit = quit_and_end
    return driver
