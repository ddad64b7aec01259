#!/usr/bin/env python3
"""The serial-bus EV result blob, read and made independently of the library.

  read <groups> <busmode 0|1> <blob>
        prints what the blob holds as name=value lines (header fields, list counts, every slot
        that differs from a fresh one, the work files' lengths) and exits 1 when it is not a
        whole, well-formed blob
  make <version> <groups> <busmode 0|1> <out>
        writes a small blob of that version: reference level 3300 twice, bus mode 2, acquisition
        count 2, detail count 1, levels 990 and 2310, one limit record of slot 1,5 (min 100 on,
        max 900 on), its key and row; slot 1,5 with minimum 10, maximum 20, sum 30, mean 15,
        count 2, enabled, extreme locations 2,1,0,0,3,4 (where the version has them), its limit,
        two result records (acquisitions 1 and 2, values 10 and 20, packet 0), one detail record,
        one summary (10,15,20); and two work files (the snapshot after acquisition 1 and 2)

Layout: big-endian: int32 tag 0x00493243, int64 version, int32 reference level twice,
[int32 bus mode], int32 acquisition count, int32 detail count; counted raw images (little-endian)
of the levels (4 bytes), limits (112), enabled keys, parameter rows, overview rows (8 each); per
slot of the G x 128: five int64 aggregates (min, max, sum, mean, count) [one more int64 in
20230201], the enabled byte [four more int64 in 20230201], six int32 extreme locations [from
20230320], counted images of limits (112), results (104), detail (104) and summaries (24); then
one byte array per acquisition (uint32 length, bytes; 0xFFFFFFFF for a null array).
"""
import struct
import sys

TAG = 0x00493243
RECORD = struct.Struct("<ddqiii4xdddddddB7x")
LIMIT = struct.Struct("<ii80sBB6xqq")
KEY = struct.Struct("<ii")
SUMMARY = struct.Struct("<qqq")
assert RECORD.size == 104 and LIMIT.size == 112 and KEY.size == 8 and SUMMARY.size == 24
FRESH_MIN, FRESH_MAX = 1000000000000, -1000000000000


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.at + size > len(self.data):
            raise ValueError("past the end at %d" % self.at)
        values = struct.unpack_from(fmt, self.data, self.at)
        self.at += size
        return values if len(values) > 1 else values[0]

    def images(self, size):
        n = self.take(">i")
        if n < 0 or self.at + n * size > len(self.data):
            raise ValueError("count %d past the end" % n)
        out = [self.data[self.at + i * size:self.at + (i + 1) * size] for i in range(n)]
        self.at += n * size
        return out


def read(groups, busmode, data):
    r = Reader(data)
    out = []
    tag = r.take(">i")
    version = r.take(">q")
    if tag != TAG:
        raise ValueError("tag")
    out.append("tag=%d" % tag)
    out.append("version=%d" % version)
    out.append("ref1=%d" % r.take(">i"))
    out.append("ref2=%d" % r.take(">i"))
    if busmode:
        out.append("busmode=%d" % r.take(">i"))
    acq = r.take(">i")
    out.append("acq=%d" % acq)
    out.append("detail=%d" % r.take(">i"))
    levels = [struct.unpack("<i", b)[0] for b in r.images(4)]
    out.append("levels=%s" % ",".join(map(str, levels)))
    limits = [LIMIT.unpack(b) for b in r.images(112)]
    out.append("limits=%d" % len(limits))
    for name in ("keys", "rows", "overview"):
        keys = [KEY.unpack(b) for b in r.images(8)]
        out.append("%s=%s" % (name, ";".join("%d,%d" % k for k in keys)))
    out.append("slots_at=%d" % r.at)
    for k in range(groups * 128):
        mn, mx, sm, mean, count = r.take(">5q")
        if version == 20230201:
            r.take(">q")
        enabled = r.take(">b")
        if version == 20230201:
            r.take(">4q")
        extremes = r.take(">6i") if version >= 20230320 else (-1,) * 6
        lim = r.images(112)
        res = [RECORD.unpack(b) for b in r.images(104)]
        det = r.images(104)
        summ = [SUMMARY.unpack(b) for b in r.images(24)]
        fresh = (mn, mx, sm, mean, count, enabled) == (FRESH_MIN, FRESH_MAX, 0, 0, 0, 0) and \
            extremes == (-1,) * 6 and not lim and not res and not det and not summ
        if not fresh:
            out.append("slot=%d,%d agg=%d,%d,%d,%d,%d enabled=%d extremes=%s limits=%d results=%s detail=%d summaries=%s" % (
                k // 128, k % 128, mn, mx, sm, mean, count, enabled, ",".join(map(str, extremes)), len(lim),
                ",".join("%d:%g" % (x[2], x[1]) for x in res), len(det),
                ";".join("%d,%d,%d" % s for s in summ)))
    files = []
    for _ in range(acq):
        n = r.take(">I")
        if n == 0xFFFFFFFF:
            files.append("null")
            continue
        if r.at + n > len(data):
            raise ValueError("file past the end")
        files.append(str(n))
        r.at += n
    out.append("files=%s" % ",".join(files))
    if r.at != len(data):
        raise ValueError("trailing bytes")
    out.append("bytes=%d" % len(data))
    return out


def record(acq, value):
    return RECORD.pack(float(acq), float(value), acq, 0, 1, 2, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 1)


def work_file(groups, records_by_slot):
    counts = [len(records_by_slot.get(k, [])) for k in range(groups * 128)]
    body = b"".join(struct.pack(">I", 104) + rec for k in range(groups * 128) for rec in records_by_slot.get(k, []))
    return struct.pack(">%di" % len(counts), *counts) + body


def make(version, groups, busmode):
    images = lambda items: struct.pack(">i", len(items)) + b"".join(items)
    out = struct.pack(">iqii", TAG, version, 3300, 3300)
    if busmode:
        out += struct.pack(">i", 2)
    out += struct.pack(">ii", 2, 1)
    limit = LIMIT.pack(1, 5, bytes(range(80)), 1, 1, 100, 900)
    out += images([struct.pack("<i", 990), struct.pack("<i", 2310)])
    out += images([limit])
    out += images([KEY.pack(1, 5)]) + images([KEY.pack(1, 5)]) + images([])
    target = 1 * 128 + 5
    for k in range(groups * 128):
        if k == target:
            out += struct.pack(">5q", 10, 20, 30, 15, 2)
        else:
            out += struct.pack(">5q", FRESH_MIN, FRESH_MAX, 0, 0, 0)
        if version == 20230201:
            out += struct.pack(">q", 77)
        out += struct.pack(">b", 1 if k == target else 0)
        if version == 20230201:
            out += struct.pack(">4q", 1, 2, 3, 4)
        if version >= 20230320:
            out += struct.pack(">6i", *((2, 1, 0, 0, 3, 4) if k == target else (-1,) * 6))
        if k == target:
            out += images([limit]) + images([record(1, 10), record(2, 20)]) + images([record(2, 20)])
            out += images([SUMMARY.pack(10, 15, 20)])
        else:
            out += images([]) * 4
    for n in (1, 2):
        f = work_file(groups, {target: [record(a, 10 * a) for a in range(1, n + 1)]})
        out += struct.pack(">I", len(f)) + f
    return out


def main():
    if sys.argv[1] == "make":
        version, groups, busmode, path = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
        open(path, "wb").write(make(version, groups, busmode))
        return 0
    groups, busmode, path = int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    try:
        lines = read(groups, busmode, open(path, "rb").read())
    except (ValueError, struct.error) as e:
        print("malformed: %s" % e, file=sys.stderr)
        return 1
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
