"""The interpolation kernel and block filter computed from their formulas.

  kernel C            prints the kernel table of factor C, one value a line
  filter FILE FIRST COUNT
                      FILE holds the record's samples, one a line; prints the 900 entries
                      (1000 x the interpolated signal, rounded) for the given first sample
                      and count, reading the last sample past the record's end and the first
                      before its start
"""
import math
import sys


def kernel(c):
    h = [1.0]
    for m in range(1, 4 * c):
        window = (1 - math.cos((4 * c - 1 + m) * 6.28318530718 / (8 * c - 2))) * 0.5
        x = m * 3.14159265359 / c
        h.append(window * math.sin(x) / x)
    return h


def interpolate(samples, first, count):
    c = 400 // count
    h = kernel(c)
    n = 3 * count

    def s(k):
        return samples[min(max(k, 0), len(samples) - 1)]

    y = [0.0] * 4096
    for g in range(n - 3):
        q = first + 3 + g
        for i in range(c):
            v = (s(q - 3) * h[3 * c + i] + s(q - 2) * h[2 * c + i] + s(q - 1) * h[c + i] + s(q) * h[i]
                 + s(q + 1) * h[c - i] + s(q + 2) * h[2 * c - i] + s(q + 3) * h[3 * c - i])
            if i > 0:
                v += s(q + 4) * h[4 * c - i]
            y[3 * c + g * c + i] = v
    return [math.trunc(1000 * y[200 + k] + 0.5) for k in range(900)]


if sys.argv[1] == 'kernel':
    for v in kernel(int(sys.argv[2])):
        print(repr(v))
else:
    with open(sys.argv[2]) as f:
        samples = [int(line) for line in f if line.strip()]
    for v in interpolate(samples, int(sys.argv[3]), int(sys.argv[4])):
        print(v)
