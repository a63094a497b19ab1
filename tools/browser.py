"""The browsers and the servers, for the scripts that open the browser program: the end-to-end,
offline and phone checks, the test runner, the bench and the screenshots. Headless Chromium and
its driver are Debian's (chromium, chromium-driver, python3-selenium); as root Chromium runs
without its sandbox, which it refuses to use then. WebKit is Debian's WebKitGTK (webkit2gtk-driver):
WebKitWebDriver drives its MiniBrowser, which has no headless mode, on an X display of its own
(Xvfb); it has no DevTools protocol, and takes its language from the locale. Firefox ESR is
driven through its own remote protocol (tools/firefox.py). Server is Python's static
server over http; Nginx (tools/nginx.py) is Debian's nginx over https and HTTP/2 with the
site's own rules, as a host serves it."""
import functools
import http.server
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from nginx import Nginx  # noqa: F401 (for the checks)
from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class Quiet(http.server.SimpleHTTPRequestHandler):
    """Python's static files, .wasm as application/wasm, and no log."""
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass


class Held(Quiet):
    """Quiet, holding the program's first part back until its release is set: the page as it
    stands before the program runs."""
    release = threading.Event()

    def do_GET(self):
        if re.search(r"/ohmira\.[0-9a-f]+\.wasm$", self.path):
            self.release.wait(30)
        super().do_GET()


class _Threading(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that leaves a page drops the answers still on their way: no fault of either.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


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
        self.server = _Threading(("127.0.0.1", self.port), self.handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def chromium(user_data, czech=True, flags=("--window-size=1280,800",), trace=None, prefs=None):
    """Headless Chromium with a profile of its own; a Czech user's browser unless told otherwise,
    whose numbers take a decimal comma, with the user's preferences given (font sizes, say). With
    trace (a comma-separated list of categories) the driver's performance log holds the browser's
    trace of them."""
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ("--headless=new", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--user-data-dir=" + user_data) + tuple(flags):
        options.add_argument(flag)
    preferences = dict(prefs or {})
    if czech:
        options.add_argument("--lang=cs-CZ")
        preferences["intl.accept_languages"] = "cs-CZ,cs"
    if preferences:
        options.add_experimental_option("prefs", preferences)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    # The certificate of a look on this machine (Nginx) is its own.
    options.add_argument("--ignore-certificate-errors")
    options.accept_insecure_certs = True
    # What the page logs, for the checks that the policy refused nothing.
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"} if trace
                           else {"browser": "ALL"})
    if trace:
        options.add_experimental_option("perfLoggingPrefs", {"traceCategories": trace})
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
    return webdriver.Chrome(service=service, options=options)


ENGINES = ("chromium", "webkit", "firefox")
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


class Display:
    """Xvfb on a display number of its own choosing, so that several run at once."""

    def __init__(self, screen="1600x1200x24"):
        ready, told = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(told), "-screen", "0", screen, "-nolisten", "tcp"],
            pass_fds=(told,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(told)
        number = b""
        try:
            while not number.endswith(b"\n"):
                if not select.select([ready], [], [], 10)[0]:
                    raise RuntimeError("Xvfb was not ready within 10 s")
                part = os.read(ready, 16)
                if not part:
                    raise RuntimeError("Xvfb ended before it was ready")
                number += part
        except Exception:
            self.close()
            raise
        finally:
            os.close(ready)
        self.name = ":" + number.decode().strip()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)


# What a desktop's settings daemon tells GTK of fonts (GNOME's defaults). With none, as on a bare
# X server, WebKitGTK hints text fully: its advances grow to whole pixels, the help texts run
# about 7 % wider than any desktop or phone draws them and no longer fit their boxes.
DESKTOP_FONT_SETTINGS = """Xft/Antialias 1
Xft/Hinting 1
Xft/HintStyle "hintslight"
Xft/RGBA "none"
"""


# The browser's own window, its toolbar, as small as GTK draws it, so that the window can be as
# narrow as a phone (its toolbar would keep the page 447 px wide at the least); the page itself is
# no part of GTK's styles.
SMALL_TOOLBAR = "window * { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0;" \
                " font-size: 1px; }\n"


class Settings:
    """xsettingsd on the display, with a desktop's font settings, once it owns the selection
    GTK reads them from; and a GTK configuration folder (XDG_CONFIG_HOME) with a small toolbar."""

    def __init__(self, display):
        self.folder = tempfile.mkdtemp(prefix="ohmira-xsettings-")
        config = os.path.join(self.folder, "xsettingsd.conf")
        with open(config, "w") as f:
            f.write(DESKTOP_FONT_SETTINGS)
        os.makedirs(os.path.join(self.folder, "gtk-3.0"))
        with open(os.path.join(self.folder, "gtk-3.0", "gtk.css"), "w") as f:
            f.write(SMALL_TOOLBAR)
        self.process = subprocess.Popen(["xsettingsd", "-c", config],
                                        env=dict(os.environ, DISPLAY=display.name),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        told = b""
        try:
            while b"Took ownership of selection" not in told:
                if not select.select([self.process.stderr], [], [], 10)[0]:
                    raise RuntimeError("xsettingsd was not ready within 10 s")
                part = os.read(self.process.stderr.fileno(), 4096)
                if not part:
                    raise RuntimeError("xsettingsd ended: " + told.decode(errors="replace"))
                told += part
        except Exception:
            self.close()
            raise

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.process.stderr.close()
        shutil.rmtree(self.folder, ignore_errors=True)


# WebKit's JavaScript engine as the checks run it, never the bench (whose figures must be the
# engine's own). WebKit's signal handler for pausing a thread (WTF's suspend and resume, on
# SIGUSR1) returns with errno set to EINTR by its sigsuspend; its wasm compiler threads pause the
# page's thread hundreds of times while the program compiles, and where that lands between
# GLib's errno = 0 and its check after getauxval (AT_SECURE), which the page's thread runs for
# GIO, GLib aborts the web process ("getauxval () failed: Interrupted system call"). With the
# compiles on the page's thread the pauses are over before it goes on to GIO.
WEBKIT_TEST_ENVIRONMENT = {"JSC_useConcurrentJIT": "false"}

# How WebKit's own processes fail at their start, which no page could have caused: the driver
# gave the browser a port for its inspector that another process took first (the browser then
# never answers the driver), or the web process aborted as above. Each is survived once.
WEBKIT_START_FAILURE = "Failed to start remote inspector server"
WEBKIT_WEB_PROCESS_ABORT = "getauxval () failed: Interrupted system call"
WEBKIT_START_BOUND = 60  # seconds for the driver to have its browser


class StartFailure(RuntimeError):
    pass


def _start_webkit(options, log_path):
    """WebKitWebDriver with its browser, its output in log_path; waits, with a bound, for the
    driver's session, and raises StartFailure when the browser's own start failed."""
    from selenium.webdriver.webkitgtk.service import Service as WebKitService
    service = WebKitService(shutil.which("WebKitWebDriver") or "/usr/bin/WebKitWebDriver",
                            log_path=log_path)
    service.start()
    outcome = {}

    def session():
        try:
            outcome["driver"] = webdriver.Remote(service.service_url, options=options)
        except Exception as error:  # noqa: BLE001 - handed to the caller below
            outcome["error"] = error
    thread = threading.Thread(target=session, daemon=True)
    thread.start()
    deadline = time.monotonic() + WEBKIT_START_BOUND
    failed = False
    while thread.is_alive() and time.monotonic() < deadline:
        thread.join(0.1)
        with open(log_path, errors="replace") as f:
            if WEBKIT_START_FAILURE in f.read():
                failed = True
                break
    if "driver" in outcome:
        outcome["driver"].service = service
        return outcome["driver"]
    service.stop()
    thread.join(10)
    if failed:
        raise StartFailure("WebKit's browser did not start: " + WEBKIT_START_FAILURE)
    raise outcome.get("error") or RuntimeError(
        "WebKit's browser did not start within %d s" % WEBKIT_START_BOUND)


def webkit(czech=True, size=(1280, 800), test_options=True, dark=False):
    """WebKitGTK's MiniBrowser on a display of its own with a desktop's font settings, in a
    Czech locale unless told otherwise, else an English one (cs_CZ.UTF-8 and en_US.UTF-8, which
    tools/deps.sh makes), with the engine options of the checks unless told otherwise, and with
    GTK's dark theme where told (which WebKitGTK takes for the dark scheme). Its
    certificate errors are ignored, as for Chromium. What WebKit's processes print is kept
    (driver.engine_log() reads it) and printed when the driver quits. A browser whose own start
    failed is started once more, with a line saying so. Quitting the driver ends the display."""
    from selenium.webdriver.webkitgtk.options import Options
    display = Display()
    try:
        settings = Settings(display)
    except Exception:
        display.close()
        raise
    environment = dict(os.environ, DISPLAY=display.name, XDG_CONFIG_HOME=settings.folder,
                       LANG="cs_CZ.UTF-8" if czech else "en_US.UTF-8", LANGUAGE="",
                       LC_ALL="")
    if test_options:
        environment.update(WEBKIT_TEST_ENVIRONMENT)
    if dark:
        environment["GTK_THEME"] = "Adwaita:dark"
    options = Options()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    options.set_capability("acceptInsecureCerts", True)
    log_path = os.path.join(settings.folder, "webkit.log")
    saved = dict(os.environ)
    try:
        # The driver's process, and the browser it starts, take this environment.
        os.environ.clear()
        os.environ.update(environment)
        try:
            driver = _start_webkit(options, log_path)
        except StartFailure as failure:
            _print_log(log_path)
            print("browser.py: %s; starting it once more" % failure, file=sys.stderr, flush=True)
            driver = _start_webkit(options, log_path)
    except Exception:
        _print_log(log_path)
        settings.close()
        display.close()
        raise
    finally:
        os.environ.clear()
        os.environ.update(saved)

    def engine_log():
        with open(log_path, errors="replace") as f:
            return f.read()

    def quit_and_close():
        try:
            try:
                webdriver.Remote.quit(driver)
            finally:
                driver.service.stop()
        finally:
            _print_log(log_path)
            settings.close()
            display.close()
    driver.quit = quit_and_close
    driver.engine_log = engine_log
    driver.engine = "webkit"
    return sized(driver, size)


def _print_log(path):
    try:
        with open(path, errors="replace") as f:
            text = f.read()
    except OSError:
        return
    if text:
        sys.stderr.write(text)
        sys.stderr.flush()


def viewport(driver, width, height):
    """The page's viewport at width x height CSS pixels: the window is sized so, less its own
    frame where the engine has one around the page. A window takes its new size a moment after
    it is asked to: each step waits, with a bound, for the page to see it before measuring."""
    if driver.engine == "chromium":
        driver.set_window_size(width, height)
        return

    def page():
        return driver.execute_script("return [innerWidth, innerHeight]")
    inner = page()
    for _ in range(3):
        if inner == [width, height]:
            return
        outer = driver.get_window_size()
        driver.set_window_size(outer["width"] + width - inner[0],
                               outer["height"] + height - inner[1])
        before, deadline = inner, time.monotonic() + 5
        while inner == before and time.monotonic() < deadline:
            time.sleep(0.02)
            inner = page()
    raise RuntimeError("the window gives a viewport of %s, not %d x %d" % (inner, width, height))


def sized(driver, size):
    """The driver with its viewport at size; a browser that cannot take it is ended."""
    try:
        viewport(driver, *size)
    except Exception:
        driver.quit()
        raise
    return driver


def browser(engine, user_data, czech=True, size=(1280, 800), dark=False):
    """The engine's browser: headless Chromium with a profile in user_data, WebKitGTK, or
    headless Firefox (tools/firefox.py); WebKitGTK in GTK's dark theme where told."""
    if engine == "webkit":
        return webkit(czech, size, dark=dark)
    if engine == "firefox":
        import firefox
        driver = firefox.start(czech)
        driver.engine = "firefox"
        return sized(driver, size)
    driver = chromium(user_data, czech, ("--window-size=%d,%d" % size,))
    driver.engine = "chromium"
    return driver
