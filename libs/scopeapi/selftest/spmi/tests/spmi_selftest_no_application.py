"""The SPMI analog self test of the built library called from a console host without any Qt
application object (spmi_selftest_host, plain C over dlopen): the library, the SPMI decoder
plug-in and a fresh work folder with the plug-in below it. Only the combined page is written,
without detail sections, and the run still passes on its content check."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', '..', '..', 'testing', 'python'))
from time_factor import bound  # noqa: E402


def main():
    host, library, plugin = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "plugin", "x64"))
        shutil.copy(plugin, os.path.join(root, "plugin", "x64", "dec_spmi.so"))
        done = subprocess.run([host, library, root], cwd=root, capture_output=True, text=True, timeout=bound(120))
        if done.returncode != 0:
            print("host failed:", done.returncode, done.stderr)
            return 1
        head, _, text = done.stdout.partition("\n")
        ok = head == "result=1"
        lines = text.rstrip("\n").split("\n")
        report = os.path.join(root, "Temp", "EV", "SPMI_Analog_HTML_Report")
        page = os.path.join(report, "SPMI_Analog_HTML_Report_Combined.html")
        problems = []
        if not ok:
            problems.append("result false")
        if lines[0] != ("analog_samples=4139 duration_us=8.278 config_ok=1 digital_ok=1 decode_ok=1 ev_ok=1 "
                        "html_ok=1 filter_detail_ok=1"):
            problems.append("first line: " + lines[0])
        expected = ("html_ok=1 html_full=0 html_bytes=%d html_items=10 detail_sections=0 embedded_images=0 "
                    "external_images=0 uncombined_ok=1 html_path=%s" % (os.path.getsize(page), page))
        if len(lines) < 3 or lines[2] != expected:
            problems.append("report line: " + (lines[2] if len(lines) > 2 else "missing"))
        if os.path.exists(os.path.join(report, "SPMI_Analog_HTML_Report_Uncombined.html")):
            problems.append("an uncombined page")
        if any(n.startswith("Pic_") for n in os.listdir(report)):
            problems.append("picture files")
        if "overview rows=10 cols=10" not in lines or "detail rows=1 cols=10" not in lines:
            problems.append("dumps")
        for p in problems:
            print(p)
        print("\n".join(lines))
        return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
