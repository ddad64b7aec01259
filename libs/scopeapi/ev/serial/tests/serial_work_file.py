#!/usr/bin/env python3
"""A serial-bus EV work file, read independently of the library.

  <groups> <file>   prints "bytes=N" and, for every slot holding records,
                    "slot=g,p count=n acq=a,b,.. packet=a,b,.. value=a,b,.. pass=a,b,.."; exits 1
                    when the file is not whole and well formed
  history <groups> <g> <p> <file of acquisition 1> <file of 2> ...
                    what a histogram of slot (g, p) counts over a run: file n is a snapshot of
                    all records so far, so only its records of acquisition n are new in it.
                    Prints "records=N values=a,b,.."; a file that cannot be read is left out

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


def parse(groups, data):
    """The records of every slot in grid order, or a text saying what is wrong."""
    slots = groups * 128
    if len(data) < 4 * slots:
        return "short counts"
    counts = struct.unpack_from(">%di" % slots, data, 0)
    at = 4 * slots
    out = []
    for n in counts:
        if n < 0:
            return "negative count"
        records = []
        for _ in range(n):
            if at + 4 > len(data):
                return "bad block"
            (length,) = struct.unpack_from(">I", data, at)
            if length != 104 or at + 4 + length > len(data):
                return "bad block"
            records.append(RECORD.unpack_from(data, at + 4))
            at += 4 + length
        out.append(records)
    if at != len(data):
        return "trailing bytes"
    return out


def history(argv):
    groups, g, p = int(argv[0]), int(argv[1]), int(argv[2])
    values = []
    for n, path in enumerate(argv[3:], start=1):
        try:
            data = open(path, "rb").read()
        except OSError:
            continue
        slots = parse(groups, data)
        if isinstance(slots, str):
            continue
        values += [r[1] for r in slots[g * 128 + p] if r[2] == n]
    print("records=%d values=%s" % (len(values), ",".join("%g" % v for v in values)))
    return 0


def main():
    if sys.argv[1] == "history":
        return history(sys.argv[2:])
    groups, path = int(sys.argv[1]), sys.argv[2]
    data = open(path, "rb").read()
    slots = parse(groups, data)
    if isinstance(slots, str):
        print(slots, file=sys.stderr)
        return 1
    print("bytes=%d" % len(data))
    for k, records in enumerate(slots):
        n = len(records)
        if records:
            print("slot=%d,%d count=%d acq=%s packet=%s value=%s pass=%s" % (
                k // 128, k % 128, n,
                ",".join(str(r[2]) for r in records),
                ",".join(str(r[3]) for r in records),
                ",".join("%g" % r[1] for r in records),
                ",".join(str(r[13]) for r in records)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
