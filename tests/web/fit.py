#!/usr/bin/python3
"""Every text of the browser program whole and clear of its neighbours in the user's own font
settings: with the layout's own (the form's fixed places stand), a minimum font size of 22 px,
a default font size of 24 px and WCAG's text spacing (line height 1.5, letters 0.12 em, words
0.16 em, paragraphs 2 em after, as a user's extension applies it: a constructed style sheet),
each in a browser of its own, with a mouse at 1280 x 800. Chromium takes all of them (the sizes
as its preferences, the spacing before the page runs); Firefox the two sizes (its preferences);
WebKitGTK, which its driver lets set none of them, the spacing once the disclaimer is up (the
main window and the boxes after it follow it). On the disclaimer, on every page and on an open
box: no text outside its element's box (or one that scrolls), no two texts over each other, and
nothing wider than the window. In the two sizes, the disclaimer the page holds is looked at
first with the program held back as well. Prints a line a check; exits non-zero when one failed.

    tests/web/fit.py --site build/web/site [--engine chromium|webkit|firefox]"""
import argparse
import os
import shutil
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
from harness import Page, check, ending  # noqa: E402
from browser import ENGINES, Held, Nginx, Server, browser, chromium, sized  # noqa: E402

from selenium.webdriver.common.keys import Keys  # noqa: E402

SPACING = """
const sheet = new CSSStyleSheet();
sheet.replaceSync('* { line-height: 1.5 !important; letter-spacing: 0.12em !important; ' +
                  'word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }');
const adopt = () => { document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet]; };
if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', adopt);
else adopt();
"""

# Each text of what is on the screen, as the elements that hold it: whole within its element,
# which holds it unless it scrolls, and over no other text; nothing wider than the window.
MEASURE = """
const problems = [];
const width = document.documentElement.clientWidth;
const name = e => e.tagName.toLowerCase() + (e.className ? '.' + e.className : '') +
                  ' "' + (e.textContent || e.value || '').trim().slice(0, 24) + '"';
if (document.documentElement.scrollWidth > width + 1)
  problems.push('the page scrolls sideways: ' + document.documentElement.scrollWidth);
const texts = [];
// A box stands over the page: its texts are what is on the screen.
const scope = document.querySelector('dialog[open]') ? 'dialog[open] *' : 'body *';
for (const e of document.querySelectorAll(scope)) {
  if (e.closest('.ohmira-caption, .ohmira-measure, [hidden], noscript, script, select, option'))
    continue;
  if (!e.getClientRects().length || getComputedStyle(e).visibility === 'hidden') continue;
  const own = Array.from(e.childNodes).filter(n => n.nodeType === 3 && n.textContent.trim());
  if (!own.length) continue;
  const box = e.getBoundingClientRect();
  const style = getComputedStyle(e);
  const scrolls = style.overflowY === 'auto' || style.overflowY === 'scroll';
  for (const node of own) {
    const range = document.createRange();
    range.selectNodeContents(node);
    for (const r of range.getClientRects()) {
      if (!scrolls && (r.left < box.left - 1 || r.right > box.right + 1 ||
                       r.top < box.top - 1 || r.bottom > box.bottom + 1))
        problems.push('text outside its box: ' + name(e) + ' ' + JSON.stringify([
            Math.round(r.left), Math.round(r.top), Math.round(r.right), Math.round(r.bottom)]) +
            ' in ' + JSON.stringify([Math.round(box.left), Math.round(box.top),
                                     Math.round(box.right), Math.round(box.bottom)]));
      if (r.right > width + 1) problems.push('text beyond the window: ' + name(e));
      if (!scrolls) texts.push([e, r]);
    }
  }
  if (e.tagName === 'INPUT' && e.scrollWidth > e.clientWidth + 1)
    problems.push('a field cuts its text: ' + name(e));
}
for (let i = 0; i < texts.length; ++i) {
  for (let j = i + 1; j < texts.length; ++j) {
    const [a, ra] = texts[i], [b, rb] = texts[j];
    if (a === b || a.contains(b) || b.contains(a)) continue;
    const w = Math.min(ra.right, rb.right) - Math.max(ra.left, rb.left);
    const h = Math.min(ra.bottom, rb.bottom) - Math.max(ra.top, rb.top);
    if (w > 1 && h > 1) problems.push('texts over each other: ' + name(a) + ' and ' + name(b));
  }
}
return problems;
"""


def inspect(page, where):
    problems = page.js(MEASURE)
    check("every text whole and clear on " + where, not problems, "; ".join(problems[:6]))


def before_program(page, site, setting, sizes):
    """The page's own disclaimer, with the program held back: already laid out in the user's
    settings, as the program lays it out once it has come."""
    # A browser just started can take its font preferences up after its first page has drawn:
    # a user's are in force before the page is opened.
    page.driver.get("data:text/html,<span style='font-size:11px'>x</span>")
    if not page.wait_for("the browser's font preferences in force", lambda: page.js(
            "const span = document.querySelector('span').getBoundingClientRect().height;"
            "const root = getComputedStyle(document.documentElement).fontSize;"
            "return arguments[0] ? span >= arguments[0] : parseFloat(root) === arguments[1];",
            sizes.get("minimum", 0), sizes.get("default", 16))):
        return
    Held.release = threading.Event()
    held = Server(site, Held)
    try:
        page.driver.get(held.address)
        if not page.wait_for("the page's box", lambda: page.js(
                "return !!document.querySelector('dialog.ohmira-page-box[open]')")):
            return
        check(setting + ": before the program runs, the page's disclaimer flows", page.js(
            "return document.querySelector('dialog[open]').classList.contains('ohmira-box-flow')"
            " && !self.ohmiraPageBox.taken"))
        inspect(page, setting + ": the disclaimer before the program runs")
    finally:
        Held.release.set()
        held.stop()


def walk(page, address, setting, spacing_late=False):
    page.driver.get(address)
    if not page.wait_for("the disclaimer", lambda: page.box() is not None):
        return
    if spacing_late:
        page.js(SPACING)
    else:
        # The first box comes before the page has painted, in the layout's own metrics; once
        # the paint is out it is laid out again in the user's (it flows) where they differ.
        if setting != "the layout's fonts":
            page.wait_for("the disclaimer laid out again", lambda: page.js(
                "return document.querySelector('dialog.ohmira-box-flow') !== null"))
        inspect(page, setting + ": the disclaimer")
    page.close_box(Keys.ENTER)
    flows = page.js("return document.documentElement.classList.contains('ohmira-narrow')")
    check(setting + ": the form " + ("keeps its own layout" if setting == "the layout's fonts"
                                     else "flows into its one column"),
          flows == (setting != "the layout's fonts"), flows)
    for caption in ("Domů", "Průřez / průměr ", "Dimenzování jističe", "Dimenzování vodiče"):
        page.click(page.tab(caption))
        page.js("window.scrollTo(0, 0)")
        inspect(page, setting + ": " + caption.strip())
    page.click(page.tab("Průřez / průměr "))
    page.retype("Průměr:", "-")
    if page.wait_for("an error box", lambda: page.box() is not None):
        inspect(page, setting + ": an error box")
        page.close_box(Keys.ESCAPE)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--engine", choices=ENGINES, default="chromium")
    arguments = parser.parse_args()
    print("fonts in sight in " + arguments.engine, flush=True)
    server = Nginx(arguments.site)
    settings = [("the layout's fonts", {}, False)]
    if arguments.engine in ("chromium", "firefox"):
        settings += [("a minimum font size of 22 px", {"minimum": 22}, False),
                     ("a default font size of 24 px", {"default": 24}, False)]
    if arguments.engine in ("chromium", "webkit"):
        settings += [("WCAG's text spacing", {}, True)]
    try:
        for setting, sizes, spacing in settings:
            user_data = tempfile.mkdtemp(prefix="ohmira-fit-")
            driver = None
            try:
                if arguments.engine == "chromium":
                    prefs = {}
                    if "minimum" in sizes:
                        prefs["webkit.webprefs.minimum_font_size"] = sizes["minimum"]
                    if "default" in sizes:
                        prefs["webkit.webprefs.default_font_size"] = sizes["default"]
                    driver = chromium(user_data, prefs=prefs)
                    driver.engine = "chromium"
                    if spacing:
                        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                               {"source": SPACING})
                elif arguments.engine == "firefox":
                    import firefox
                    prefs = {}
                    if "minimum" in sizes:
                        prefs["font.minimum-size.x-western"] = sizes["minimum"]
                    if "default" in sizes:
                        prefs["font.size.variable.x-western"] = sizes["default"]
                    driver = firefox.start(True, prefs=prefs)
                    driver.engine = "firefox"
                    sized(driver, (1280, 800))
                else:
                    driver = browser("webkit", user_data)
                if sizes:
                    before_program(Page(driver), arguments.site, setting, sizes)
                walk(Page(driver), server.address, setting,
                     spacing_late=spacing and arguments.engine == "webkit")
            finally:
                if driver is not None:
                    driver.quit()
                shutil.rmtree(user_data, ignore_errors=True)
    finally:
        server.remove()
    return ending("fonts in sight")


if __name__ == "__main__":
    sys.exit(main())
