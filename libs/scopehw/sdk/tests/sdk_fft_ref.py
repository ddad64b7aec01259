#!/usr/bin/python3
"""The SDK's spectrum by numpy.fft, with the windows computed here from their formulas.

sdk_fft_ref.py SAMPLES OUT N...
    SAMPLES holds little-endian doubles (millivolts). For each N, window 0-8 and output kind 0-2
    (linear, dBV, dBm), in that order, appends the N/2 bins as doubles to OUT.
"""
import math
import sys

import numpy as np

TWO_PI = float(np.float32(8 * math.atan(1)))   # the SDK's single-precision 2π
F = lambda v: float(np.float32(v))              # noqa: E731  the SDK's single-precision coefficients


def window(kind, n):
    if n == 1:
        return np.ones(1), 1.0
    i = np.arange(n, dtype=float)
    x = TWO_PI * i / (n - 1)
    if kind == 0:
        w = np.where((i < n // 4) | (i >= 3 * n // 4), 0.0, 1.0)
        return w, math.sqrt(0.5)
    if kind == 1:
        w = F(0.42) - 0.5 * np.cos(x) + F(0.08) * np.cos(2 * x)
    elif kind == 2:
        w = 0.5 - 0.5 * np.cos(x)
    elif kind == 3:
        w = F(0.54) - F(0.46) * np.cos(x)
    elif kind == 4:
        w = F(0.35875) - F(0.48829) * np.cos(x) + F(0.14128) * np.cos(2 * x) - F(0.01168) * np.cos(3 * x)
    elif kind == 5:
        w = np.where(2 * i <= n - 1, 2 * i / (n - 1), 2 - 2 * i / (n - 1))
    elif kind == 6:
        w = np.sin(TWO_PI / 2 * i / (n - 1))
    elif kind == 7:
        u = TWO_PI / 2 * (2 * i / (n - 1) - 1)
        w = np.where(u == 0, 1.0, np.sin(u) / np.where(u == 0, 1.0, u))
    else:
        w = np.exp(-0.5 * ((i - n // 2) * 2.5 / (n // 2)) ** 2)
    p = math.sqrt(np.sum(w * w) / n)
    return w, p if p > 0 else 1.0   # an all-zero window's bins are zero


def main():
    samples = np.fromfile(sys.argv[1], dtype="<f8")
    with open(sys.argv[2], "wb") as out:
        for n in (int(v) for v in sys.argv[3:]):
            for kind in range(9):
                w, p = window(kind, n)
                mag = np.abs(np.fft.fft(samples[:n] * w))[: n // 2]
                lin = mag / n * 2 / p
                with np.errstate(divide="ignore"):
                    for values in (lin, 20 * np.log10(lin / 1000), 20 * np.log10(lin / 1000 / F(0.2236))):
                        out.write(np.asarray(values, dtype="<f8").tobytes())


if __name__ == "__main__":
    main()
