#!/usr/bin/python3
"""The browser program with no network, and as a program a browser installs. Serves a copy of
the site from localhost and opens it in headless Chromium; checks that the browser finds nothing
in the way of installing it, that with the server stopped a reload still shows the disclaimer
and converts, and that after a new build is served the first reload shows the new build and
leaves no older cache behind. Prints a line a check; exits non-zero when one failed.

    tests/web/offline.py --site build/web/site"""
import argparse
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import Page, check, failures  # noqa: E402
from browser import Server, chromium  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    arguments = parser.parse_args()

    work = tempfile.mkdtemp(prefix="ohmira-offline-")
    site = os.path.join(work, "site")
    shutil.copytree(arguments.site, site)
    server = Server(site)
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

        # A new build: other contents, so another hash and another worker.
        with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
            html = f.read()
        with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
            f.write(html.replace("<head>", '<head>\n<meta name="ohmira-build" content="next">', 1))
        worker = os.path.join(site, "sw.js")
        with open(worker, encoding="utf-8") as f:
            source = f.read()
        with open(worker, "w", encoding="utf-8") as f:
            f.write(re.sub(r"'ohmira-([0-9a-f]+)'", r"'ohmira-\1next'", source, count=1))
        server.start()
        driver.refresh()
        shown = page.wait_for("the new build after the first reload", lambda: page.js(
            "return !!document.querySelector('meta[name=ohmira-build]')"))
        check("the first reload after a new build shows it", shown)
        if shown:
            converts(page, "the new build")
            last = caches(page)
            check("the older cache is gone", len(last) == 1 and last[0].endswith("next"), last)
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("offline: %d failed" % len(failures) if failures else "offline: every check passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
