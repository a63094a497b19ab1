#!/usr/bin/python3
"""The browser program's figures in headless Chromium, for bench/web-startup.sh: the time from
navigation to the first paint (the first contentful paint) of the site (its disclaimer) and of
bare.html, alternately, with the browser's cache emptied before each load; then the median time
of one keystroke in Průměr up to the updated Průřez, inside the page. Every load is a first
visit: the service worker and its cache go with the browser's cache. Then the same for return
visits, served by the service worker, and the time from Enter on the disclaimer to the first
frame that shows the main window. Prints "ours MS" and "bare MS" a run, then the lines of the
return visits, of Enter and of the keystroke."""
import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../tools"))
from browser import Server, chromium  # noqa: E402

from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

FIRST_PAINT = """
const done = arguments[arguments.length - 1];
const seen = () => performance.getEntriesByName('first-contentful-paint')[0];
if (seen()) { done(seen().startTime); return; }
new PerformanceObserver(() => { if (seen()) done(seen().startTime); })
    .observe({type: 'paint', buffered: true});
"""

# Arms the clock for Enter on the open box: it starts as the key reaches the page and stops at
# the first frame, after it, in which the main window is shown.
ARM_ENTER = """
window.ohmiraBench = null;
window.addEventListener('keydown', event => {
  if (event.key !== 'Enter' || window.ohmiraBench !== null) return;
  const start = performance.now();
  window.ohmiraBench = -1;
  const frame = () => {
    const form = document.querySelector('.ohmira-form');
    if (form && !form.hidden) window.ohmiraBench = performance.now() - start;
    else requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}, true);
"""

# Types into Průměr as the input events a user's keys give, and waits (in microtasks) for the
# program to write Průřez; the median of many.
KEYSTROKES = """
const done = arguments[arguments.length - 1];
const field = label => document.getElementById(
    Array.from(document.querySelectorAll('label[for]'))
        .find(l => l.textContent === label).htmlFor);
const diameter = field('Průměr:'), section = field('Průřez:');
diameter.focus();
diameter.value = '2,5';
const times = [];
(async () => {
  const begin = performance.now();
  for (let i = 0; i < arguments[0]; ++i) {
    const before = section.value;
    const start = performance.now();
    diameter.value = i % 2 ? diameter.value.slice(0, -1) : diameter.value + '7';
    diameter.dispatchEvent(new InputEvent('input', {bubbles: true}));
    for (let k = 0; k < 100000 && section.value === before; ++k) await Promise.resolve();
    times.push(performance.now() - start);
  }
  const mean = (performance.now() - begin) / times.length;
  times.sort((a, b) => a - b);
  done([mean, times[times.length >> 1], diameter.value, section.value]);
})();
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--keystrokes", type=int, default=2000)
    arguments = parser.parse_args()

    server = Server(arguments.site)
    address = server.address
    user_data = tempfile.mkdtemp(prefix="ohmira-bench-")
    driver = chromium(user_data)
    driver.set_script_timeout(120)
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        for _ in range(arguments.runs):
            for name, page in (("ours", "index.html"), ("bare", "bare.html")):
                driver.get("about:blank")
                driver.execute_cdp_cmd("Network.clearBrowserCache", {})
                driver.execute_cdp_cmd("Storage.clearDataForOrigin", {
                    "origin": address.rstrip("/"),
                    "storageTypes": "service_workers,cache_storage"})
                driver.get(address + page)
                print("%s %.1f" % (name, driver.execute_async_script(FIRST_PAINT)), flush=True)

        # Return visits: the worker in charge serves every file from its cache.
        driver.get(address)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(
            "return !!navigator.serviceWorker.controller"))
        again = []
        for _ in range(arguments.runs):
            driver.get("about:blank")
            driver.get(address)
            again.append(driver.execute_async_script(FIRST_PAINT))
        again.sort()
        print("a return visit, from the service worker's cache: first paint %.1f ms (median of %d)"
              % (again[len(again) // 2], len(again)))

        # Enter on the disclaimer, a first visit each time, with a real key.
        main_frames = []
        for _ in range(arguments.runs):
            driver.get("about:blank")
            driver.execute_cdp_cmd("Network.clearBrowserCache", {})
            driver.execute_cdp_cmd("Storage.clearDataForOrigin", {
                "origin": address.rstrip("/"), "storageTypes": "service_workers,cache_storage"})
            driver.get(address + "index.html")
            WebDriverWait(driver, 10).until(
                lambda d: d.execute_script("return !!document.querySelector('dialog[open]')"))
            driver.execute_script(ARM_ENTER)
            for kind in ("keyDown", "keyUp"):
                driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                    "type": kind, "key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13,
                    "text": "\r" if kind == "keyDown" else ""})
            WebDriverWait(driver, 10).until(
                lambda d: (d.execute_script("return window.ohmiraBench") or -1) >= 0)
            main_frames.append(driver.execute_script("return window.ohmiraBench"))
        main_frames.sort()
        print("from Enter on the disclaimer to the main window's first frame: %.1f ms (median of "
              "%d first visits; all %s)" % (main_frames[len(main_frames) // 2], len(main_frames),
                                            " ".join("%.1f" % t for t in main_frames)))

        driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        driver.get(address + "index.html")
        WebDriverWait(driver, 10).until(
            lambda d: d.execute_script("return !!document.querySelector('dialog[open]')"))
        driver.execute_script("document.querySelector('dialog[open] button').click()")
        WebDriverWait(driver, 10).until(
            lambda d: d.execute_script("return !document.querySelector('dialog[open]')"))
        driver.execute_script("document.querySelectorAll('[role=tab]')[1].click()")
        mean, median, typed, shown = driver.execute_async_script(KEYSTROKES,
                                                                 arguments.keystrokes)
        # The page's clock is coarse (a tenth of a millisecond): the mean over many keystrokes
        # is the figure, the median a check.
        print("one keystroke in Průměr to the updated Průřez, inside the page: %.1f µs on "
              "average over %d (median %.0f µs; \"%s\" gives \"%s\"; target < 500 µs)"
              % (mean * 1000, arguments.keystrokes, median * 1000, typed, shown))
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(user_data, ignore_errors=True)


if __name__ == "__main__":
    main()
