"""The SPMI analog self test of the built library called from a host without any Qt application
object (Python's ctypes): the library, the SPMI decoder plug-in and a fresh work folder with the
plug-in below it. Only the combined page is written, without detail sections, and the run still
passes on its content check."""
import ctypes
import os
import shutil
import sys
import tempfile


def main():
    library, plugin = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "plugin", "x64"))
        shutil.copy(plugin, os.path.join(root, "plugin", "x64", "dec_spmi.so"))
        os.chdir(root)
        lib = ctypes.CDLL(library)
        run = lib.DsoAPI_RunSPMIAnalogSelfTest
        run.restype = ctypes.c_bool
        run.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int]
        out = ctypes.create_string_buffer(b"x" * 65536)
        ok = run(root.encode(), out, 65536)
        lines = out.value.decode().split("\n")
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
