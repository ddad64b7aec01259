#!/usr/bin/python3
"""A small model of an i8080 bus reader, written from the 8080 bus timing apart from the plug-in:
it reads a raw capture (`unit` bytes a sample, little-endian; WR on bit 0, RD on bit 1, CS on bit
2, D0 .. D(w-1) on bits 3 .. 2+w, D/C on bit 3+w), and prints one line a record as the decoder
codes them: code (hexadecimal) and position. A bus cycle ends at the strobe's rising edge while
CS is low (a write when WR rises, else a read when RD rises); the word is the data lines at that
sample; D/C low is a command. An idle record opens the capture, marks every CS rising edge and
closes the capture at its last sample.

usage: i80_model.py capture.bin unit width msb_first dc_used
"""
import sys


def main():
    path, unit, width, msb, dc_used = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == "1", sys.argv[5] == "1"
    raw = open(path, "rb").read()
    samples = [int.from_bytes(raw[i:i + unit], "little") for i in range(0, len(raw) - unit + 1, unit)]
    bit = lambda s, n: (s >> n) & 1
    out = [(0x40000000, 0)]
    prev = samples[0]
    for pos, s in enumerate(samples[1:], start=1):
        if s == prev:
            continue
        cs = bit(s, 2)
        if not bit(prev, 2) and cs:
            out.append((0x40000000, pos))
        kind = 0
        if not bit(prev, 0) and bit(s, 0):
            kind = 0 if cs else 0x01000000
        elif not bit(prev, 1) and bit(s, 1) and not cs:
            kind = 0x02000000
        if kind:
            lines = [bit(s, 3 + i) for i in range(width)]
            word = 0
            for i, level in enumerate(lines):
                word |= level << (i if msb else width - 1 - i)
            data = (not dc_used) or bit(s, 3 + width)
            out.append((word | kind | (0x08000000 if data else 0x04000000), pos))
        prev = s
    out.append((0x40000000, len(samples) - 2))
    for code, pos in out:
        print("%08X %d" % (code, pos))


main()
