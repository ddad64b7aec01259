#!/usr/bin/env python3
"""A serial-bus EV work file, read independently of the library.

  <groups> <file>   prints "bytes=N" and, for every slot holding records,
                    "slot=g,p count=n acq=a,b,.. packet=a,b,.. value=a,b,.. pass=a,b,.."; exits 1
                    when the file is not whole and well formed

Layout: G x 128 big-endian int32 record counts in grid order (group-major), then for every slot
in grid order its records, each a big-endian uint32 length (104) and the 104-byte record
(little-endian): double start, double value, int64 acquisition, int32 packet, int32 first
channel, int32 second channel, 4 reserved, doubles first point, second point, first level,
second level, packet minimum, mean, maximum, byte pass, 7 reserved.
"""
import struct
import sys

RECORD = struct.Struct("<ddqiii4xdddddddB7x")
assert RECORD.size == 104


def main():
    groups, path = int(sys.argv[1]), sys.argv[2]
    data = open(path, "rb").read()
    slots = groups * 128
    if len(data) < 4 * slots:
        print("short counts", file=sys.stderr)
        return 1
    counts = struct.unpack_from(">%di" % slots, data, 0)
    at = 4 * slots
    print("bytes=%d" % len(data))
    for k, n in enumerate(counts):
        if n < 0:
            print("negative count", file=sys.stderr)
            return 1
        records = []
        for _ in range(n):
            (length,) = struct.unpack_from(">I", data, at)
            if length != 104 or at + 4 + length > len(data):
                print("bad block", file=sys.stderr)
                return 1
            records.append(RECORD.unpack_from(data, at + 4))
            at += 4 + length
        if records:
            print("slot=%d,%d count=%d acq=%s packet=%s value=%s pass=%s" % (
                k // 128, k % 128, n,
                ",".join(str(r[2]) for r in records),
                ",".join(str(r[3]) for r in records),
                ",".join("%g" % r[1] for r in records),
                ",".join(str(r[13]) for r in records)))
    if at != len(data):
        print("trailing bytes", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
