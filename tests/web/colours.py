#!/usr/bin/python3
"""The browser program in every scheme it meets: light, dark (a phone in dark mode) and forced
colours (a high contrast theme), in headless Chromium with the schemes emulated; and the dark
scheme once in WebKitGTK and in Firefox, as their users' desktops ask for it. On the disclaimer,
on every page, with a typed list's entries open and on an error box: every text at least 4.5:1
against the ground it stands on, the error box's mark and the lists' arrows drawn (their pixels
differ from the ground around them), and axe-core finding no violation; a page that is open
when the phone switches its scheme follows at once. Prints a line a check; exits non-zero when
one failed.

    tests/web/colours.py --site build/web/site [--axe path/to/axe.min.js]
                         [--engine chromium|webkit|firefox]"""
import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
from harness import Page, axe, check, ending, png_pixels  # noqa: E402
from browser import ENGINES, Nginx, browser, chromium, sized  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# The contrast of every text on the screen (a box's alone while one is up) against the ground it
# stands on: the first ancestor's background that is not transparent, the page's at the last.
CONTRAST = """
const parse = c => { const m = c.match(/[\\d.]+/g).map(Number);
                     return m.length > 3 ? [m[0], m[1], m[2], m[3]] : [m[0], m[1], m[2], 1]; };
const lum = ([r, g, b]) => [r, g, b].map(v => { v /= 255;
    return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); })
    .reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
const ratio = (a, b) => { const [x, y] = [lum(a), lum(b)].sort((p, q) => q - p);
                          return (x + 0.05) / (y + 0.05); };
const ground = e => {
  for (let n = e; n; n = n.parentElement) {
    const c = parse(getComputedStyle(n).backgroundColor);
    if (c[3] > 0.5) return c;
  }
  return parse(getComputedStyle(document.documentElement).backgroundColor || 'rgb(255,255,255)');
};
const scope = document.querySelector('dialog[open]') ? 'dialog[open] *' : 'body *';
const low = [];
for (const e of document.querySelectorAll(scope)) {
  if (e.closest('.ohmira-caption, .ohmira-measure, [hidden], noscript, script')) continue;
  if (!e.getClientRects().length || getComputedStyle(e).visibility === 'hidden') continue;
  const text = Array.from(e.childNodes).some(n => n.nodeType === 3 && n.textContent.trim()) ||
               ((e.tagName === 'INPUT' || e.tagName === 'SELECT') && e.value);
  if (!text) continue;
  const r = ratio(parse(getComputedStyle(e).color), ground(e));
  if (r < 4.5) low.push((e.textContent || e.value).trim().slice(0, 24) + ' ' + r.toFixed(2));
}
return low;
"""


def texts_read(page, where):
    low = page.js(CONTRAST)
    check("every text at 4.5:1 at least: " + where, not low, "; ".join(low[:6]))


def drawn(page, element, where):
    """Whether the element's pixels, cut from the window's, are more than one colour: what it
    draws shows. (WebKitGTK's driver takes no picture of an element alone.)"""
    left, top, right, bottom, ratio = page.js("""const r = arguments[0].getBoundingClientRect();
        return [r.left, r.top, r.right, r.bottom, devicePixelRatio];""", element)
    width, height, rows = png_pixels(page.driver.get_screenshot_as_png())
    box = [round(v * ratio) for v in (left, top, right, bottom)]
    colours = {pixel for row in rows[max(0, box[1]):min(height, box[3])]
               for pixel in row[max(0, box[0]):min(width, box[2])]}
    check(where + " is drawn", len(colours) > 1, "%d colours" % len(colours))


def mostly_dark(page, where):
    """Whether the window's pixels are mostly dark: on average below a third of white."""
    _, _, rows = png_pixels(page.driver.get_screenshot_as_png())
    step = 4  # every fourth pixel of every fourth row tells as much
    values = [sum(pixel) / 765 for row in rows[::step] for pixel in row[::step]]
    mean = sum(values) / len(values)
    check(where + " is dark, not dazzling", mean < 1 / 3, "mean %.2f of white" % mean)


def scheme(driver, name):
    if driver.engine == "chromium":
        features = [{"name": "prefers-color-scheme", "value": "dark" if name == "dark" else
                     "light"},
                    {"name": "forced-colors", "value": "active" if name == "forced" else "none"}]
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": features})


def walk(page, address, name, axe_source):
    driver = page.driver
    driver.get(address)
    if not page.wait_for("the disclaimer", lambda: page.box() is not None):
        return
    texts_read(page, name + ", the disclaimer")
    page.close_box(Keys.ENTER)
    for caption in ("Domů", "Průřez / průměr ", "Dimenzování jističe", "Dimenzování vodiče"):
        page.click(page.tab(caption))
        texts_read(page, name + ", " + caption.strip())
        if name == "dark" and caption == "Průřez / průměr ":
            mostly_dark(page, "the page in the dark scheme")
        if axe_source and name != "light":
            axe(page, axe_source, name + ", " + caption.strip())
    page.click(page.tab("Dimenzování jističe"))
    line = page.control("Počet fází:")
    drawn(page, line.find_element(By.XPATH, "following-sibling::button"), name + ", a list's arrow")
    page.click(line.find_element(By.XPATH, "following-sibling::button"))
    if page.wait_for("the entries", lambda: page.js(
            "return !arguments[0].parentNode.querySelector('.ohmira-entries').hidden", line)):
        page.keys(Keys.ARROW_DOWN)
        texts_read(page, name + ", a list's entries open")
        page.keys(Keys.ESCAPE)
    page.click(page.tab("Průřez / průměr "))
    page.retype("Průměr:", "-")
    if page.wait_for("an error box", lambda: page.box() is not None):
        texts_read(page, name + ", an error box")
        drawn(page, page.box().find_element(By.CSS_SELECTOR, ".ohmira-box-icon"),
              name + ", the error box's mark")
        if axe_source and name != "light":
            axe(page, axe_source, name + ", an error box")
        page.close_box(Keys.ESCAPE)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--axe")
    parser.add_argument("--engine", choices=ENGINES, default="chromium")
    arguments = parser.parse_args()
    axe_source = open(arguments.axe).read() if arguments.axe else None
    print("colours in " + arguments.engine, flush=True)
    server = Nginx(arguments.site)
    user_data = tempfile.mkdtemp(prefix="ohmira-colours-")
    driver = None
    try:
        if arguments.engine == "chromium":
            driver = chromium(user_data)
            driver.engine = "chromium"
            for name in ("light", "dark", "forced"):
                scheme(driver, name)
                walk(Page(driver), server.address, name, axe_source)
            # A page that is open when the scheme changes follows at once.
            page = Page(driver)
            scheme(driver, "light")
            driver.get(server.address)
            page.wait_for("the disclaimer", lambda: page.box() is not None)
            light = page.js("return getComputedStyle(document.body).backgroundColor")
            scheme(driver, "dark")
            dark = page.js("return getComputedStyle(document.body).backgroundColor")
            check("the open page follows the scheme as it changes", light != dark, (light, dark))
        else:
            if arguments.engine == "firefox":
                import firefox
                driver = firefox.start(True, prefs={"ui.systemUsesDarkTheme": 1,
                                                    "layout.css.prefers-color-scheme"
                                                    ".content-override": 0})
                driver.engine = "firefox"
                sized(driver, (1280, 800))
            else:
                driver = browser("webkit", user_data, dark=True)
            page = Page(driver)
            driver.get(server.address)
            page.wait_for("the disclaimer", lambda: page.box() is not None)
            check("the browser asks for the dark scheme", page.js(
                "return matchMedia('(prefers-color-scheme: dark)').matches"))
            walk(page, server.address, "dark", axe_source)
    finally:
        if driver is not None:
            driver.quit()
        server.remove()
        shutil.rmtree(user_data, ignore_errors=True)
    return ending("colours")


if __name__ == "__main__":
    sys.exit(main())
