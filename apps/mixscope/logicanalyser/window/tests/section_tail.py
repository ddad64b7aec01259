#!/usr/bin/python3
"""Reads the logic-analyser section of a project file (.MSW) from the byte layout: its version
and zoom selection at the start; from the end the end tag, the layout block 258 (96 bytes, the
record version little-endian at offset 64), the timing block 257 when one stands before it, and
the report kind. Prints JSON."""
import json
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../services/project/tests"))
from read_project import Reader, body_bytes  # noqa: E402


def section_of(path):
    data = open(path, "rb").read()
    word = struct.unpack(">I", data[:4])[0]
    body = Reader(body_bytes(data[16:], not (word & 0x8000)))
    body.text()
    body.i32()
    body.i32()
    body.text()
    for _ in range(4):
        body.i32()
    count = body.i32()
    for _ in range(count - 1):
        body.text()
    return body.rest()


def main(path):
    s = section_of(path)
    i32 = lambda at: struct.unpack(">i", s[at:at + 4])[0]
    version, zoom = struct.unpack(">qq", s[:16])
    end = len(s) - 4
    at258 = end - 12 - 96
    result = {"version": version, "zoom": zoom, "end_tag": i32(end), "tag_258": i32(at258),
              "size_258": i32(at258 + 4), "array_258": i32(at258 + 8),
              "layout_version": struct.unpack("<I", s[at258 + 12 + 64:at258 + 12 + 68])[0]}
    # Block 257 is the one whose tag, size and array length close exactly where block 258 opens.
    at257 = None
    for p in range(16, at258 - 12 + 1):
        if i32(p) == 257 and i32(p + 4) == i32(p + 8) and p + 12 + i32(p + 4) == at258:
            at257 = p
    result["has_257"] = at257 is not None
    result["size_257"] = i32(at257 + 4) if at257 is not None else -1
    result["report_kind"] = i32((at257 if at257 is not None else at258) - 4)
    print(json.dumps(result))


if __name__ == "__main__":
    main(sys.argv[1])
