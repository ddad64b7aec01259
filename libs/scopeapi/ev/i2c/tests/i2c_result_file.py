#!/usr/bin/env python3
"""Reads an I2C test's per-acquisition result file: a big-endian Qt data stream of the 4 x 128
list sizes (int32, slot group * 128 + index), then per slot its records, each a 32-bit length
(104) and the 104 little-endian bytes of the record.

Prints one line per slot that holds records: "slot=<group>,<index> count=<n> acq=<a,...>
values=<v,...> pass=<p,...>" and a last line "records=<total>"; exits 1 on a malformed file.
"""
import struct
import sys

RECORD = struct.Struct("<ddqiii4xdddddddB7x")
assert RECORD.size == 104

data = open(sys.argv[1], "rb").read()
if len(data) < 512 * 4:
    sys.exit("short header")
sizes = struct.unpack_from(">512i", data, 0)
at = 512 * 4
total = 0
for slot, count in enumerate(sizes):
    if count < 0:
        sys.exit("negative count")
    acqs, values, passes = [], [], []
    for _ in range(count):
        (length,) = struct.unpack_from(">I", data, at)
        at += 4
        if length != RECORD.size or at + length > len(data):
            sys.exit("bad record at %d" % at)
        fields = RECORD.unpack_from(data, at)
        at += length
        acqs.append(fields[2])
        values.append(fields[1])
        passes.append(fields[13])
    if count:
        print("slot=%d,%d count=%d acq=%s values=%s pass=%s" % (
            slot // 128, slot % 128, count, ",".join(map(str, acqs)),
            ",".join("%.1f" % v for v in values), ",".join(map(str, passes))))
    total += count
if at != len(data):
    sys.exit("trailing bytes")
print("records=%d" % total)
