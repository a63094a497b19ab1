"""What the checks of the browser program share: a line a check and the ending that counts
them, and the page as a user meets it with real keys and a real mouse (Selenium's actions are
trusted browser events; the mouse clicks where a user's pointer would, at the middle of what it
aims at), with axe-core's reading of it."""
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

failures = []


def check(what, ok, detail=""):
    print(("ok:   " if ok else "FAIL: ") + what + ("" if ok else "  (" + str(detail) + ")"),
          flush=True)
    if not ok:
        failures.append(what)


class Page:
    def __init__(self, driver, mark=","):
        self.driver = driver
        self.wait = WebDriverWait(driver, 10)
        self.mark = mark  # the decimal mark of the browser's language

    def number(self, text):
        """A number as the page writes it in the browser's language."""
        return text.replace(",", self.mark)

    def click(self, element):
        """A mouse click at the middle of the element, on whatever is there, as a user's pointer
        lands (a driver's own element click refuses more than a user meets)."""
        x, y = self.js("""arguments[0].scrollIntoView({block: 'nearest', inline: 'nearest'});
            const r = arguments[0].getBoundingClientRect();
            return [Math.floor(r.left + r.width / 2), Math.floor(r.top + r.height / 2)];""",
                       element)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def ctrl(self, key):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(key).key_up(
            Keys.CONTROL).perform()

    def box(self):
        """The box open, once the program has it: the page opens the disclaimer before the
        program runs, which then takes it over."""
        return self.js("""const box = document.querySelector('dialog[open]');
            const page = self.ohmiraPageBox;
            return box && (!page || page.taken || box !== page.box) ? box : null;""")

    def wait_for(self, what, condition):
        try:
            self.wait.until(lambda driver: condition())
            return True
        except Exception:  # noqa: BLE001 - a bound passed: the check below says which
            check(what, False, "not within 10 s")
            return False

    def control(self, label):
        """The field or list a label names."""
        target = self.js("""
            const label = Array.from(document.querySelectorAll('label[for]'))
                .find(l => l.textContent === arguments[0]);
            return label ? document.getElementById(label.htmlFor) : null;""", label)
        if target is None:
            raise LookupError("no control named " + label)
        return target

    def tab(self, caption):
        return self.js("""return Array.from(document.querySelectorAll('[role=tab]'))
                          .find(t => t.textContent === arguments[0]);""", caption)

    def active(self):
        return self.js("return document.activeElement")

    def value(self, label):
        return self.control(label).get_property("value")

    def retype(self, label, text):
        field = self.control(label)
        self.click(field)
        self.ctrl("a")
        for character in text:
            self.keys(character)

    def pick(self, label, entry):
        """A typed list of the layer's own by the mouse: its drop button, then the entry."""
        line = self.control(label)
        self.click(line.find_element(By.XPATH, "following-sibling::button"))
        found = line.find_elements(By.XPATH, "following-sibling::ul/li[text()='%s']" % entry)
        if not found or not self.wait_for("the entries of " + label,
                                          lambda: found[0].is_displayed()):
            check("the entries of " + label + " open", False)
            return
        self.click(found[0])

    def close_box(self, key):
        self.keys(key)
        return self.wait_for("the box closes with " + repr(key), lambda: self.box() is None)


def keys_after_a_box(p, press):
    """However a box closes (OK pressed as the user's pointer or finger does it, Enter, Escape),
    the keys typed right after it go into the field."""
    for how in ("OK", Keys.ENTER, Keys.ESCAPE):
        name = "OK" if how == "OK" else {Keys.ENTER: "Enter", Keys.ESCAPE: "Escape"}[how]
        p.retype("Průměr:", "2")
        p.keys("x")
        if not p.wait_for("a box for 2x", lambda: p.box() is not None):
            continue
        if how == "OK":
            press(p.box().find_element(By.CSS_SELECTOR, "button"))
            p.wait_for("the box closes with OK", lambda: p.box() is None)
        else:
            p.close_box(how)
        p.keys(Keys.BACKSPACE)
        p.keys("5")
        section = "490" + p.mark + "625"
        check("a box closed with %s: the keys typed next go into the field (25, %s)" % (name, section),
              (p.value("Průměr:"), p.value("Průřez:")) == ("25", section),
              (p.value("Průměr:"), p.value("Průřez:")))


def axe(page, source, where):
    page.js(source)
    result = page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        axe.run(document).then(r => done(r.violations.map(v => v.id + ': ' + v.help + ' (' +
            v.nodes.map(n => n.target.join(' ')).join(', ') + ')')));""")
    check("axe-core finds no violation on " + where, not result, "; ".join(result))




def ending(name):
    """The last line of a run of checks, and its exit status."""
    print("%s: %d failed" % (name, len(failures)) if failures else name + ": every check passed",
          flush=True)
    return 1 if failures else 0


def png_pixels(data):
    """A PNG's width, height and rows of (r, g, b) pixels: the 8-bit RGB and RGBA images that
    browsers' screenshots are, without interlacing."""
    import struct
    import zlib
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG"
    at, width, height, colour, idat = 8, 0, 0, 0, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "an unusual PNG"
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                    else corner)) & 0xFF
        rows.append([tuple(row[i:i + 3]) for i in range(0, stride, channels)])
        previous = row
    return width, height, rows
