#!/usr/bin/python3
"""Reads a power-sequence result blob as written by the test, from the layout alone.

The blob is Qt's data stream (version 16, big-endian): qint32 magic 0x50536571 ("PSeq"), qint64
version 20240624, then the overview records, the per-spec counts and every acquisition's spec
list, each list after a qint32 count. Texts are a quint32 byte count and UTF-16BE code units,
0xFFFFFFFF for a null text. Prints the blob as one JSON object (null texts as null); exits 1 on
a malformed or cut blob.
"""
import json
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, n):
        if self.at + n > len(self.data):
            raise ValueError("cut at byte %d" % self.at)
        b = self.data[self.at:self.at + n]
        self.at += n
        return b

    def i32(self):
        return struct.unpack(">i", self.take(4))[0]

    def i64(self):
        return struct.unpack(">q", self.take(8))[0]

    def f64(self):
        return struct.unpack(">d", self.take(8))[0]

    def boolean(self):
        v = self.take(1)[0]
        if v not in (0, 1):
            raise ValueError("bool byte %d" % v)
        return v == 1

    def text(self):
        n = struct.unpack(">I", self.take(4))[0]
        if n == 0xFFFFFFFF:
            return None
        if n % 2:
            raise ValueError("odd text length")
        return self.take(n).decode("utf-16-be")


SPEC = [("name", "text"), ("description", "text"), ("labelA", "text"), ("labelB", "text"),
        ("type", "i32"), ("minLimit", "f64"), ("maxLimit", "f64"), ("hasMin", "boolean"),
        ("hasMax", "boolean"), ("minText", "text"), ("maxText", "text"), ("ruleKindA", "i32"),
        ("ruleKindB", "i32"), ("ruleValueA", "f64"), ("ruleValueB", "f64"), ("ruleTextA", "text"),
        ("ruleTextB", "text"), ("edgeIndexA", "i32"), ("edgeIndexB", "i32"), ("rangeStart", "i32"),
        ("rangeEnd", "i32"), ("measured", "boolean"), ("failed", "boolean"), ("valueText", "text"),
        ("value", "f64"), ("position1", "i64"), ("position2", "i64"), ("level1", "f64"),
        ("level2", "f64"), ("channelA", "i32"), ("channelB", "i32")]


def main():
    r = Reader(open(sys.argv[1], "rb").read())
    out = {"magic": r.i32(), "version": r.i64()}
    out["overview"] = [{"time": r.i64(), "result": r.i32(), "failedSpecs": r.text()} for _ in range(r.i32())]
    out["specCounts"] = [{"name": r.text(), "pass": r.i32(), "fail": r.i32()} for _ in range(r.i32())]
    acquisitions = []
    for _ in range(r.i32()):
        specs = []
        for _ in range(r.i32()):
            specs.append({name: getattr(r, kind)() for name, kind in SPEC})
        acquisitions.append(specs)
    out["acquisitions"] = acquisitions
    if r.at != len(r.data):
        raise ValueError("%d bytes after the last list" % (len(r.data) - r.at))
    print(json.dumps(out))


if __name__ == "__main__":
    try:
        main()
    except ValueError as e:
        print(e, file=sys.stderr)
        sys.exit(1)
