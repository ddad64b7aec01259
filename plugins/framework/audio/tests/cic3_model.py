#!/usr/bin/python3
"""A plain third-order CIC decimator, written apart from the C++ one: unbounded integers,
integrators in order on every bit, combs in order on every R-th bit, then the 16-bit sample
(low 16 bits when R^3 <= 32767, else out * 32767 / R^3 toward zero, held in +-32767).

Usage: cic3_model.py CASES; every line of CASES is "R BITS" (BITS of '0'/'1' characters) and
gives one output line of "raw:sample" words."""
import sys


def reduce16(out, r):
    cube = r * r * r
    if cube <= 32767:
        v = out & 0xFFFF
        return v - 65536 if v >= 32768 else v
    q = abs(out) * 32767 // cube
    v = q if out >= 0 else -q
    return max(-32767, min(32767, v))


def run(r, bits):
    i1 = i2 = i3 = 0
    d1 = d2 = d3 = 0
    n = 0
    words = []
    for ch in bits:
        x = 1 if ch == '1' else -1
        i1 += x
        i2 += i1
        i3 += i2
        n += 1
        if n < r:
            continue
        n = 0
        c1 = i3 - d1
        d1 = i3
        c2 = c1 - d2
        d2 = c1
        c3 = c2 - d3
        d3 = c2
        words.append("%d:%d" % (c3, reduce16(c3, r)))
    return " ".join(words)


def main():
    with open(sys.argv[1]) as f:
        for line in f:
            parts = line.split()
            if parts:
                print(run(int(parts[0]), parts[1] if len(parts) > 1 else ""))


main()
