"""Opens a timing-check HTML report in headless Chromium and reports what a reader sees.

Usage: timing_html_check.py REPORT.html SCREENSHOT.png
Prints one JSON object: the jQuery version, the alerts raised, the browser's severe log
entries, the natural widths of the images, and for each "Select Display" choice the summary
tables and detail sections that are displayed.
"""
import json
import os
import sys
import tempfile

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import Select


def main():
    report, shot = sys.argv[1], sys.argv[2]
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    options.add_argument("--headless=new")
    options.add_argument("--window-size=1400,1200")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    # A profile of its own, removed with it: without one the browser makes one in the temporary
    # folder, and one a killed browser left stays there.
    profile = tempfile.TemporaryDirectory(prefix="browser-")
    options.add_argument("--user-data-dir=" + profile.name)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    out = {}
    try:
        driver.get("file://" + os.path.abspath(report))
        alerts = []
        try:
            alert = driver.switch_to.alert
            alerts.append(alert.text)
            alert.accept()
        except NoAlertPresentException:
            pass
        out["alerts"] = alerts
        out["jquery"] = driver.execute_script("return window.jQuery ? jQuery.fn.jquery : ''")
        out["images"] = driver.execute_script(
            "return Array.from(document.images).map(i => i.naturalWidth)")
        out["text"] = driver.execute_script("return document.body.innerText")
        shown = {}
        select = Select(driver.find_element("id", "sel"))
        for value in ["0", "1", "2", "3"]:
            select.select_by_value(value)
            driver.execute_script("$('#sel').trigger('change')")
            shown[value] = driver.execute_script("""
                const ids = ['All', 'Pass', 'Fail', 'None'].concat(
                    Array.from(document.querySelectorAll('div[id^=Data_]')).map(d => d.id));
                return ids.filter(id => getComputedStyle(document.getElementById(id)).display !== 'none');
            """)
        out["shown"] = shown
        select.select_by_value("0")
        driver.execute_script("$('#sel').trigger('change')")
        driver.save_screenshot(shot)
        out["severe"] = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
    finally:
        driver.quit()
        profile.cleanup()
    print(json.dumps(out))


if __name__ == "__main__":
    main()
