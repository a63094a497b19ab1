#!/usr/bin/python3
"""Saves PNG screenshots of the browser program in headless Chromium, a Czech browser: the
disclaimer and the four pages, with a mouse at a device pixel ratio of 1 and of 1.5 (the
browser's stand-in for 144 DPI) and on a 1280 x 800 desktop; as touch screens on phones held
upright (360 x 780, 390 x 844, 430 x 932) and sideways (844 x 390, 740 x 360) and on tablets
(768 x 1024, 1024 x 768); and a phone with its keyboard up (390 x 422) while 2300 is typed into
the breaker page's power. Then the same pages in WebKitGTK (webkit-*.png) beside them: at 800 x
480 and 1280 x 800, and 390 x 844 wide, where the page takes its phone layout (WebKitGTK has no
touch emulation, so only the width says phone). Usage: tools/web-screenshots.py site-folder
output-folder"""
import os
import shutil
import sys
import tempfile

from browser import Server, chromium, viewport, webkit
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.support.ui import WebDriverWait

SCREENS = (("1x", 800, 480, 1, False), ("1.5x", 800, 480, 1.5, False),
           ("desktop", 1280, 800, 1, False),
           ("phone-360", 360, 780, 2, True), ("phone", 390, 844, 2, True),
           ("phone-430", 430, 932, 2, True),
           ("sideways", 844, 390, 2, True), ("sideways-740", 740, 360, 2, True),
           ("tablet", 768, 1024, 2, True), ("tablet-sideways", 1024, 768, 2, True))


def emulate(driver, width, height, ratio, touch):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": touch, "maxTouchPoints": 5 if touch else 1})


def close_box(driver, wait):
    driver.execute_script("document.querySelector('dialog[open] button').click()")
    wait.until(lambda d: d.execute_script("return !document.querySelector('dialog[open]')"))


def show_page(driver, wait, index):
    driver.execute_script("document.querySelectorAll('[role=tab]')[arguments[0]].click()", index)
    painted(driver, wait)


def painted(driver, wait):
    """Every picture loaded, decoded and in a frame on the screen (WebKit decodes apart, and its
    screenshot is the last frame it drew)."""
    wait.until(lambda d: d.execute_script(
        "return Array.from(document.images).every(i => i.complete)"))
    driver.execute_async_script("""const done = arguments[arguments.length - 1];
        Promise.all(Array.from(document.images).filter(i => i.src).map(i => i.decode()
            .catch(() => null)))
            .then(() => requestAnimationFrame(() => requestAnimationFrame(() => done())));""")


def pages(driver, wait, address, out, name):
    """The disclaimer and the four pages."""
    driver.get(address)
    wait.until(lambda d: d.execute_script("return !!document.querySelector('dialog[open]')"))
    shots = [("0-disclaimer", None)]
    shots += [(page, index) for index, page in
              enumerate(("1-home", "2-cross-section", "3-breaker", "4-conductor"))]
    for shot, index in shots:
        if index is not None:
            show_page(driver, wait, index)
        path = os.path.join(out, "%s-%s.png" % (name, shot))
        driver.save_screenshot(path)
        print(path)
        if index is None:
            close_box(driver, wait)


def main(site, out):
    os.makedirs(out, exist_ok=True)
    server = Server(site)
    user_data = tempfile.mkdtemp(prefix="ohmira-shots-")
    driver = chromium(user_data, flags=("--hide-scrollbars",))
    wait = WebDriverWait(driver, 10)
    try:
        for name, width, height, ratio, touch in SCREENS:
            emulate(driver, width, height, ratio, touch)
            pages(driver, wait, server.address, out, name)

        # The keyboard up: about half of a phone's screen is left while the power is typed.
        emulate(driver, 390, 844, 2, True)
        driver.get(server.address)
        wait.until(lambda d: d.execute_script("return !!document.querySelector('dialog[open]')"))
        close_box(driver, wait)
        show_page(driver, wait, 2)
        for label, entry in (("Počet fází:", "jednofázový jistič"),
                             ("Typ spotřebiče", "Běžná elektroinstalace")):
            driver.execute_script("""
                const label = Array.from(document.querySelectorAll('label[for]'))
                    .find(l => l.textContent === arguments[0]);
                const line = document.getElementById(label.htmlFor);
                line.focus();
                line.value = arguments[1];
                line.dispatchEvent(new InputEvent('input', {bubbles: true}));""", label, entry)
        power = driver.execute_script("""
            const label = Array.from(document.querySelectorAll('label[for]'))
                .find(l => l.textContent === 'Celkový příkon:');
            return document.getElementById(label.htmlFor);""")
        power.click()
        emulate(driver, 390, 422, 2, True)
        driver.execute_script("arguments[0].select()", power)
        for index, character in enumerate("2300"):
            ActionChains(driver).send_keys(character).perform()
            if index == 1 or index == 3:
                path = os.path.join(out, "keyboard-up-3-breaker-typing-%d.png" % (index + 1))
                driver.save_screenshot(path)
                print(path)
        ActionChains(driver).send_keys(Keys.TAB).perform()
    finally:
        driver.quit()
        shutil.rmtree(user_data, ignore_errors=True)
    driver = webkit()
    wait = WebDriverWait(driver, 10)
    try:
        for name, width, height in (("webkit-1x", 800, 480), ("webkit-desktop", 1280, 800),
                                    ("webkit-phone", 390, 844)):
            viewport(driver, width, height)
            pages(driver, wait, server.address, out, name)
    finally:
        driver.quit()
        server.stop()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
