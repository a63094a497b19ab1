#!/usr/bin/python3
"""Saves PNG screenshots of the browser program in headless Chromium, a Czech browser: the
disclaimer and the four pages, at a device pixel ratio of 1 and of 1.5 (the browser's stand-in
for 144 DPI), and as touch screens: a phone upright (390 x 844) and sideways (844 x 390), and a
desktop's 1280 x 800. Usage: tools/web-screenshots.py site-folder output-folder"""
import os
import shutil
import sys
import tempfile

from browser import Server, chromium
from selenium.webdriver.support.ui import WebDriverWait


def main(site, out):
    os.makedirs(out, exist_ok=True)
    server = Server(site)
    user_data = tempfile.mkdtemp(prefix="ohmira-shots-")
    driver = chromium(user_data, flags=("--hide-scrollbars",))
    wait = WebDriverWait(driver, 10)
    try:
        screens = (("1x", 800, 480, 1, False), ("1.5x", 800, 480, 1.5, False),
                   ("phone", 390, 844, 2, True), ("sideways", 844, 390, 2, True),
                   ("desktop", 1280, 800, 1, True))
        for name, width, height, ratio, touch in screens:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": ratio,
                "mobile": touch and width < 1000})
            driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                   {"enabled": touch, "maxTouchPoints": 5 if touch else 1})
            driver.get(server.address)
            wait.until(lambda d: d.execute_script("return !!document.querySelector('dialog[open]')"))
            shots = [("0-disclaimer", None)]
            shots += [(page, index) for index, page in
                      enumerate(("1-home", "2-cross-section", "3-breaker", "4-conductor"))]
            for shot, index in shots:
                if index is not None:
                    driver.execute_script(
                        "document.querySelectorAll('[role=tab]')[arguments[0]].click()", index)
                    wait.until(lambda d: d.execute_script(
                        "return Array.from(document.images).every(i => i.complete)"))
                path = os.path.join(out, "%s-%s.png" % (name, shot))
                driver.save_screenshot(path)
                print(path)
                if index is None:
                    driver.execute_script("document.querySelector('dialog[open] button').click()")
                    wait.until(lambda d: d.execute_script(
                        "return !document.querySelector('dialog[open]')"))
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(user_data, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
