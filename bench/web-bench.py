#!/usr/bin/python3
"""The browser program's figures in headless Chromium, for bench/web-startup.sh. From navigation
to the first paint (the first contentful paint) of the site (its disclaimer) and of bare.html,
loaded alternately: first visits (the browser's cache, the service worker and its cache emptied
before each) and return visits (ours from its service worker's cache, the bare page from the
browser's cache), each at the machine's speed and with the CPU slowed 4x. Then, first visits
again: Enter sent in the frame after the first paint, and the time until the first frame that
shows the main window with the banner and Domů's picture decoded; what the first paint needs
(the files loaded before it) and which element the largest contentful paint is; the requests for
the program's module, to see that it is fetched once, after the first paint; last, the time of one
keystroke in Průměr up to the updated Průřez, inside the page. First visits also load floor.html,
the same page without the program (the box the page opens, no program to take it over): what is
left above it is the program's own. Then first visits in WebKitGTK, each on an origin of its
own. Prints "ours SPEED VISIT MS", "bare SPEED VISIT MS" and "floor SPEED first MS" a run (and
"ours webkit first MS" ...), then one line a figure."""
import argparse
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../tools"))
from browser import Server, chromium, webkit  # noqa: E402

from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

TAKEN_OVER = """
const done = arguments[arguments.length - 1];
if (!self.ohmiraPageBox) { done(null); return; }
const mark = () => performance.getEntriesByName('ohmira-taken-over')[0];
if (mark()) done(mark().startTime);
else new PerformanceObserver(() => mark() && done(mark().startTime))
    .observe({type: 'mark', buffered: true});
"""

FIRST_PAINT = """
const done = arguments[arguments.length - 1];
const seen = () => performance.getEntriesByName('first-contentful-paint')[0];
if (seen()) { done(seen().startTime); return; }
new PerformanceObserver(() => { if (seen()) done(seen().startTime); })
    .observe({type: 'paint', buffered: true});
"""

# Watches from the start of the page: the largest contentful paint's element, and from Enter on
# the open box (pressed in the frame after the one that showed it) the frames until one shows the
# main window with its first pictures decoded.
WATCH = """
window.ohmiraBench = {lcp: null, main: null};
new PerformanceObserver(list => {
  const last = list.getEntries().pop();
  if (!last) return;
  const e = last.element;
  window.ohmiraBench.lcp = e ? e.tagName.toLowerCase() + (e.className ? '.' + e.className : '') +
      (e.id ? '#' + e.id : '') + ' "' + (e.textContent || e.src || '').trim().slice(0, 40) + '"'
      : '(gone) ' + last.url;
}).observe({type: 'largest-contentful-paint', buffered: true});
window.addEventListener('keydown', event => {
  if (event.key !== 'Enter' || window.ohmiraBench.main !== null) return;
  window.ohmiraBench.main = -1;
  window.ohmiraBench.enter = performance.now();
  const shown = () => {
    const form = document.querySelector('.ohmira-form');
    if (!form || form.hidden) return false;
    const pictures = Array.from(form.querySelectorAll('img')).filter(i => !i.closest('[hidden]'));
    return pictures.length >= 2 && pictures.every(i => i.complete && i.naturalWidth > 0);
  };
  const frame = () => {
    if (shown()) window.ohmiraBench.main = performance.now();
    else requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}, true);
// Enter on the box in the frame after the one that showed it, as a user's key that waits for
// the page's thread as any key does (a driver's key would wait for the driver's round trips).
new MutationObserver((records, observer) => {
  const box = document.querySelector('dialog[open]');
  if (!box) return;
  observer.disconnect();
  requestAnimationFrame(() => requestAnimationFrame(() => {
    (document.activeElement || box).dispatchEvent(new KeyboardEvent('keydown', {
      key: 'Enter', code: 'Enter', bubbles: true, cancelable: true}));
  }));
}).observe(document, {subtree: true, childList: true, attributes: true});
"""

# In WebKitGTK, which tells no paints to a driver: from navigation to the first frame that shows
# the box (the page's and ours) or the bare page's text, as a MutationObserver sees it come and a
# requestAnimationFrame the frame it goes into. Put first into each page's head.
WEBKIT_WATCH = """window.ohmiraShown = null;
(() => {
  const shown = () => document.querySelector('dialog[open]') ||
      (document.body && document.body.textContent.trim() && !document.querySelector('dialog'));
  const observer = new MutationObserver(() => {
    if (!shown()) return;
    observer.disconnect();
    requestAnimationFrame(time => { window.ohmiraShown = time; });
  });
  observer.observe(document, {subtree: true, childList: true, attributes: true,
                              characterData: true});
})();
"""
SHOWN = """const done = arguments[arguments.length - 1];
const poll = () => window.ohmiraShown !== null && window.ohmiraShown !== undefined
    ? done(window.ohmiraShown) : setTimeout(poll, 5);
poll();"""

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


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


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

    def empty():
        driver.get("about:blank")
        driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        driver.execute_cdp_cmd("Storage.clearDataForOrigin", {
            "origin": address.rstrip("/"), "storageTypes": "service_workers,cache_storage"})

    def first_paint(page):
        driver.get(address + page)
        return driver.execute_async_script(FIRST_PAINT)

    floor = os.path.join(arguments.site, "floor.html")
    watched = [os.path.join(arguments.site, "webkit-%s.html" % n) for n in ("ours", "bare", "floor")]
    taken_over = {"normal": [], "cpu4x": []}
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        with open(os.path.join(arguments.site, "index.html"), encoding="utf-8") as f:
            # The program's script as the page names it for start.js (or as an older page
            # preloads it, or names it itself).
            page, count = re.subn(r'<meta name="ohmira-program" content="ohmira\.[0-9a-f]+\.js">'
                                  r'\n|<link rel="preload" href="ohmira\.[0-9a-f]+\.js" '
                                  r'as="script"[^>]*>\n|<script src="ohmira\.[0-9a-f]+\.js" '
                                  r'async></script>', '', f.read())
        if count != 1:
            sys.exit("web-bench: index.html names no program script to leave out")
        # A build whose page holds no box of its own (an older one, for figures before) has no
        # page without the program to paint anything.
        pages = (("ours", "index.html"), ("bare", "bare.html"))
        if "ohmira-page-box" in page:
            pages += (("floor", "floor.html"),)
        with open(floor, "w", encoding="utf-8") as f:
            f.write(page)
        for speed, rate in (("normal", 1), ("cpu4x", 4)):
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
            for _ in range(arguments.runs):
                for name, page in pages:
                    empty()
                    painted = first_paint(page)
                    print("%s %s first %.1f" % (name, speed, painted), flush=True)
                    taken = driver.execute_async_script(TAKEN_OVER) if name == "ours" else None
                    if taken is not None:
                        taken_over[speed].append(taken - painted)
            # Return visits: ours from the worker in charge, the bare page from the cache.
            driver.get(address)
            WebDriverWait(driver, 20).until(lambda d: d.execute_script(
                "return !!navigator.serviceWorker.controller"))
            first_paint("bare.html")
            for _ in range(arguments.runs):
                for name, page in (("ours", "index.html"), ("bare", "bare.html")):
                    driver.get("about:blank")
                    print("%s %s return %.1f" % (name, speed, first_paint(page)), flush=True)
        for speed in ("normal", "cpu4x") if taken_over["normal"] else ():
            print("from the first paint to the program's taking the box over, CPU %s: %.1f ms "
                  "(median of %d)" % (speed, median(taken_over[speed]), len(taken_over[speed])))

        # Enter in the frame after the first paint, a first visit each time, at both speeds.
        largest, before = {}, {}
        watch = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                       {"source": WATCH})["identifier"]
        for speed, rate in (("normal", 1), ("cpu4x", 4)):
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
            main_frames, entered = [], []
            for _ in range(arguments.runs):
                empty()
                painted = first_paint("index.html")
                WebDriverWait(driver, 10).until(lambda d: (d.execute_script(
                    "return window.ohmiraBench.main") or -1) > 0)
                main, pressed = driver.execute_script(
                    "return [window.ohmiraBench.main, window.ohmiraBench.enter]")
                main_frames.append((main - painted, main))
                entered.append(pressed - painted)
                element = driver.execute_script("return window.ohmiraBench.lcp")
                largest[element] = largest.get(element, 0) + 1
                for entry in driver.execute_script(
                        "return performance.getEntriesByType('resource').filter(e => "
                        "e.responseEnd <= arguments[0]).map(e => new URL(e.name).pathname)",
                        painted):
                    before[entry] = before.get(entry, 0) + 1
            print("main %s %s" % (speed, " ".join("%.1f" % m for _, m in main_frames)))
            print("Enter, CPU %s, came %.1f ms after the first paint (median)" % (
                speed, median(entered)))
            print("from the first paint, with Enter in the frame after it, to the first frame of "
                  "the main window with the banner and Domů's picture decoded, CPU %s: %.1f ms "
                  "(median of %d; all %s); from navigation %.1f ms" % (
                      speed, median([d for d, _ in main_frames]), len(main_frames),
                      " ".join("%.1f" % d for d, _ in sorted(main_frames)),
                      median([m for _, m in main_frames])))
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": watch})
        runs = 2 * arguments.runs
        print("the largest contentful paint: " + "; ".join(
            "%s (%d of %d)" % (element, count, runs)
            for element, count in sorted(largest.items(), key=lambda i: -i[1])))
        needed = sorted(path for path, count in before.items() if count * 2 > runs)
        raw = gz = br = 0
        for path in needed:
            data = open(os.path.join(arguments.site, path.lstrip("/") or "index.html"),
                        "rb").read()
            raw += len(data)
            gz += len(gzip.compress(data, 9, mtime=0))
            if shutil.which("brotli"):
                br += len(subprocess.run(["brotli", "-c", "-q", "11"], input=data,
                                         capture_output=True, check=True).stdout)
        print("what the first paint needs (%s): %d bytes, gzip -9 %d, brotli %s" % (
            ", ".join(p.lstrip("/") or "index.html" for p in needed), raw, gz,
            br if br else "(no brotli)"))

        # The program's module is fetched once, by start.js, once the box has painted (its
        # second part later still).
        empty()
        first_paint("index.html")
        driver.execute_async_script(TAKEN_OVER)
        requests = driver.execute_script(
            "const paint = performance.getEntriesByName('first-contentful-paint')[0];"
            "return performance.getEntriesByType('resource').filter(e => "
            "/ohmira\\.[0-9a-f]+\\.wasm$/.test(e.name))"
            ".map(e => e.initiatorType + (e.startTime < paint.startTime ? ' before' : ' after'))")
        print("requests for the program's module: %d (%s the first paint)" % (
            len(requests), ", ".join(requests)))

        driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        driver.get(address + "index.html")
        WebDriverWait(driver, 10).until(
            lambda d: d.execute_script("return !!document.querySelector('dialog[open]')"))
        driver.execute_script("document.querySelector('dialog[open] button').click()")
        WebDriverWait(driver, 10).until(
            lambda d: d.execute_script("return !document.querySelector('dialog[open]')"))
        driver.execute_script("document.querySelectorAll('[role=tab]')[1].click()")
        mean, middle, typed, shown = driver.execute_async_script(KEYSTROKES,
                                                                 arguments.keystrokes)
        # The page's clock is coarse (a tenth of a millisecond): the mean over many keystrokes
        # is the figure, the median a check.
        print("one keystroke in Průměr to the updated Průřez, inside the page: %.1f µs on "
              "average over %d (median %.0f µs; \"%s\" gives \"%s\"; target < 500 µs)"
              % (mean * 1000, arguments.keystrokes, middle * 1000, typed, shown))
        driver.quit()
        driver = None

        # WebKitGTK: first visits, each on an origin of its own (a server on a port of its own).
        for name, source in (("ours", "index.html"), ("bare", "bare.html"), ("floor", "floor.html")):
            with open(os.path.join(arguments.site, source), encoding="utf-8") as f:
                text = f.read()
            with open(os.path.join(arguments.site, "webkit-%s.html" % name), "w",
                      encoding="utf-8") as f:
                f.write(text.replace("<head>", "<head><script>" + WEBKIT_WATCH + "</script>", 1))
        engine = webkit(test_options=False)
        engine.set_script_timeout(60)
        try:
            for _ in range(arguments.runs):
                for name, _ in pages:
                    origin = Server(arguments.site)
                    try:
                        engine.get(origin.address + "webkit-%s.html" % name)
                        print("%s webkit first %.1f" % (name, engine.execute_async_script(SHOWN)),
                              flush=True)
                        engine.get("about:blank")
                    finally:
                        origin.stop()
        finally:
            engine.quit()
    finally:
        for path in [floor] + watched:
            if os.path.exists(path):
                os.remove(path)
        if driver:
            driver.quit()
        server.stop()
        shutil.rmtree(user_data, ignore_errors=True)


if __name__ == "__main__":
    main()
