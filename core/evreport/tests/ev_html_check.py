"""Reads a report page twice, as a parser and as a browser, and says what each sees.

Usage: ev_html_check.py PAGE.html SCREENSHOT.png
Prints one JSON object:
  tables: every table of the page as rows of cell texts (html.parser over the file's bytes);
  embedded: width and height of each data:image picture, decoded from its base64 text;
  images: the natural width of every image Chromium loaded (0 for one it could not);
  alerts, severe: alerts raised and severe browser log entries;
  jquery: the jQuery version the page carries ('' when none);
  shown: for a page with "Select Display:", per choice the summary tables and sections displayed.
"""
import base64
import io
import json
import os
import struct
import sys
import tempfile
from html.parser import HTMLParser


class Tables(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables, self.stack, self.cell, self.embedded = [], [], None, []

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.stack.append([])
        elif tag == "tr" and self.stack:
            self.stack[-1].append([])
        elif tag in ("td", "th") and self.stack:
            if not self.stack[-1]:
                self.stack[-1].append([])
            self.cell = []
        elif tag == "img":
            src = dict(attrs).get("src", "")
            if src.startswith("data:image/"):
                self.embedded.append(picture_size(src.split(",", 1)[1]))

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None and self.stack:
            self.stack[-1][-1].append("".join(self.cell).strip())
            self.cell = None
        elif tag == "table" and self.stack:
            # A row opened and left without cells (the builder's "</tr><tr>" after a header) is no row.
            self.tables.append([r for r in self.stack.pop() if r])

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)


def picture_size(text):
    data = base64.b64decode(text)
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return list(struct.unpack(">II", data[16:24]))
    if data[:2] == b"\xff\xd8":
        f = io.BytesIO(data[2:])
        while True:
            marker, = struct.unpack(">H", f.read(2))
            size, = struct.unpack(">H", f.read(2))
            if 0xFFC0 <= marker <= 0xFFC3:
                _, h, w = struct.unpack(">BHH", f.read(5))
                return [w, h]
            f.seek(size - 2, 1)
    return [0, 0]


def browse(page, shot, out):
    from selenium import webdriver
    from selenium.common.exceptions import NoAlertPresentException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.support.ui import Select

    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    options.add_argument("--headless=new")
    options.add_argument("--window-size=1200,1400")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    # A profile of its own, removed with it: without one the browser makes one in the temporary
    # folder, and one a killed browser left stays there.
    profile = tempfile.TemporaryDirectory(prefix="browser-")
    options.add_argument("--user-data-dir=" + profile.name)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get("file://" + os.path.abspath(page))
        alerts = []
        try:
            alert = driver.switch_to.alert
            alerts.append(alert.text)
            alert.accept()
        except NoAlertPresentException:
            pass
        out["alerts"] = alerts
        # Wait until every picture has been decoded before reading widths.
        driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            Promise.all(Array.from(document.images).map(i => i.decode().catch(() => null))).then(() => done());
        """)
        out["jquery"] = driver.execute_script("return window.jQuery ? jQuery.fn.jquery : ''")
        out["images"] = driver.execute_script("return Array.from(document.images).map(i => i.naturalWidth)")
        shown = {}
        if driver.find_elements("id", "sel"):
            select = Select(driver.find_element("id", "sel"))
            for value in ["0", "1", "2", "3"]:
                select.select_by_value(value)
                shown[value] = driver.execute_script("""
                    const ids = ['All', 'Pass', 'Fail', 'None'].concat(
                        Array.from(document.querySelectorAll('div[id^=Data_]')).map(d => d.id));
                    return ids.filter(id => document.getElementById(id) &&
                        getComputedStyle(document.getElementById(id)).display !== 'none');
                """)
            select.select_by_value("0")
        out["shown"] = shown
        driver.save_screenshot(shot)
        out["severe"] = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
    finally:
        driver.quit()
        profile.cleanup()


def main():
    page, shot = sys.argv[1], sys.argv[2]
    parser = Tables()
    with open(page, "rb") as f:
        parser.feed(f.read().decode("utf-8"))
    out = {"tables": parser.tables, "embedded": parser.embedded}
    browse(page, shot, out)
    print(json.dumps(out))


if __name__ == "__main__":
    main()
