#!/usr/bin/python3
"""The browser program on touch screens, in headless Chromium with touch emulation: phones held
upright (360 x 780, 390 x 844, 430 x 932) and sideways (844 x 390, 740 x 360), tablets (768 x
1024, 1024 x 768). In WebKitGTK, which has no touch emulation and no DevTools protocol, the
phones upright by their width alone, with a mouse: the window is sized to the screen, and to
half its height for the keyboard; sideways and tablets, whose layout follows from touch, are
Chromium's. Everywhere it measures, on the disclaimer, on every page and on an open box,
that nothing is wider than the screen, that no text is smaller than 12 CSS pixels and that
everything that takes a tap is at least 44 CSS pixels high (and, given axe-core, that it finds
no violation there). Upright, it taps each number field, shrinks the view to half its height as
a keyboard does, and types: the field and the results it changes stay wholly in the visible part
of the page after every character; on the conductor page the other two lists after a pick in
each. Sideways with the keyboard up the field and its first result. At 390 x 844 it goes through
each page's main path by touch; at 1280 x 800 with a mouse the form stands as its layout table
says. Prints a line a check; exits non-zero when one failed.

    tests/web/phone.py --site build/web/site [--axe path/to/axe.min.js] [--engine webkit]"""
import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
from harness import Page, axe, check, ending, keys_after_a_box  # noqa: E402
from browser import ENGINES, Nginx, browser, viewport  # noqa: E402

from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.actions.pointer_input import PointerInput  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.common.exceptions import TimeoutException  # noqa: E402
from selenium.webdriver.support.ui import Select, WebDriverWait  # noqa: E402

UPRIGHT = ((360, 780), (390, 844), (430, 932))
SIDEWAYS_AND_TABLETS = ((844, 390), (740, 360), (768, 1024), (1024, 768))

# What a finger taps: fields, lists, buttons, tabs, links and whatever else takes a click.
TARGETS = "input, select, button, a[href], [role=tab], .ohmira-clickable, .ohmira-entries > li"

MEASURE = """
const width = document.documentElement.clientWidth;
const problems = [];
const name = e => e.tagName.toLowerCase() + (e.className ? '.' + e.className : '') +
                  ' "' + (e.textContent || e.value || '').trim().slice(0, 30) + '"';
if (document.documentElement.scrollWidth > width)
  problems.push('the page scrolls sideways: ' + document.documentElement.scrollWidth);
for (const e of document.querySelectorAll('body *')) {
  if (e.closest('.ohmira-caption, .ohmira-measure, [hidden], noscript, script')) continue;
  const r = e.getBoundingClientRect();
  if (!e.getClientRects().length || r.width === 0 || r.height === 0) continue;
  const style = getComputedStyle(e);
  if (style.visibility === 'hidden') continue;
  if (r.left < 0 || r.right > width)
    problems.push('wider than the screen: ' + name(e) + ' ' + r.left + '..' + r.right);
  const text = Array.from(e.childNodes).some(n => n.nodeType === 3 && n.textContent.trim()) ||
               (e.tagName === 'INPUT' && e.value);
  if (text && parseFloat(style.fontSize) < 12)
    problems.push('text of ' + style.fontSize + ': ' + name(e));
  if (e.matches(arguments[0]) && r.height < 44)
    problems.push('a target ' + r.height + ' px high: ' + name(e));
}
return problems;
"""

# The elements (the arguments, one each: WebKit's driver takes no list of elements) that are not
# wholly in the part of the page that can be seen.
OUT_OF_SIGHT = """
const view = window.visualViewport;
return Array.from(arguments).filter(e => {
  const r = e.getBoundingClientRect();
  return r.top < view.offsetTop - 0.5 || r.bottom > view.offsetTop + view.height + 0.5 ||
         r.left < view.offsetLeft - 0.5 || r.right > view.offsetLeft + view.width + 0.5;
}).map(e => (document.querySelector('label[for="' + e.id + '"]') || e).textContent + ' ' +
            Math.round(e.getBoundingClientRect().top) + '..' +
            Math.round(e.getBoundingClientRect().bottom) + ' of ' +
            Math.round(view.offsetTop) + '..' + Math.round(view.offsetTop + view.height));
"""


class Phone(Page):
    axe_source = None
    size = (0, 0)

    def emulate(self, width, height, touch=True):
        if self.driver.engine == "webkit":
            viewport(self.driver, width, height)
            return
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 2 if touch else 1,
            "mobile": touch})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": touch, "maxTouchPoints": 5 if touch else 1})

    def keyboard(self, up):
        """A keyboard opening leaves about half the screen; closing, all of it again."""
        width, height = self.size
        self.emulate(width, height // 2 if up else height)

    def tap(self, element):
        self.js("arguments[0].scrollIntoView({block: 'center'})", element)
        if self.driver.engine == "webkit":
            self.click(element)
            return
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        actions = ActionBuilder(self.driver, mouse=finger)
        actions.pointer_action.move_to(element).pointer_down().pointer_up()
        actions.perform()

    def measure(self, where):
        problems = self.js(MEASURE, TARGETS)
        check(where + " fits a touch screen and a finger", not problems, "; ".join(problems))
        if self.axe_source:
            axe(self, self.axe_source, where)

    def in_sight(self, where, labels):
        """Waits, within a bound, for the controls to stand wholly in sight."""
        controls = [self.control(label) for label in labels]
        out = []

        def seen(driver):
            out[:] = driver.execute_script(OUT_OF_SIGHT, *controls)
            return not out
        try:
            WebDriverWait(self.driver, 5).until(seen)
            check(where, True)
        except TimeoutException:
            check(where, False, "; ".join(out))

    def start(self, address):
        self.driver.get(address)
        if not self.wait_for("the disclaimer comes", lambda: self.box() is not None):
            return False
        self.tap(self.box().find_element(By.CSS_SELECTOR, "button"))
        return self.wait_for("the disclaimer closes", lambda: self.box() is None)

    def type_into(self, label, text):
        field = self.control(label)
        self.tap(field)
        check("a tap puts the focus in " + label, self.active() == field)
        self.js("arguments[0].select()", field)
        for character in text:
            self.keys(character)

    def click(self, element):
        """What a finger does where e2e's mouse clicks (the typed lists' picks among them)."""
        if self.driver.engine == "webkit":
            Page.click(self, element)
        else:
            self.tap(element)

    def type_in_sight(self, size, label, text, results):
        """Taps the field, the keyboard opens, and every character keeps it and its results in
        sight."""
        field = self.control(label)
        self.tap(field)
        self.keyboard(True)
        self.js("arguments[0].select()", field)
        self.in_sight("%s: %s in sight as the keyboard opens" % (size, label), [label] + results)
        for character in text:
            self.keys(character)
            self.in_sight("%s: %s and %s in sight after typing %s" % (
                size, label, ", ".join(results), character), [label] + results)
        self.keyboard(False)

    def view_changed(self, height):
        """Waits, within a bound, until the page has seen its view's new height, and for the
        frame after, where the page answers it."""
        self.wait_for("the view %d px high" % height, lambda: self.js(
            "return Math.round(visualViewport.height)") == height)
        self.driver.execute_async_script("""const done = arguments[arguments.length - 1];
            requestAnimationFrame(() => requestAnimationFrame(() => done()));""")

    def left_field_stays_left(self, size, label):
        """A tap on the page's picture leaves the field; with the keyboard up the user scrolls
        away from it, and the view changing again (the keyboard's bar of suggestions, say) does
        not scroll back to it."""
        width, height = self.size
        picture = self.js("return Array.from(document.images)"
                          ".find(i => i.getBoundingClientRect().height > 0)")
        self.tap(picture)
        check("%s: a tap on the picture leaves %s" % (size, label),
              self.active() != self.control(label))
        self.keyboard(True)
        self.view_changed(height // 2)
        self.js("window.scrollTo(0, document.documentElement.scrollHeight)")
        before = self.js("return scrollY")
        self.emulate(width, height // 2 - 40)
        self.view_changed(height // 2 - 40)
        check("%s: the view changing then leaves the page where the user put it" % size,
              before > 0 and self.js("return scrollY") == before,
              (before, self.js("return scrollY")))
        self.keyboard(False)
        self.view_changed(height)


def results_in_sight(p, address, width, height):
    size = "%d x %d" % (width, height)
    p.size = (width, height)
    p.emulate(width, height)
    if not p.start(address):
        return
    p.tap(p.tab("Průřez / průměr "))
    p.type_in_sight(size, "Průměr:", "2,5", ["Průřez:"])
    check(size + ": 2,5 gives 4,90625", p.value("Průřez:") == "4,90625", p.value("Průřez:"))
    p.type_in_sight(size, "Průřez:", "10", ["Průměr:"])
    p.left_field_stays_left(size, "Průřez:")

    p.tap(p.tab("Dimenzování jističe"))
    p.pick("Počet fází:", "jednofázový jistič")
    p.pick("Typ spotřebiče", "Běžná elektroinstalace")
    p.type_in_sight(size, "Celkový příkon:", "2300",
                    ["Předpokládaný proud:", "Doporučený jistič:"])
    check(size + ": 2300 W ends at 9 A and B16",
          (p.value("Předpokládaný proud:"), p.value("Doporučený jistič:")) == ("9", "B16"),
          (p.value("Předpokládaný proud:"), p.value("Doporučený jistič:")))

    p.tap(p.tab("Dimenzování vodiče"))
    p.keyboard(True)
    lists = {"Nejbližsí vyšší maximální příkon všech spotřebičů:": "15,5", "Jistič:": "25",
             "Průřez vodiče:": "10"}
    phase = p.js("""return Array.from(document.querySelectorAll('label[for]'))
        .filter(l => l.textContent === 'Počet fází:').map(l => document.getElementById(l.htmlFor))
        .find(c => c.tagName === 'SELECT')""")
    p.tap(phase)
    Select(phase).select_by_visible_text("Třífázový")
    for label, entry in lists.items():
        p.tap(p.control(label))
        Select(p.control(label)).select_by_visible_text(entry)
        others = [other for other in lists if other != label]
        p.in_sight("%s: after a pick in %s the other two lists are in sight" % (size, label),
                   [label] + others)
    p.keyboard(False)


def fits_everywhere(p, address, width, height):
    size = "%d x %d" % (width, height)
    p.size = (width, height)
    p.emulate(width, height)
    p.driver.get(address)
    if not p.wait_for("the disclaimer comes", lambda: p.box() is not None):
        return
    p.measure(size + ": the disclaimer")
    p.tap(p.box().find_element(By.CSS_SELECTOR, "button"))
    p.wait_for("the disclaimer closes", lambda: p.box() is None)
    for caption in ("Domů", "Průřez / průměr ", "Dimenzování jističe", "Dimenzování vodiče"):
        p.tap(p.tab(caption))
        p.measure("%s: the page %s" % (size, caption.strip()))
    p.tap(p.tab("Průřez / průměr "))
    if width > height:
        # Sideways with the keyboard up: the field and its first result.
        p.size = (width, 200 * 2)
        p.type_in_sight(size + " with the keyboard up", "Průměr:", "2", ["Průřez:"])
        p.size = (width, height)
        p.emulate(width, height)
    p.type_into("Průměr:", "x")
    if p.wait_for("an error box", lambda: p.box() is not None):
        p.measure(size + ": an open error box")
        p.tap(p.box().find_element(By.CSS_SELECTOR, "button"))
        p.wait_for("the box closes", lambda: p.box() is None)
    check(size + ": the focus is back in Průměr", p.active() == p.control("Průměr:"))


def main_paths(p, address):
    p.size = (390, 844)
    p.emulate(390, 844)
    if not p.start(address):
        return
    p.js("Module.ohmira.recordOpens = true; Module.ohmira.opened = [];")
    # The pages after the first are made in idle time: all of them, before their fields count.
    p.wait_for("every page made", lambda: p.js(
        """const texts = Array.from(document.querySelectorAll('label[for]'), l => l.textContent);
        return ['Průměr:', 'Průřez:', 'Celkový příkon:', 'Jistič:']
            .every(text => texts.includes(text))"""))
    check("no number field asks for the decimal keypad but those for numbers",
          p.js("""return Array.from(document.querySelectorAll('input[inputmode=decimal]'))
                  .map(i => document.querySelector('label[for="' + i.id + '"]').textContent)""")
          == ["Průměr:", "Průřez:", "Celkový příkon:"])
    p.tap(p.driver.find_element(By.CSS_SELECTOR, ".ohmira-button"))
    p.tap(p.driver.find_element(By.XPATH, "//a[text()='www.example.com']"))
    opened = p.js("return Module.ohmira.opened")
    check("a tap on the button and on the link hands over their addresses once each",
          len(opened) == 2 and opened[0].startswith("mailto:") and
          opened[1] == "https://www.example.com", opened)

    p.tap(p.tab("Průřez / průměr "))
    p.type_into("Průměr:", "2,5")
    check("2,5 typed shows 4,90625", p.value("Průřez:") == "4,90625", p.value("Průřez:"))
    p.type_into("Průřez:", "10")
    check("10 typed shows 3,5691", p.value("Průměr:").startswith("3,569"), p.value("Průměr:"))
    keys_after_a_box(p, p.tap)

    p.tap(p.tab("Dimenzování vodiče"))
    count = p.js("""return Array.from(document.querySelectorAll('label[for]'))
        .filter(l => l.textContent === 'Počet fází:').map(l => document.getElementById(l.htmlFor))
        .find(c => c.tagName === 'SELECT')""")
    Select(count).select_by_visible_text("Třífázový")
    Select(p.control("Jistič:")).select_by_visible_text("25")
    power = Select(p.control("Nejbližsí vyšší maximální příkon všech spotřebičů:"))
    section = Select(p.control("Průřez vodiče:"))
    check("the breaker 25 selects 15,5 kW and 6 mm2",
          (power.first_selected_option.text, section.first_selected_option.text) == ("15,5", "6"),
          (power.first_selected_option.text, section.first_selected_option.text))


def desktop_with_a_mouse(p, address):
    """With a mouse, 1280 x 800 shows the form as its layout table has it."""
    p.emulate(1280, 800, touch=False)
    p.driver.get(address)
    p.wait_for("the disclaimer comes", lambda: p.box() is not None)
    p.js("document.querySelector('dialog[open] button').click()")
    p.wait_for("the disclaimer closes", lambda: p.box() is None)
    form = p.js("const f = document.querySelector('.ohmira-form');"
                "return [f.offsetWidth, f.offsetHeight]")
    check("1280 x 800 with a mouse: the form at its client size", form == [546, 335], form)
    places = (("Průřez / průměr ", "Průměr:", [136, 168, 73, 21]),
              ("Dimenzování jističe", "Celkový příkon:", [432, 130, 73, 21]),
              ("Dimenzování vodiče", "Jistič:", [411, 158, 86, 21]),
              ("Dimenzování vodiče", "Průřez vodiče:", [411, 185, 86, 21]))
    for page, label, place in places:
        p.tab(page).click()
        element = p.control(label)
        box = p.js("const e = arguments[0].closest('.ohmira-combo') || arguments[0];"
                   "return [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]", element)
        check("1280 x 800 with a mouse: %s stands at %s" % (label, place), box == place, box)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--axe", help="axe.min.js of axe-core; without it no accessibility check")
    parser.add_argument("--engine", choices=ENGINES, default="chromium")
    arguments = parser.parse_args()
    Phone.axe_source = open(arguments.axe).read() if arguments.axe else None
    print("phone checks in " + arguments.engine, flush=True)
    server = Nginx(arguments.site)
    user_data = tempfile.mkdtemp(prefix="ohmira-phone-")
    driver = None
    try:
        driver = browser(arguments.engine, user_data)
        p = Phone(driver)
        for width, height in UPRIGHT:
            results_in_sight(p, server.address, width, height)
        others = SIDEWAYS_AND_TABLETS if driver.engine == "chromium" else ()
        for width, height in ((390, 844),) + others:
            fits_everywhere(p, server.address, width, height)
        main_paths(p, server.address)
        desktop_with_a_mouse(p, server.address)
    finally:
        if driver is not None:
            driver.quit()
        server.remove()
        shutil.rmtree(user_data, ignore_errors=True)
    return ending("phone")


if __name__ == "__main__":
    sys.exit(main())
