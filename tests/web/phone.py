#!/usr/bin/python3
"""The browser program on a phone held upright: headless Chromium as a 390 x 844 touch screen.
On the disclaimer and on every page it measures that nothing is wider than the screen, that no
text is smaller than 12 CSS pixels and that everything that takes a tap is at least 44 CSS
pixels high (and, given axe-core, that it finds no violation there); then it goes through each page's main path by touch (tap, type, pick). Prints a
line a check; exits non-zero when one failed.

    tests/web/phone.py --site build/web/site [--axe path/to/axe.min.js]"""
import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import Page, axe, check, failures  # noqa: E402
from browser import Server, chromium  # noqa: E402

from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.actions.pointer_input import PointerInput  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import Select  # noqa: E402

WIDTH, HEIGHT = 390, 844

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


class Phone(Page):
    def tap(self, element):
        self.js("arguments[0].scrollIntoView({block: 'center'})", element)
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        actions = ActionBuilder(self.driver, mouse=finger)
        actions.pointer_action.move_to(element).pointer_down().pointer_up()
        actions.perform()

    axe_source = None

    def measure(self, where):
        problems = self.js(MEASURE, TARGETS)
        check(where + " fits a phone's screen and finger", not problems, "; ".join(problems))
        if self.axe_source:
            axe(self, self.axe_source, where + " on a phone")

    def type_into(self, label, text):
        field = self.control(label)
        self.tap(field)
        check("a tap puts the focus in " + label, self.active() == field)
        self.js("arguments[0].select()", field)
        for character in text:
            self.keys(character)

    def pick(self, label, entry):
        """A typed list of the layer's own: the drop button, then the entry."""
        line = self.control(label)
        self.tap(line.find_element(By.XPATH, "following-sibling::button"))
        found = self.driver.find_elements(By.XPATH, "//li[text()='%s']" % entry)
        if not found or not self.wait_for("the entries of " + label, lambda: found[0].is_displayed()):
            check("the entries of " + label + " open", False)
            return
        self.tap(found[0])


def run(p):
    if not p.wait_for("the disclaimer comes", lambda: p.box() is not None):
        return
    p.measure("the disclaimer")
    p.tap(p.box().find_element(By.CSS_SELECTOR, "button"))
    check("a tap on OK closes the disclaimer",
          p.wait_for("the disclaimer closes", lambda: p.box() is None))
    p.js("Module.ohmira.recordOpens = true; Module.ohmira.opened = [];")
    check("no number field asks for the decimal keypad but those for numbers",
          p.js("""return Array.from(document.querySelectorAll('input[inputmode=decimal]'))
                  .map(i => document.querySelector('label[for="' + i.id + '"]').textContent)""")
          == ["Průměr:", "Průřez:", "Celkový příkon:"])

    p.measure("the home page")
    p.tap(p.driver.find_element(By.CSS_SELECTOR, ".ohmira-button"))
    p.tap(p.driver.find_element(By.XPATH, "//label[text()='www.example.com']"))
    opened = p.js("return Module.ohmira.opened")
    check("a tap on the button and on the link hands over their addresses",
          len(opened) == 2 and opened[0].startswith("mailto:") and
          opened[1] == "https://www.example.com", opened)

    p.tap(p.tab("Průřez / průměr "))
    p.measure("the cross-section page")
    p.type_into("Průměr:", "2,5")
    check("2,5 typed shows 4,90625", p.value("Průřez:") == "4,90625", p.value("Průřez:"))
    p.type_into("Průřez:", "10")
    check("10 typed shows 3,5691", p.value("Průměr:").startswith("3,569"), p.value("Průměr:"))

    p.tap(p.tab("Dimenzování jističe"))
    p.measure("the breaker page")
    p.pick("Počet fází:", "jednofázový jistič")
    p.pick("Typ spotřebiče", "Běžná elektroinstalace")
    p.type_into("Celkový příkon:", "2300")
    check("2300 W single-phase by touch: 9 A and B16",
          (p.value("Předpokládaný proud:"), p.value("Doporučený jistič:")) == ("9", "B16"),
          (p.value("Předpokládaný proud:"), p.value("Doporučený jistič:")))

    p.tap(p.tab("Dimenzování vodiče"))
    p.measure("the conductor page")
    # The browser's own picker of a <select> is out of a page's reach; its choice is made here.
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

    # An error box on the phone's screen, and the focus back in the field after it.
    p.tap(p.tab("Průřez / průměr "))
    p.type_into("Průměr:", "x")
    if p.wait_for("an error box", lambda: p.box() is not None):
        p.measure("an open error box")
        p.tap(p.box().find_element(By.CSS_SELECTOR, "button"))
        p.wait_for("the box closes", lambda: p.box() is None)
    check("the focus is back in Průměr", p.active() == p.control("Průměr:"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--axe", help="axe.min.js of axe-core; without it no accessibility check")
    arguments = parser.parse_args()
    Phone.axe_source = open(arguments.axe).read() if arguments.axe else None
    server = Server(arguments.site)
    user_data = tempfile.mkdtemp(prefix="ohmira-phone-")
    driver = chromium(user_data)
    try:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 3, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
        driver.get(server.address)
        check("the page is a phone's: %d CSS pixels wide" % WIDTH,
              driver.execute_script("return document.documentElement.clientWidth") == WIDTH,
              driver.execute_script("return document.documentElement.clientWidth"))
        run(Phone(driver))
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(user_data, ignore_errors=True)
    print("phone: %d failed" % len(failures) if failures else "phone: every check passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
