#!/usr/bin/python3
"""Writes project-file heads of older and odd forms, for the reader's table: each file is a head,
a type text, a window record as its version has it, then a marker int 0x53454354 and the text
"after", so that the reader's position after the record can be checked. Written from the byte
layout alone. Argument: the output folder."""
import os
import struct
import sys
import zlib

MAGIC = 0x16118B03
MARKER = 0x53454354


def text(s):
    b = s.encode("utf-16-be")
    return struct.pack(">I", len(b)) + b


def qcompress_block(plain):
    packed = struct.pack(">I", len(plain)) + zlib.compress(plain)
    return struct.pack(">I", len(packed)) + packed


def project(version, plain=False, length=None, kind=19, window_type=1, protocol=2730, device_word=5,
            model=403, program_version=0x0001094C, serials=("SN-1",), count=None, type_text=None,
            pad=0):
    word = version | (0x8000 if plain else 0)
    head = struct.pack(">I", word)
    if version >= 7:
        head += struct.pack(">I", MAGIC)
    if version >= 11:
        head += b"\0" * 8
    body = text(type_text if type_text else ("Mirel PA files" if version >= 6 else "Ravolen files01"))
    if version >= 8:
        body += struct.pack(">i", kind)
    body += struct.pack(">i", window_type) + text(serials[0]) + struct.pack(">i", protocol)
    if version >= 4:
        body += struct.pack(">i", device_word)
    if version >= 9:
        body += struct.pack(">i", model)
        if not (version == 9 and protocol == 2000):
            body += struct.pack(">I", program_version)
    if version >= 10:
        n = len(serials) if count is None else count
        body += struct.pack(">i", n)
        for s in serials[1:]:
            body += text(s)
    body += struct.pack(">I", MARKER) + text("after")
    compressed = version >= 5 and not plain
    data = head + (qcompress_block(body) if compressed else body) + b"\0" * pad
    if version >= 11:
        total = len(data) if length is None else length
        data = data[:8] + struct.pack("<Q", total) + data[16:]
    return data


CASES = {
    "plain.MSW": project(12, plain=True),
    "v13.MSW": project(13),
    "len0.MSW": project(12, length=0, pad=100),
    "lenbeyond.MSW": project(12, length=100000),
    "TEST.msw": project(7),
    "test.law": project(7),
    "pa_test.law": project(7, window_type=2),
    "v8_1234.MSW": project(8, protocol=1234),
    "v9_1234.MSW": project(9, protocol=1234),
    "v9_2000.MSW": project(9, protocol=2000),
    "count9.MSW": project(12, serials=tuple("SN-%d" % i for i in range(9))),
    "count3.MSW": project(12, serials=("A", "B", "C")),
    "v4.MSW": project(4),
    "badmagic.MSW": project(12)[:4] + b"\x16\x11\x8b\x04" + project(12)[8:],
    "badtype.MSW": project(12, type_text="Other files"),
}

if __name__ == "__main__":
    out = sys.argv[1]
    for name, data in CASES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
