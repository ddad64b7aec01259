#!/usr/bin/python3
"""Runs edid-decode on an EDID file and prints what it reads from the base block as JSON, in
the forms the walk's rows compare with. Usage: edid_decode_values.py EDID.bin"""
import json
import re
import subprocess
import sys


def main(path):
    run = subprocess.run(["edid-decode", path], capture_output=True, text=True, timeout=60)
    text = run.stdout
    start = text.find("Block 0, Base EDID:")
    if start < 0:
        sys.stderr.write(text + run.stderr)
        return 1
    block = text[start:]
    end = block.find("\nBlock 1")
    if end >= 0:
        block = block[:end]
    lines = block.splitlines()
    out = {}
    get = lambda pattern: next((m for m in (re.search(pattern, l) for l in lines) if m), None)
    m = get(r"EDID Structure Version & Revision: (\d+)\.(\d+)")
    out["version"] = "%02Xh%02Xh" % (int(m.group(1)), int(m.group(2)))
    out["manufacturer"] = get(r"Manufacturer: (\w+)").group(1)
    model = int(get(r"Model: (\d+)").group(1))
    out["product"] = "%02X %02Xh" % (model >> 8, model & 0xFF)
    serial = get(r"Serial Number: (\d+)")
    s = int(serial.group(1)) if serial else 0
    out["serial"] = "%02X %02X %02X %02Xh" % (s >> 24, (s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF)
    m = get(r"Made in: week (\d+) of (\d+)")
    if m:
        out["date"] = "Manufacture Year = %s, Weeks %s" % (m.group(2), m.group(1))
    elif get(r"Model year: (\d+)"):
        out["date"] = "Model Year = %s" % get(r"Model year: (\d+)").group(1)
    else:
        out["date"] = "Manufacture Year = %s" % get(r"Made in: (\d+)").group(1)
    out["input"] = "Analog" if get(r"^\s+Analog display") else "Digital"
    m = get(r"Gamma: ([\d.]+)")
    out["gamma"] = "GAMMA = %s" % m.group(1)
    m = get(r"Maximum image size: (\d+) cm x (\d+) cm")
    if m:
        out["size"] = "Horizontal Screen Size = %s cm , Vertical Screen Size = %s cm" % m.groups()
    chroma = []
    for colour in ("Red", "Green", "Blue", "White"):
        m = get(r"%s\s*: ([\d.]+), ([\d.]+)" % colour)
        chroma += [float(m.group(1)), float(m.group(2))]
    out["chromaticity"] = chroma
    established, standard, detailed = [], [], []
    section = None
    for i, l in enumerate(lines):
        if l.startswith("  ") and not l.startswith("    "):
            section = l.strip()
        m = re.search(r"(\d+)x(\d+)\s+([\d.]+) Hz", l)
        if section and section.startswith("Established Timings") and m:
            established.append("%sx%s@%s" % (m.group(1), m.group(2), m.group(3)))
        elif section == "Standard Timings:" and m:
            standard.append("%s@%d" % (m.group(1), round(float(m.group(3)))))
        elif section and section.startswith("Detailed Timing Descriptors") and re.search(r"DTD \d+:", l):
            clock = float(re.search(r"([\d.]+) MHz", l).group(1))
            size = re.search(r"\((\d+) mm x (\d+) mm\)", l)
            h = re.search(r"Hfront\s+(\d+) Hsync\s+(\d+) Hback\s+(\d+)(?: Hpol ([PN]))?", lines[i + 1])
            v = re.search(r"Vfront\s+(\d+) Vsync\s+(\d+) Vback\s+(\d+)(?: Vpol ([PN]))?", lines[i + 2])
            hf, hs, hb = (int(x) for x in h.groups()[:3])
            vf, vs, vb = (int(x) for x in v.groups()[:3])
            t = {"clock": clock, "numbers": [int(m.group(1)), hf + hs + hb, hf, hs, int(m.group(2)), vf + vs + vb, vf, vs,
                                             int(size.group(1)) if size else 0, int(size.group(2)) if size else 0]}
            if h.group(4):
                t["hsync"] = "+" if h.group(4) == "P" else "-"
                t["vsync"] = "+" if v.group(4) == "P" else "-"
            detailed.append(t)
    # Established timings III and CVT 3-byte codes sit inside the descriptor section.
    est3, cvt = [], []
    inside = False
    for l in lines:
        if l.strip() == "Established timings III:":
            inside = True
            continue
        if inside and (len(l) - len(l.lstrip())) <= 4:
            inside = False
        m = re.search(r"(\d+)x(\d+)\s+([\d.]+) Hz", l)
        if inside and m:
            est3.append("%sx%s@%d" % (m.group(1), m.group(2), round(float(m.group(3)))))
        m = re.search(r"CVT:\s+(\d+)x(\d+)", l)
        if m:
            cvt.append(int(m.group(2)))
    out["established3"] = est3
    out["cvtLines"] = cvt
    out["established"] = established
    out["standard"] = standard
    out["detailed"] = detailed
    m = get(r"Display Product Name: '(.*)'")
    if m:
        out["name"] = m.group(1)
    m = get(r"Bits per primary color channel: (\d+)")
    if m:
        out["bitDepth"] = "%s Bits per Primary Color" % m.group(1)
    m = get(r"Alphanumeric Data String: '(.*)'")
    if m:
        out["dataString"] = m.group(1)
    m = get(r"Display Product Serial Number: '(.*)'")
    if m:
        out["serialText"] = m.group(1)
    m = get(r"Monitor ranges \([^)]*\): (\d+)-(\d+) Hz V, (\d+)-(\d+) kHz H, max dotclock (\d+) MHz")
    if m:
        out["range"] = [int(x) for x in m.groups()]
    m = re.search(r"Checksum: 0x[0-9a-f]+(.*)", text)
    out["checksumValid"] = bool(m) and "should be" not in m.group(1)
    json.dump(out, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
