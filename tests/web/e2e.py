#!/usr/bin/python3
"""The browser program end to end, with real keys and a real mouse: Selenium's actions are
trusted browser events, and the mouse clicks where a user's pointer would, at the middle of
what it aims at. Serves the site with nginx over https, opens it in headless Chromium, in
WebKitGTK or in headless Firefox, a Czech browser or an English one, and goes through the disclaimer and the main path
of every page by keyboard and by mouse, every entry of every list picked by the mouse, the tab
order, the boxes with their keys and the focus after them, and the exact addresses handed to the
browser; then axe-core checks every page and an open box, and no refusal by the site's policy
was logged; last, a plain server that does not send the program as application/wasm still gets it
started. Prints a line a check; exits non-zero when one failed.

    tests/web/e2e.py --site build/web/site [--axe path/to/axe.min.js]
                     [--engine chromium|webkit|firefox] [--language cs|en]"""
import argparse
import os
import shutil
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
from browser import ENGINES, Held, Nginx, Quiet, Server, browser  # noqa: E402
from harness import Page, axe, check, ending, keys_after_a_box  # noqa: E402

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import Select  # noqa: E402

def run(page, axe_source, tree_file=None):
    p = page
    # The disclaimer over an empty page, then the form.
    if not p.wait_for("the disclaimer comes", lambda: p.box() is not None):
        return
    text = p.box().find_element(By.CSS_SELECTOR, ".ohmira-box-text").text
    check("the disclaimer begins with its heading", text.startswith("ZBAVENÍ SE ODPOVĚDNOSTI"),
          text[:40])
    check("nothing of the form is made before the disclaimer is closed",
          p.js("return document.querySelector('.ohmira-form') === null"))
    # The page's own box, which the program took over: the one box; its text on its lines in
    # this engine's widths, laid out as the build laid it out, and within two pixels of the box
    # the program lays out in this engine's own widths; the program changed nothing of it.
    fit = p.js("""const boxes = document.querySelectorAll('dialog');
        const box = document.querySelector('dialog[open]');
        const text = box.querySelector('.ohmira-box-text');
        const context = document.createElement('canvas').getContext('2d');
        context.font = '11px "Ohmira Tahoma"';
        const widest = Math.max(...text.textContent.split('\\n')
            .map(line => Math.ceil(context.measureText(line).width)));
        return [boxes.length, box.classList.contains('ohmira-page-box'),
                Number(box.dataset.widestLine), widest, text.scrollWidth, text.clientWidth,
                text.scrollHeight, text.clientHeight,
                [box, text, box.querySelector('.ohmira-box-ok')]
                    .map(node => node.getAttribute('style'))];""")
    count, ours, built, widest, scroll_width, width, scroll_height, height, styles = fit
    check("the disclaimer is the page's own box, taken over, and no second one",
          count == 1 and ours, fit)
    check("its text stands whole on its lines, laid out as built (%d px) within two pixels of "
          "this engine's widths (%d px)" % (built, widest),
          0 <= built - widest <= 2 and scroll_width <= width and scroll_height <= height, fit)
    check("the program left the page's layout of it as it was", styles == [None] * 3, styles)
    came = p.js("return Module.ohmira.programFrom")
    check("the program was compiled from the stream start.js began", came == "stream", came)
    # Before any key: a key would have the page look the mark up itself, at once.
    check("the decimal mark was looked up off the page's thread",
          p.wait_for("the decimal mark's answer", lambda: p.js(
              "return Module.ohmira.separatorFrom !== undefined")) and
          p.js("return Module.ohmira.separatorFrom") == "worker",
          p.js("return Module.ohmira.separatorFrom"))
    if axe_source:
        axe(p, axe_source, "the disclaimer")
    if p.driver.engine == "chromium":
        box = [n for n in accessible_nodes(p) if n["role"] == "alertdialog"]
        check("to a screen reader the disclaimer is a modal dialog named Ohmira and described by "
              "its message", len(box) == 1 and box[0]["name"] == "Ohmira" and box[0]["modal"] and
              box[0]["description"].startswith("ZBAVENÍ SE ODPOVĚDNOSTI"), box)
    p.close_box(Keys.ENTER)
    check("the form shows after the disclaimer",
          p.wait_for("the form comes", lambda: p.js(
              "const f = document.querySelector('.ohmira-form'); return f !== null && !f.hidden")))
    check("the page's title is the form's", p.driver.title == "Ohmira", p.driver.title)
    # The disclaimer is the program's first part's alone: its second part is fetched once the
    # program has taken the page's box over, and nothing called it before it came (else the list
    # of what the first paint runs, platform/web/first-paint.txt, is out of date:
    # tools/first-paint-functions.py).
    rest = p.js("""
        const paint = performance.getEntriesByName('ohmira-taken-over')[0];
        const rest = performance.getEntriesByType('resource')
            .find(e => e.name.includes('/ohmira.rest.'));
        return [rest ? rest.startTime : null, paint ? paint.startTime : null,
                !!Module.ohmira.restAtOnce];""")
    check("the program's second part was fetched after the program took the box over and "
          "needed by nothing before it came", rest[0] is not None and (rest[1] is None or rest[0] >= rest[1]) and
          not rest[2], rest)
    fonts = "return performance.getEntriesByType('resource').map(e => e.name)" \
            ".filter(n => n.includes('/fonts/')).map(n => n.replace(/.*\\/fonts\\//, ''))"
    fetched = p.js(fonts)
    check("the page fetched the parts of its fonts with the program's characters and no other",
          len(fetched) == 2 and not any("-more." in name for name in fetched), fetched)
    loaded = p.driver.execute_async_script(
        "document.fonts.load('11px \"Ohmira Tahoma\"', 'Жش')"
        ".then(faces => arguments[0](faces.map(f => f.status)), e => arguments[0](String(e)))")
    fetched = p.js(fonts)
    check("text with other characters (Cyrillic, Arabic) fetches and loads the font's other part",
          loaded == ["loaded"] and any(name.startswith("tahoma-more.")
                                       for name in fetched), (loaded, fetched))
    language = p.js("return navigator.language")
    czech = p.mark == ","
    check("the browser's language is %s (%s): its numbers take the decimal %s" % (
        "Czech" if czech else "English", language, "comma" if czech else "point"),
        language.startswith("cs" if czech else "en"), language)
    p.js("Module.ohmira.recordOpens = true; Module.ohmira.opened = [];")

    # Home page: the focus starts on its tab; Tab reaches the button, then the link.
    check("the home page is shown first", p.active().text == "Domů", p.active().text)
    p.keys(Keys.TAB)
    check("Tab goes to the request button", "POPTAT REVIZI ELEKTRO" in p.active().text)
    p.keys(Keys.ENTER)
    link = p.driver.find_element(By.XPATH, "//a[text()='www.example.com']")
    p.keys(Keys.TAB)
    check("Tab goes on to the link", p.active() == link, p.active().text)
    check("the link is a link to its address for a screen reader",
          link.get_attribute("href") == "https://www.example.com/", link.get_attribute("href"))
    check("the focused link shows its focus ring", p.js(
        "const s = getComputedStyle(arguments[0]);"
        "return s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) > 0", link))
    windows = len(p.driver.window_handles)
    p.keys(Keys.ENTER)
    p.wait_for("the link's address", lambda: len(p.js("return Module.ohmira.opened")) == 2)
    ActionChains(p.driver).move_to_element(link).perform()
    # The Parts' red, as dark as the face needs it to read (#DB0000 where #FF0000 does not).
    check("the link turns red under the pointer",
          p.wait_for("red", lambda: "219, 0, 0" in link.value_of_css_property("color")))
    p.click(link)
    ActionChains(p.driver).move_by_offset(0, -120).perform()
    check("and blue again when the pointer leaves",
          p.wait_for("blue", lambda: "0, 0, 255" in link.value_of_css_property("color")))
    p.wait_for("the link's address again", lambda: len(p.js("return Module.ohmira.opened")) == 3)
    opened = p.js("return Module.ohmira.opened")
    check("the button, Enter on the link and a click on it each hand over their exact address "
          "once", opened == [
              "mailto:revize@example.com?subject=Poptávka revize elektro&body=Dobrý den, "
              "poptávám revizi elektro, ozvěte se mi prosím.", "https://www.example.com",
              "https://www.example.com"], opened)
    check("and the browser opened nothing of its own",
          len(p.driver.window_handles) == windows, len(p.driver.window_handles))
    if axe_source:
        axe(p, axe_source, "the home page")

    # The tab strip by keyboard, as browsers expect of tabs.
    p.click(p.tab("Domů"))
    p.keys(Keys.ARROW_RIGHT)
    check("the right arrow on the tab strip opens the next page",
          p.active().text == "Průřez / průměr ", p.active().text)

    # Cross-section page: typing converts on every keystroke.
    p.keys(Keys.TAB)
    check("Tab goes into the diameter field", p.active() == p.control("Průměr:"))
    p.ctrl("a")
    seen = []
    for character in p.number("2,5"):
        p.keys(character)
        seen.append(p.value("Průřez:"))
    wanted = [p.number(text) for text in ("3,14", "3,14", "4,90625")]
    check("%s typed shows %s" % (p.number("2,5"), ", ".join(wanted)), seen == wanted, seen)
    p.keys(Keys.TAB)
    check("Tab goes on to the cross-section field", p.active() == p.control("Průřez:"))
    if axe_source:
        axe(p, axe_source, "the cross-section page")
    # A negative cross-section: the conversion box for the sign, then the invalid operation.
    p.ctrl("a")
    p.keys("-")
    if p.wait_for("a box for the lone sign", lambda: p.box() is not None):
        text = p.box().find_element(By.CSS_SELECTOR, ".ohmira-box-text").text
        check("the box says the sign is no number",
              text == "'-' is not a valid floating point value.", text)
        check("the runtime's English message is marked as English",
              p.box().find_element(By.CSS_SELECTOR, ".ohmira-box-text").get_attribute("lang")
              == "en")
        check("the error box has its icon",
              p.box().find_elements(By.CSS_SELECTOR, ".ohmira-box-icon") != [])
        p.ctrl("c")
        copied = p.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.clipboard.readText().then(done, () => done(Module.ohmira.clipboard));""")
        check("Ctrl+C copies the box's text", copied == text, copied)
        if axe_source:
            axe(p, axe_source, "an open error box")
        p.close_box(Keys.ESCAPE)
    check("the focus is back in the field after the box", p.active() == p.control("Průřez:"))
    p.keys("1")
    if p.wait_for("a box for the invalid operation", lambda: p.box() is not None):
        text = p.box().find_element(By.CSS_SELECTOR, ".ohmira-box-text").text
        check("-1 is an invalid operation", text == "Invalid floating point operation.", text)
        p.close_box(Keys.ENTER)
    check("the focus is back again", p.active() == p.control("Průřez:"))
    check("the field holds what was typed", p.value("Průřez:") == "-1", p.value("Průřez:"))
    keys_after_a_box(p, p.click)

    # Breaker page by mouse and keyboard.
    p.click(p.tab("Dimenzování jističe"))
    phases = p.control("Počet fází:")
    # The reminder of the missing load type, in the three places a box can be waited for in the
    # middle of handling: a keystroke, a pick with the mouse, and a keystroke again after a box.
    p.pick("Počet fází:", "třífázový jistič")
    for how, step in (("a keystroke", lambda: p.retype("Celkový příkon:", "1")),
                      ("a pick", lambda: p.pick("Počet fází:", "jednofázový jistič")),
                      ("a keystroke after a box", lambda: p.retype("Celkový příkon:", "0"))):
        step()
        if p.wait_for("the reminder of the load type after " + how, lambda: p.box() is not None):
            text = p.box().find_element(By.CSS_SELECTOR, ".ohmira-box-text").text
            check("the reminder after %s names the load type" % how, "spotřebiče" in text, text)
            p.close_box(Keys.ENTER)
    for label, entries in (("Počet fází:", ["třífázový jistič", "jednofázový jistič"]),
                           ("Typ spotřebiče", ["Běžná elektroinstalace", "Motory a spouštěče"])):
        picked = []
        for entry in entries:
            p.pick(label, entry)
            picked.append(p.value(label))
        check("the mouse picks every entry of " + label, picked == entries, picked)
    check("with the power at 0 no box comes", p.box() is None)
    p.click(p.control("Typ spotřebiče"))
    p.keys(Keys.ARROW_UP)
    check("the up arrow picks the load type",
          p.value("Typ spotřebiče") == "Běžná elektroinstalace", p.value("Typ spotřebiče"))
    p.retype("Celkový příkon:", "2300")
    check("2300 W single-phase: 9 A and B16",
          (p.value("Předpokládaný proud:"), p.value("Doporučený jistič:")) == ("9", "B16"),
          (p.value("Předpokládaný proud:"), p.value("Doporučený jistič:")))
    results = "Předpokládaný proud 9 A, Doporučený jistič B16"
    check("once the typing pauses the live region says the results", p.wait_for(
        "the announcement", lambda: p.js(
            "const r = document.getElementById('ohmira-announced'); return r && r.textContent")
        == results), p.js("return document.getElementById('ohmira-announced')?.textContent"))
    if p.driver.engine == "chromium":
        nodes = accessible_nodes(p, tree_file)
        named = {(n["role"], n["name"]): n for n in nodes}
        wanted = [("textbox", "Celkový příkon:", "W"), ("textbox", "Předpokládaný proud:", "A"),
                  ("textbox", "Doporučený jistič:", ""), ("combobox", "Počet fází:", ""),
                  ("combobox", "Typ spotřebiče", "")]
        found = [(role, name, named[(role, name)]["description"]) if (role, name) in named
                 else None for role, name, _ in wanted]
        check("to a screen reader each field and list is named by its label and described by "
              "its unit", found == wanted, found)
        status = [n for n in nodes if n["role"] == "status"]
        check("the page has one live region, polite, saying the results",
              len(status) == 1 and status[0]["live"] == "polite" and
              status[0]["text"] == results, status)
    p.click(phases)
    p.keys(Keys.ARROW_DOWN)
    check("three-phase: 3 A and 3x B6",
          (p.value("Předpokládaný proud:"), p.value("Doporučený jistič:")) == ("3", "3x B6"),
          (p.value("Předpokládaný proud:"), p.value("Doporučený jistič:")))
    # A power that cannot be read leaves no result that belongs to another power.
    for power, results in (("10 000", ("", "")), ("abc", ("", "")), ("2300", ("3", "3x B6"))):
        p.retype("Celkový příkon:", power)
        shown = (p.value("Předpokládaný proud:"), p.value("Doporučený jistič:"))
        check("three-phase %r: %r" % (power, results), shown == results, shown)
    p.click(p.control("Předpokládaný proud:"))
    order = []
    for _ in range(5):
        order.append(p.js("""const a = document.activeElement;
            const l = a.id ? document.querySelector('label[for="' + a.id + '"]') : null;
            return l ? l.textContent : a.textContent;"""))
        p.keys(Keys.TAB)
    check("Tab goes as the page's tab order", order == [
        "Předpokládaný proud:", "Celkový příkon:", "Doporučený jistič:", "Typ spotřebiče",
        "Počet fází:"], order)
    if axe_source:
        axe(p, axe_source, "the breaker page")

    # Conductor page: the phase count by keyboard, the breaker by mouse.
    p.click(p.tab("Dimenzování vodiče"))
    count = p.js("""return Array.from(document.querySelectorAll('label[for]'))
        .filter(l => l.textContent === 'Počet fází:').map(l => document.getElementById(l.htmlFor))
        .find(c => c.tagName === 'SELECT')""")
    count.click()
    p.keys(Keys.ESCAPE)
    p.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN)
    check("the arrows pick Třífázový", Select(count).first_selected_option.text == "Třífázový",
          Select(count).first_selected_option.text)
    # Every entry of every list: the browser's own list of a select is no part of the page, so
    # the driver picks its entry as the browser does on a click there.
    lists = [count] + [p.control(label) for label in (
        "Nejbližsí vyšší maximální příkon všech spotřebičů:", "Jistič:", "Průřez vodiče:")]
    for control in lists:
        entries = [option.text for option in Select(control).options]
        picked = []
        for index in range(len(entries)):
            Select(control).select_by_index(index)
            picked.append(Select(control).first_selected_option.text)
        check("the mouse picks every entry of %s (%d)" % (
            p.js("return document.querySelector('label[for=\"' + arguments[0].id + '\"]')"
                 ".textContent", control), len(entries)), picked == entries, picked)
    Select(count).select_by_visible_text("Třífázový")
    Select(p.control("Jistič:")).select_by_visible_text("25")
    power = Select(p.control("Nejbližsí vyšší maximální příkon všech spotřebičů:"))
    section = Select(p.control("Průřez vodiče:"))
    # The table's entries are its own texts, the same in every language.
    check("the breaker 25 selects 15,5 kW and 6 mm2",
          (power.first_selected_option.text, section.first_selected_option.text) == ("15,5", "6"),
          (power.first_selected_option.text, section.first_selected_option.text))
    if axe_source:
        axe(p, axe_source, "the conductor page")


def answered_first(driver, site):
    """The disclaimer answered before the program runs (its first part held back in the
    server), with Enter and with a click on OK: the main window opens once the program has
    come, with the focus on its first tab, and no box is left."""
    for answer in ("Enter", "a click on OK"):
        Held.release = threading.Event()
        held = Server(site, Held)
        try:
            driver.get(held.address)
            page = Page(driver)
            shown = page.wait_for("the page's box before the program", lambda: page.js(
                "return !!document.querySelector('dialog.ohmira-page-box[open]')"))
            check("with the program held back, the page shows the disclaimer", shown)
            if not shown:
                continue
            if answer == "Enter":
                page.keys(Keys.ENTER)
            else:
                page.click(driver.find_element(By.CSS_SELECTOR, "dialog[open] .ohmira-box-ok"))
            closed = page.js("return !document.querySelector('dialog[open]') && "
                             "!self.ohmiraPageBox.taken")
            check("answered with %s before the program ran, the box closes" % answer, closed)
            Held.release.set()
            check("and once the program has come, the main window opens with no box",
                  page.wait_for("the main window after the answer", lambda: page.js(
                      "const f = document.querySelector('.ohmira-form');"
                      "return f !== null && !f.hidden && !document.querySelector('dialog[open]')")))
            check("with the focus on its first tab", page.active().text == "Domů",
                  page.active().text)
        finally:
            Held.release.set()
            held.stop()


class Untyped(Quiet):
    """A plain server that does not know what a .wasm is."""
    extensions_map = dict(Quiet.extensions_map, **{".wasm": "application/octet-stream"})


def plain_server(driver, site):
    """A server that does not send the program as application/wasm: the browser will not compile
    it from the stream, and the page compiles its bytes itself."""
    plain = Server(site, Untyped)
    try:
        driver.get(plain.address)
        page = Page(driver)
        check("from a server that does not type the program, the disclaimer still comes",
              page.wait_for("the disclaimer from a plain server", lambda: page.box() is not None))
        came = page.js("return Module.ohmira.programFrom")
        check("and the program was compiled from its bytes", came == "bytes", came)
    finally:
        plain.stop()


def accessible_nodes(p, tree_file=None):
    """The page's accessibility tree as Chromium gives a screen reader, one dict a node that is
    not ignored; written out one line a node when a file is asked for."""
    tree = p.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    by_id = {node["nodeId"]: node for node in tree}

    def value(node, key):
        return (node.get(key) or {}).get("value", "")

    def prop(node, key):
        return next((q["value"].get("value") for q in node.get("properties", [])
                     if q["name"] == key), None)

    def text(node):
        own = value(node, "name") if value(node, "role") in ("StaticText", "text") else ""
        return own + "".join(text(by_id[c]) for c in node.get("childIds", []) if c in by_id)

    nodes = []
    lines = []

    def visit(node, depth):
        shown = not node.get("ignored")
        if shown:
            nodes.append({"role": value(node, "role"), "name": value(node, "name"),
                          "description": value(node, "description"),
                          "modal": bool(prop(node, "modal")), "live": prop(node, "live"),
                          "text": text(node)})
            if value(node, "role") not in ("StaticText", "InlineTextBox"):
                lines.append("%s%s %r%s%s" % ("  " * depth, value(node, "role"),
                                              value(node, "name"),
                                              " desc=%r" % value(node, "description")
                                              if value(node, "description") else "",
                                              " live=%s" % prop(node, "live")
                                              if prop(node, "live") else ""))
        for child in node.get("childIds", []):
            if child in by_id:
                visit(by_id[child], depth + (1 if shown else 0))

    visit(tree[0], 0)
    if tree_file:
        with open(tree_file, "w") as out:
            out.write("\n".join(lines) + "\n")
    return nodes


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--axe", help="axe.min.js of axe-core; without it no accessibility check")
    parser.add_argument("--engine", choices=ENGINES, default="chromium")
    parser.add_argument("--language", choices=("cs", "en"), default="cs")
    parser.add_argument("--tree", help="a file for the breaker page's accessibility tree (Chromium)")
    arguments = parser.parse_args()
    axe_source = open(arguments.axe).read() if arguments.axe else None
    czech = arguments.language == "cs"
    print("end to end in %s, a%s browser" % (arguments.engine, " Czech" if czech else "n English"),
          flush=True)

    server = Nginx(arguments.site)
    user_data = tempfile.mkdtemp(prefix="ohmira-e2e-")
    driver = None
    try:
        driver = browser(arguments.engine, user_data, czech)
        address = server.address
        if driver.engine == "chromium":
            driver.execute_cdp_cmd("Browser.grantPermissions", {
                "origin": address.rstrip("/"),
                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        driver.get(address)
        if driver.engine != "chromium":
            # Only Chromium gives the driver the page's log: elsewhere the page's own reports of
            # what its policy refused, from here on.
            driver.execute_script("""window.ohmiraRefused = [];
                document.addEventListener('securitypolicyviolation', event =>
                    window.ohmiraRefused.push('Refused to load ' + event.blockedURI + ' (' +
                                              event.violatedDirective + ')'));""")
        run(Page(driver, "," if czech else "."), axe_source, arguments.tree)
        # Served as a host serves it, the whole run: nothing refused by the policy, no header
        # the browser could not read.
        if driver.engine == "chromium":
            logged = [entry["message"] for entry in driver.get_log("browser")]
        else:
            logged = driver.execute_script("return window.ohmiraRefused")
        refused = [line for line in logged if any(word in line for word in (
            "Content Security Policy", "Content-Security-Policy", "Permissions-Policy",
            "Refused to"))]
        check("the browser logged no refusal by the policy and no header error", not refused,
              "; ".join(refused))
        plain_server(driver, arguments.site)
        answered_first(driver, arguments.site)
    finally:
        if driver is not None:
            driver.quit()
        server.remove()
        shutil.rmtree(user_data, ignore_errors=True)
    return ending("end to end")


if __name__ == "__main__":
    sys.exit(main())
