#!/usr/bin/python3
"""The browser program with no network, and as a program a browser installs. Serves a copy of
the site with nginx over https (as a host does) and opens it in headless Chromium; checks that
the browser finds nothing in the way of installing it; that with the server stopped a reload
still shows the disclaimer, converts, and shows every page's picture; that a server which takes
the connection and never answers gives the kept page within the worker's bound; that a new
build served while a page is open and in use leaves that page as it is (no reload, it still
converts, a page not shown yet still shows its picture, though the new build no longer has that
file); and that the next start shows the new build and leaves only its cache. Prints a line a
check; exits non-zero when one failed.

    tests/web/offline.py --site build/web/site"""
import argparse
import glob
import os
import re
import shutil
import socket
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
from harness import Page, check, ending  # noqa: E402
from browser import Nginx, chromium  # noqa: E402

from selenium.webdriver.common.keys import Keys  # noqa: E402



def worker_in_charge(page):
    return page.js("return !!(navigator.serviceWorker && navigator.serviceWorker.controller)")


def caches(page):
    return page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        caches.keys().then(done, () => done(null));""")


def converts(page, when):
    """The disclaimer, then 3 typed into Průměr gives its cross-section."""
    p = page
    if not p.wait_for(when + ": the disclaimer comes", lambda: p.box() is not None):
        return
    check(when + ": the disclaimer comes", True)
    p.close_box(Keys.ENTER)
    p.tab("Průřez / průměr ").click()
    p.retype("Průměr:", "3")
    check(when + ": 3 typed in Průměr shows Průřez 7,065", p.value("Průřez:") == "7,065",
          p.value("Průřez:"))


def pictures_show(page, when):
    """Every page shows its picture, the banner over them."""
    p = page
    for caption in ("Domů", "Průřez / průměr ", "Dimenzování jističe", "Dimenzování vodiče"):
        p.tab(caption).click()
        shown = p.wait_for(when + ": the pictures of " + caption, lambda: p.js(
            "const shown = Array.from(document.querySelectorAll('.ohmira-form img'))"
            "    .filter(i => !i.closest('[hidden]'));"
            "return shown.length >= 2 && shown.every(i => i.complete && i.naturalWidth > 0)"))
        check("%s: %s shows its picture and the banner" % (when, caption.strip()), shown)


class Silent:
    """Takes every connection on the port and never answers, as a host that hangs."""

    def __init__(self, port):
        self.socket = socket.socket()
        self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.socket.bind(("127.0.0.1", port))
        self.socket.listen(16)
        self.held = []
        self.running = True
        threading.Thread(target=self.hold, daemon=True).start()

    def hold(self):
        while self.running:
            try:
                self.held.append(self.socket.accept()[0])
            except OSError:
                return

    def stop(self):
        self.running = False
        self.socket.close()
        for connection in self.held:
            connection.close()


def new_build(site):
    """Another build on the server, as a host puts it up: another page and worker, and the old
    build's picture of the breaker page gone."""
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        html = f.read()
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(html.replace("<head>", '<head>\n<meta name="ohmira-build" content="next">', 1))
    worker = os.path.join(site, "sw.js")
    with open(worker, encoding="utf-8") as f:
        source = f.read()
    source = re.sub(r"'ohmira-([0-9a-f]+)'", r"'ohmira-\1next'", source, count=1)
    for picture in glob.glob(os.path.join(site, "pictures", "breaker.*")):
        os.remove(picture)
        source = source.replace(", '%s'" % os.path.relpath(picture, site), "")
    with open(worker, "w", encoding="utf-8") as f:
        f.write(source)
    for old in glob.glob(os.path.join(site, "index.html.*")) + glob.glob(os.path.join(site, "sw.js.*")):
        os.remove(old)  # their compressed copies are the old build's


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    arguments = parser.parse_args()

    work = tempfile.mkdtemp(prefix="ohmira-offline-")
    server = Nginx(arguments.site)
    user_data = os.path.join(work, "browser")
    driver = chromium(user_data)
    page = Page(driver)
    try:
        driver.get(server.address)
        converts(page, "online")
        check("the service worker takes the page over",
              page.wait_for("the worker in charge", lambda: worker_in_charge(page)))
        errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        errors = errors.get("installabilityErrors", [])
        check("the browser finds nothing in the way of installing it", errors == [], errors)
        manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
        check("the browser reads the manifest without errors", not manifest.get("errors"),
              manifest.get("errors"))
        first = caches(page)
        check("one cache, named for the build", len(first) == 1 and first[0].startswith("ohmira-"),
              first)

        server.stop()
        driver.refresh()
        converts(page, "with the server stopped")
        pictures_show(page, "with the server stopped")

        silent = Silent(server.port)
        started = time.monotonic()
        driver.refresh()
        came = page.wait_for("the kept page while the server hangs", lambda: page.box() is not None)
        took = time.monotonic() - started
        check("a server that never answers: the kept page within the bound (%.1f s)" % took,
              came and took < 8)
        silent.stop()

        # A new build while a page of the old one is open and in use.
        server.start()
        driver.refresh()
        converts(page, "the old build, open")
        page.js("window.ohmiraStillHere = true")
        new_build(server.site)
        page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.getRegistration().then(r => r.update())
                .then(() => done(true), error => done(String(error)));""")
        waiting = page.wait_for("the new build's worker waiting", lambda: page.js(
            "return navigator.serviceWorker.getRegistration()"
            "    .then(r => !!(r && (r.waiting || r.installing)))") is True)
        check("the new build's worker waits while the old page is open", waiting)
        check("the open page is not reloaded", page.js("return window.ohmiraStillHere === true"))
        page.retype("Průměr:", "2")
        check("the open page still converts: 2 gives 3,14", page.value("Průřez:") == "3,14",
              page.value("Průřez:"))
        page.tab("Dimenzování jističe").click()
        shown = page.wait_for("the old build's picture", lambda: page.js(
            "const i = Array.from(document.querySelectorAll('.ohmira-form img'))"
            "    .filter(i => !i.closest('[hidden]') && i.src.includes('breaker'));"
            "return i.length === 1 && i[0].complete && i[0].naturalWidth > 0"))
        check("a page not shown yet still shows its picture, from the old build's cache", shown)

        # The next start: every tab of the site closed, a new one opened.
        old = driver.current_window_handle
        driver.switch_to.new_window("tab")
        driver.get("about:blank")
        new = driver.current_window_handle
        driver.switch_to.window(old)
        driver.close()
        driver.switch_to.window(new)
        driver.get(server.address)
        shown = page.wait_for("the new build at the next start", lambda: page.js(
            "return !!document.querySelector('meta[name=ohmira-build]')"))
        check("the next start shows the new build", shown)
        if shown:
            converts(page, "the new build")
            left = page.wait_for("only the new build's cache", lambda: (
                lambda names: len(names) == 1 and names[0].endswith("next"))(caches(page)))
            check("only the new build's cache is left", left, caches(page))
    finally:
        driver.quit()
        server.remove()
        shutil.rmtree(work, ignore_errors=True)
    return ending("offline")


if __name__ == "__main__":
    sys.exit(main())
