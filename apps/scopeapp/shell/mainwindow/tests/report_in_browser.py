"""Loads an HTML report page in headless Chromium; prints its script errors (one line each, as
"error: ...") and the number of its tables, and saves a picture of the page beside it."""
import os
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

page, shot = sys.argv[1], sys.argv[2]
options = webdriver.ChromeOptions()
options.binary_location = "/usr/bin/chromium"
options.add_argument("--headless=new")
options.add_argument("--window-size=1400,1200")
options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
if os.geteuid() == 0:
    options.add_argument("--no-sandbox")
# A profile of its own, removed with it: without one the browser makes one in the temporary
# folder, and one a killed browser left stays there.
profile = tempfile.TemporaryDirectory(prefix="browser-")
options.add_argument("--user-data-dir=" + profile.name)
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
try:
    driver.get("file://" + os.path.abspath(page))
    for entry in driver.get_log("browser"):
        if entry.get("level") == "SEVERE":
            print("error: " + entry.get("message", ""))
    print("tables=%d" % driver.execute_script("return document.querySelectorAll('table').length;"))
    driver.save_screenshot(shot)
finally:
    driver.quit()
    profile.cleanup()
