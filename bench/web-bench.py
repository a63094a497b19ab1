#!/usr/bin/python3
"""The browser program's figures in headless Chromium, for bench/web-startup.sh: the time from
navigation to the first paint (the first contentful paint) of the site (its disclaimer) and of
bare.html, alternately, with the browser's cache emptied before each load; then the median time
of one keystroke in Průměr up to the updated Průřez, inside the page. Every load is a first
visit: the service worker and its cache go with the browser's cache. Then the same for return
visits, served by the service worker. Prints "ours MS" and "bare MS" a run, then the lines of the
return visits and of the keystroke."""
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
