#!/usr/bin/python3
"""An independent model of the ISELED run and gap rules.

Reads one file of "sample level" change lines (the line is low before the first), "end N" and
"rate R", and prints the records the decoder gives, one "code position" line each (code in hex),
the capture-end separator included. No position lies past the capture's end.
"""
import sys

SEP = 0x40000000


def main(path):
    edges, end, rate = [], 0, 0
    with open(path) as f:
        for line in f:
            a, b = line.split()
            if a == "end":
                end = int(b)
            elif a == "rate":
                rate = int(b)
            else:
                edges.append((int(a), int(b)))
    p = rate * 500 // 10**9
    out = [(SEP, 0)]
    bits = []  # (level, stamp)

    def fld(first, count):
        return sum(bits[first + k][0] << k for k in range(count))

    def packet(L, h):
        d = len(bits)
        for k in range(L - d):
            bits.append((1, min(h + k * p, end)))
        st = [s for _, s in bits]
        if L in (56, 61):
            out.extend([(0x0E000000, st[0]), (0x0D000000, st[15]),
                        (0x0B000000 + fld(20, 15), st[20]), (0x08000000 + fld(35, 15), st[35])])
            if L == 61:
                out.append((0x09000000 + fld(50, 5), st[50]))
            out.append((0x07000000, st[56 if L == 61 else 50]))
        else:
            out.extend([(0x0F000000, st[0]), (0x0D000000, st[15]), (0x0C000000 + fld(20, 5), st[20]),
                        (0x0B000000 + fld(25, 15), st[25]), (0x80000000 + fld(40, 30), st[40])])
            if L == 86:
                out.append((0x0A000000 + fld(70, 10), st[70]))
            out.append((0x07000000, st[80 if L == 86 else 70]))
        out.append((SEP, min(h + (L - d) * p, end)))

    def length_for(d):
        for L in (56, 61, 76, 86):
            if L >= d + 6:
                return L
        return 0

    def sync(g):
        bits[:] = [(0, max(g - (15 - k) * p, 0)) for k in range(15)]

    h, level = 0, 0
    for g, v in edges:
        if v == level:
            continue
        n = int((g - h) / p + 0.5)
        if n <= 30:
            if len(bits) + n > 86:
                if v == 1:
                    sync(g)
                    h, level = g, v
                    continue
                bits.clear()
            bits.extend((level, h + k * p) for k in range(n))
        else:
            d = len(bits)
            L = length_for(d) if d >= 50 else 0
            if L == 0:
                out.append((SEP, h))
            else:
                packet(L, h)
            if L in (61, 86) and d + n > 101 and d > 0 and v == 1:
                sync(g)
            else:
                bits.clear()
        h, level = g, v
    if len(bits) >= 50 and length_for(len(bits)):
        packet(length_for(len(bits)), h)
    out.append((SEP, end))
    for code, pos in out:
        print("%08x %d" % (code, pos))


if __name__ == "__main__":
    main(sys.argv[1])
