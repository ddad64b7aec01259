#!/usr/bin/python3
"""Writes the SMBus condition editor's command name lists from their data file as constant
arrays of C strings ended by a null pointer: row 0 "XXh" (not compared), then one row per
code, "<name> (<code>h)" with the code as two upper-case hexadecimal digits, or the row's own
text where the data file marks it whole.

Usage: gen_command_names.py OUTPUT.h OUTPUT.cpp DATAFILE.json"""

import json
import os
import sys

LENGTHS = {"Sbs": 0x40, "SpdDdr4": 0x100, "SpdDdr3": 0x100, "SpdDdr2": 0x100, "SpdDdr": 0x100,
           "SpdSdram": 0x100}


def c_string(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in '\\"':
            out.append('\\' + ch)
        elif 32 <= code < 127:
            out.append(ch)
        else:
            raise SystemExit("not ASCII: %r" % text)
    return '"' + ''.join(out) + '"'


def rows_of(name, ranges):
    texts = [None] * LENGTHS[name]
    for row in ranges:
        first, last, text = row[0], row[1], row[2]
        whole = len(row) > 3 and row[3]
        for code in range(first, last + 1):
            if texts[code] is not None:
                raise SystemExit("%s: code %02Xh twice" % (name, code))
            texts[code] = text if whole else "%s (%02Xh)" % (text, code)
    missing = [i for i, t in enumerate(texts) if t is None]
    if missing:
        raise SystemExit("%s: codes without a name: %s" % (name, missing[:4]))
    return ["XXh"] + texts


def main():
    header, source, data = sys.argv[1:4]
    lists = json.load(open(data, encoding="ascii"))["lists"]
    if sorted(lists) != sorted(LENGTHS):
        raise SystemExit("the data file must hold exactly the lists %s" % sorted(LENGTHS))
    h = ["// Written by gen_command_names.py from %s; do not edit." % os.path.basename(data),
         "#pragma once", "", "namespace jx::triggers::smbus {", ""]
    c = ["// Written by gen_command_names.py from %s; do not edit." % os.path.basename(data),
         '#include "%s"' % os.path.basename(header), "", "namespace jx::triggers::smbus {", ""]
    for name in LENGTHS:
        rows = rows_of(name, lists[name])
        h.append("// %d rows and the null pointer that ends them." % len(rows))
        h.append("extern const char *const k%sNames[%d];" % (name, len(rows) + 1))
        c.append("const char *const k%sNames[%d] = {" % (name, len(rows) + 1))
        c.extend("    %s," % c_string(t) for t in rows)
        c.append("    nullptr,")
        c.append("};")
        c.append("")
    h += ["", "} // namespace jx::triggers::smbus", ""]
    c += ["} // namespace jx::triggers::smbus", ""]
    for path, lines in ((header, h), (source, c)):
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="ascii") as f:
            f.write("\n".join(lines))
        os.replace(tmp, path)


if __name__ == "__main__":
    main()
