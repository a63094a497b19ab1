#!/usr/bin/python3
"""The pictures on screens of 1, 2 and 3 device pixels to a CSS pixel, in headless Chromium,
served with nginx over https: on a desktop at each density and on a phone held upright (3, the
narrow layout, where a picture is drawn at the column's width), every picture comes from the
smallest of its files at least as dense as the screen (else the densest), and what the browser
paints is close to the densest file shrunk to the painted size, where the 96 dpi file blown up
to it is not; the glyph likewise. A first visit at each density: the files it fetches and their
bytes with brotli, with gzip and as they are. With no network, a page at 2x whose worker kept
only the 96 dpi pictures shows them in their place, and one whose worker kept the denser
pictures it fetched shows those. Prints a line a check; exits non-zero when one failed.

    tests/web/density.py --site build/web/site"""
import argparse
import base64
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
from harness import Page, check, ending, png_pixels  # noqa: E402
from browser import Nginx, chromium  # noqa: E402

from selenium.webdriver.common.keys import Keys  # noqa: E402

TABS = ("Domů", "Průřez / průměr ", "Dimenzování jističe", "Dimenzování vodiče")
# A picture drawn from a file as dense as the screen differs from the densest file by at most
# this part of what the 96 dpi file blown up differs; drawn from one file, the browser's
# scaling and a canvas's differ by this many levels at most.
SHARPER = 2.0 / 3
SCALERS = 2.5

# The pictures in sight: the file the browser chose, the candidates, the painted box.
IN_SIGHT = """
return Array.from(document.querySelectorAll('.ohmira-form img'))
  .filter(i => !i.closest('[hidden]') && i.getBoundingClientRect().width > 0)
  .map(i => { const r = i.getBoundingClientRect();
    return {chosen: i.currentSrc, set: i.srcset || '', src: i.src, complete: i.complete,
            natural: i.naturalWidth, glyph: !!i.closest('button'),
            box: [r.left + scrollX, r.top + scrollY, r.width, r.height]}; });"""

# Every picture in sight decoded, and a frame painted with them since.
PAINTED = """
const done = arguments[arguments.length - 1];
Promise.all(Array.from(document.querySelectorAll('.ohmira-form img'))
    .filter(i => !i.closest('[hidden]')).map(i => i.decode().catch(() => null)))
  .then(() => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));"""

# A file drawn into a canvas of the given device pixels over a ground (a glyph's face), as PNG
# data.
SHRUNK = """
const [address, width, height, ground, done] = arguments;
const image = new Image();
image.src = address;
image.decode().then(() => {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  context.fillStyle = ground;
  context.fillRect(0, 0, width, height);
  context.imageSmoothingQuality = 'high';
  context.drawImage(image, 0, 0, width, height);
  done(canvas.toDataURL('image/png'));
}, () => done(null));"""


def candidates(srcset, src, glyph):
    """The files a picture has, (address, width or density), least dense first."""
    if not srcset:
        return [(src, 1.0)]
    found = []
    # An address runs to the space before its descriptor; a data: address holds a comma.
    for address, descriptor in re.findall(r"\s*(\S+)\s+([0-9.]+)[wx]\s*(?:,|$)", srcset):
        found.append((address, float(descriptor)))
    return sorted(found, key=lambda c: c[1])


def expected(files, needed, glyph, first_width):
    """The smallest file whose pixels cover what the screen needs, else the densest."""
    for address, measure in files:
        pixels = measure * first_width if glyph else measure
        if pixels >= needed - 0.5:
            return address
    return files[-1][0]


def mean_difference(a, b):
    if not a or not b or len(a) != len(b) or len(a[0]) != len(b[0]):
        return 255.0
    total = count = 0
    for row_a, row_b in zip(a, b):
        for pa, pb in zip(row_a, row_b):
            total += abs(pa[0] - pb[0]) + abs(pa[1] - pb[1]) + abs(pa[2] - pb[2])
            count += 3
    return total / count


def painted(page, box, ratio):
    """The device pixels the browser painted in a CSS box."""
    left, top, width, height = box
    shot = page.driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "captureBeyondViewport": False,
        "clip": {"x": left, "y": top, "width": width, "height": height, "scale": 1}})
    return png_pixels(base64.b64decode(shot["data"]))


def shrunk(page, address, width, height, ground=(0, 0, 0)):
    data = page.driver.execute_async_script(SHRUNK, address, width, height,
                                            "rgb(%d, %d, %d)" % tuple(ground[:3]))
    if not data:
        return None
    return png_pixels(base64.b64decode(data.split(",", 1)[1]))[2]


def look_at_pictures(page, screen, ratio, sharpness=True):
    """Every page's pictures and the glyph: the file chosen, and how sharp it is painted."""
    for caption in TABS:
        page.tab(caption).click()
        if not page.wait_for("%s: the pictures of %s" % (screen, caption), lambda: all(
                p["complete"] and p["natural"] > 0 for p in page.js(IN_SIGHT))):
            continue
        if sharpness:
            page.driver.execute_async_script(PAINTED)
        for picture in page.js(IN_SIGHT):
            name = os.path.basename(picture["src"]).split(".")[0] if not picture["glyph"] \
                else "the glyph"
            if picture["glyph"] and caption != TABS[0]:
                continue
            if name == "banner" and caption != TABS[0]:
                continue  # the banner is looked at once
            files = candidates(picture["set"], picture["src"], picture["glyph"])
            width, height = picture["box"][2], picture["box"][3]
            needed = width * ratio
            # A glyph's densities are against its own 96 dpi width; a picture's widths are its.
            first_width = round(width) if picture["glyph"] else None
            want = expected(files, needed, picture["glyph"], first_width)
            chosen = picture["chosen"]
            # A glyph's renderings are the program's own data, each an address of its own.
            made = want.startswith(("blob:", "data:"))
            same = chosen == want or (not made and chosen.endswith("/" + want.lstrip("./")))
            check("%s: %s drawn %.0f CSS px wide comes from %s" % (
                screen, name, width, os.path.basename(want) if not made
                else "its %gx rendering" % dict(files)[want]), same, chosen)
            if not sharpness:
                continue
            _, _, shown = painted(page, picture["box"], ratio)
            device = (len(shown[0]), len(shown)) if shown else (0, 0)
            # A glyph's corner is its ground.
            ground = shown[0][0] if shown else (0, 0, 0)
            densest = shrunk(page, files[-1][0], *device, ground)
            thin = shrunk(page, files[0][0], *device, ground)
            covers = files[0][0] == want
            if covers:
                difference = mean_difference(shown, thin)
                check("%s: %s at %d x %d is its 96 dpi file (%.2f from it)" % (
                    screen, name, device[0], device[1], difference), difference < SCALERS)
            else:
                difference = mean_difference(shown, densest)
                blown = mean_difference(thin, densest)
                check("%s: %s at %d x %d is sharp: %.2f from the densest file, the 96 dpi one "
                      "blown up %.2f" % (screen, name, device[0], device[1], difference, blown),
                      difference < SHARPER * blown)


def fetched(log, start):
    """The paths of the files served since the log had start bytes."""
    with open(log, "rb") as f:
        f.seek(start)
        lines = f.read().decode("utf-8", "replace").splitlines()
    paths = []
    for line in lines:
        match = re.search(r'"GET (\S+) HTTP/[0-9.]+" 200 ', line)
        if match:
            paths.append(match.group(1).split("?")[0].lstrip("/"))
    return paths


def visit_bytes(site, paths):
    """The bytes of the files as a server sends them with brotli, with gzip and as they are."""
    figures = []
    for suffix in (".br", ".gz", ""):
        total = 0
        for path in set(paths):
            path = path or "index.html"
            plain = os.path.join(site, path)
            encoded = plain + suffix
            total += os.path.getsize(encoded if os.path.exists(encoded) else plain)
        figures.append(total)
    return figures


def worker_in_charge(page):
    return page.js("return !!(navigator.serviceWorker && navigator.serviceWorker.controller)")


def kept_names(page):
    return page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        caches.keys().then(names => Promise.all(names.map(n => caches.open(n)
            .then(c => c.keys())))).then(lists => done([].concat(...lists)
            .map(r => new URL(r.url).pathname)), () => done([]));""")


def start(profile, ratio, phone):
    flags = ["--window-size=1280,800", "--force-device-scale-factor=%g" % ratio]
    driver = chromium(profile, flags=tuple(flags))
    if phone:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": ratio, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
    return driver


def through_the_box(page, screen):
    if not page.wait_for(screen + ": the disclaimer", lambda: page.box() is not None):
        return False
    page.close_box(Keys.ENTER)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    arguments = parser.parse_args()

    work = tempfile.mkdtemp(prefix="ohmira-density-")
    server = Nginx(arguments.site)
    log = os.path.join(server.work, "access.log")
    try:
        for screen, ratio, phone in (("1x", 1, False), ("2x", 2, False), ("3x", 3, False),
                                     ("phone at 3x", 3, True)):
            profile = os.path.join(work, screen.replace(" ", "-"))
            offset = os.path.getsize(log) if os.path.exists(log) else 0
            driver = start(profile, ratio, phone)
            page = Page(driver)
            try:
                driver.get(server.address)
                if not through_the_box(page, screen):
                    continue
                # The files a first visit fetches: each page seen, the worker in charge.
                look_at_pictures(page, screen, ratio, sharpness=False)
                page.wait_for(screen + ": the worker in charge", lambda: worker_in_charge(page))
                paths = fetched(log, offset)
                brotli, gzip, plain = visit_bytes(server.site, paths)
                print("%s: a first visit that sees every page fetches %d files: %d bytes with "
                      "brotli, %d with gzip, %d as they are" % (screen, len(set(paths)), brotli,
                                                                gzip, plain), flush=True)
                # Then how sharp each is painted (the references fetch the densest files).
                look_at_pictures(page, screen, ratio)
                if ratio > 1:
                    kept = kept_names(page)
                    check("%s: the worker keeps the denser pictures the page fetched" % screen,
                          any("@" in name for name in kept), kept)
                if screen in ("1x", "2x"):
                    # With no network, at 2x: a worker that kept only the 96 dpi pictures shows
                    # those in their place, one that kept the denser ones shows them.
                    server.stop()
                    if ratio == 1:
                        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                            "width": 1280, "height": 800, "deviceScaleFactor": 2,
                            "mobile": False})
                    offline = "offline at 2x, the %s pictures kept" % (
                        "96 dpi" if ratio == 1 else "2x")
                    driver.refresh()
                    if through_the_box(page, offline):
                        for caption in TABS:
                            page.tab(caption).click()
                            shown = page.wait_for(
                                "%s: the pictures of %s" % (offline, caption),
                                lambda: all(p["complete"] and p["natural"] > 0
                                            for p in page.js(IN_SIGHT)))
                            check("%s: %s shows every picture" % (offline, caption.strip()),
                                  shown)
                        if ratio == 2:
                            look_at_pictures(page, offline, 2)
                    server.start()
            finally:
                driver.quit()
    finally:
        server.remove()
        shutil.rmtree(work, ignore_errors=True)
    return ending("density")


if __name__ == "__main__":
    sys.exit(main())
