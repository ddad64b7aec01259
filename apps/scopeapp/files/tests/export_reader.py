"""Reads the oscilloscope program's exports with tools of their own kind and prints what it
found as JSON: the tables with Python's csv module, the MATLAB script by its array statements,
the pictures with Pillow.

    export_reader.py table FILE DELIMITER   rows of a CSV (",") or text ("tab") table
    export_reader.py matlab FILE            {name: [numbers]} of each "name=[...];" line
    export_reader.py picture FILE           {"format", "width", "height"}
"""
import csv
import json
import re
import sys


def table(path, delimiter):
    delimiter = "\t" if delimiter == "tab" else delimiter
    with open(path, newline="", encoding="utf-8") as f:
        raw = f.read()
    rows = list(csv.reader(raw.splitlines(), delimiter=delimiter))
    # Each line's ending, so the test sees CR LF against LF alone.
    endings = re.findall(r"\r?\n", raw)
    return {"rows": rows, "endings": ["crlf" if e == "\r\n" else "lf" for e in endings]}


def matlab(path):
    with open(path, newline="", encoding="utf-8") as f:
        text = f.read()
    arrays = {}
    order = []
    for line in text.split("\r\n"):
        if not line:
            continue
        m = re.fullmatch(r"([A-Za-z][A-Za-z0-9_]*)=\[(.*)\];", line)
        if not m:
            raise SystemExit("not an array statement: %r" % line[:80])
        name, body = m.group(1), m.group(2)
        arrays[name] = [float(v) for v in body.split(",")] if body else []
        order.append(name)
    return {"arrays": arrays, "order": order}


def picture(path):
    from PIL import Image

    with Image.open(path) as im:
        im.load()
        return {"format": im.format, "width": im.width, "height": im.height}


def main():
    kind, path = sys.argv[1], sys.argv[2]
    if kind == "table":
        out = table(path, sys.argv[3])
    elif kind == "matlab":
        out = matlab(path)
    elif kind == "picture":
        out = picture(path)
    else:
        raise SystemExit("unknown kind " + kind)
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
