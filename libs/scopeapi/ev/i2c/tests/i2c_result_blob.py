#!/usr/bin/env python3
"""The I2C test's result blob, read and made independently of the library.

  <blob>                  prints what the blob holds as name=value lines and exits 1 when it is
                          not a whole, well-formed blob of tag 00 49 32 43
  make <version> <out>    writes a small blob of that version (20230201, 20230320, 20250917 or
                          20260519) with one parameter, f_SCL, holding two records

Layout: big-endian Qt data stream: int32 tag, int64 version, int32 working voltage twice,
int32 speed mode, int32 acquisition count, int32 detail-view count; counted memory images
(little-endian) of the thresholds (4 bytes), definitions (112), enabled keys, parameter rows and
shown rows (8 each); per slot of the G x 128 (G = 4 from 20250917, else 3): five int64
statistics [one more int64 in 20230201], the enabled byte [four more int64 in 20230201], six
int32 extreme locations [from 20230320], then counted images of definitions (112), results
(104), detail records (104) and packet statistics (24); then one byte array per acquisition
(length, bytes; 0xFFFFFFFF for none).
"""
import struct
import sys

TAG = 0x00493243
RECORD = struct.Struct("<ddqiii4xdddddddB7x")
DEF = struct.Struct("<iii3i20xiii8xiiiiiiBB6xqq")
assert RECORD.size == 104 and DEF.size == 112


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, fmt):
        values = struct.unpack_from(fmt, self.data, self.at)
        self.at += struct.calcsize(fmt)
        return values if len(values) > 1 else values[0]

    def images(self, size):
        n = self.take(">i")
        if n < 0 or self.at + n * size > len(self.data):
            raise ValueError("count %d past the end" % n)
        out = [self.data[self.at + i * size:self.at + (i + 1) * size] for i in range(n)]
        self.at += n * size
        return out

    def byte_array(self):
        n = self.take(">I")
        if n == 0xFFFFFFFF:
            return None
        out = self.data[self.at:self.at + n]
        if len(out) != n:
            raise ValueError("cut byte array")
        self.at += n
        return out


def read(path):
    r = Reader(open(path, "rb").read())
    tag, version = r.take(">i"), r.take(">q")
    if tag != TAG:
        sys.exit("tag %08x" % tag)
    groups = 4 if version >= 20250917 else 3
    mv1, mv2, speed, acq, views = r.take(">iiiii")
    thresholds = [struct.unpack("<i", b)[0] for b in r.images(4)]
    defs = r.images(112)
    enabled, rows, shown = r.images(8), r.images(8), r.images(8)
    print("version=%d" % version)
    print("working_voltage=%d" % mv2)
    print("speed_mode=%d" % speed)
    print("acquisitions=%d" % acq)
    print("thresholds=%s" % ",".join(map(str, thresholds)))
    print("definitions=%d" % len(defs))
    print("enabled_keys=%d" % len(enabled))
    print("rows=%s" % ",".join("%d:%d" % struct.unpack("<ii", b) for b in rows))
    print("shown_rows=%d" % len(shown))
    records = 0
    for slot in range(groups * 128):
        stats = r.take(">qqqqq")
        if version == 20230201:
            r.take(">q")
        on = r.take(">b")
        if version == 20230201:
            r.take(">qqqq")
        extremes = r.take(">iiiiii") if version >= 20230320 else None
        pdefs = r.images(112)
        results = r.images(104)
        r.images(104)
        r.images(24)
        for d in pdefs:
            group, index = DEF.unpack(d)[0:2]
            if (group, index) != (slot // 128, slot % 128):
                sys.exit("definition %d,%d in slot %d" % (group, index, slot))
        if results:
            values = [RECORD.unpack(b) for b in results]
            print("slot_%d_%d=%d" % (slot // 128, slot % 128, len(results)))
            print("slot_%d_%d_acq=%s" % (slot // 128, slot % 128, ",".join(str(v[2]) for v in values)))
            records += len(results)
        if on:
            print("enabled_%d_%d=1" % (slot // 128, slot % 128))
            print("count_%d_%d=%d" % (slot // 128, slot % 128, stats[4]))
    print("records=%d" % records)
    for a in range(1, acq + 1):
        f = r.byte_array()
        print("file_%d=%d" % (a, -1 if f is None else len(f)))
    if r.at != len(r.data):
        sys.exit("%d bytes after the end" % (len(r.data) - r.at))


def images(items):
    return struct.pack(">i", len(items)) + b"".join(items)


def make(version, out):
    groups = 4 if version >= 20250917 else 3
    d = DEF.pack(0, 0, 1, 3, 0, 0, 0, 0, 12, 0, 0, 990, 0, 0, 990, 1, 1, 90000, 110000)
    records = [RECORD.pack(0, 99000.0, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1),
               RECORD.pack(0, 101000.0, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)]
    blob = struct.pack(">iqiiiii", TAG, version, 3300, 3300, 1, 2, 0)
    blob += images([struct.pack("<i", 990)]) + images([d])
    key = struct.pack("<ii", 0, 0)
    blob += images([key, key]) + images([key]) + images([key])
    for slot in range(groups * 128):
        if slot == 0:
            blob += struct.pack(">qqqqq", 99000, 101000, 200000, 100000, 2)
        else:
            blob += struct.pack(">qqqqq", 10**12, -10**12, 0, 0, 0)
        if version == 20230201:
            blob += struct.pack(">q", 77)
        blob += struct.pack(">b", 1 if slot == 0 else 0)
        if version == 20230201:
            blob += struct.pack(">qqqq", 1, 2, 3, 4)
        if version >= 20230320:
            blob += struct.pack(">iiiiii", *((2, 1, 5, 3, 0, 0) if slot == 0 else (-1,) * 6))
        blob += images([d] if slot == 0 else []) + images(records if slot == 0 else []) + images([]) + images([])
    # The per-acquisition files, cumulative, with the blob's G groups of sizes.
    for a in (1, 2):
        kept = records[:a]
        sizes = [len(kept)] + [0] * (groups * 128 - 1)
        body = struct.pack(">%di" % len(sizes), *sizes) + b"".join(struct.pack(">I", 104) + k for k in kept)
        blob += struct.pack(">I", len(body)) + body
    open(out, "wb").write(blob)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(int(sys.argv[2]), sys.argv[3])
    else:
        try:
            read(sys.argv[1])
        except (struct.error, ValueError) as e:
            sys.exit("malformed: %s" % e)
