#!/usr/bin/python3
"""Independent reference of the math and FFT workers' results, written from the formulas of
their operations, windows and units with numpy (numpy.fft for the transform).

    calwave_reference.py cases.json

Each case names its input files (little-endian int32 codes for math, float64 volts for the FFT)
and the float64 file to write. Math results: the values (for XY the X values, then the Y values).
FFT results: the N/2 + 1 unit values."""
import json
import math
import os
import sys

import numpy as np


def volts(codes, scale):
    zero, offset, per_code, _reserved, probe = scale
    return probe * ((codes.astype(np.float64) - zero) * per_code + offset)


def math_case(c, base):
    v1 = volts(np.fromfile(os.path.join(base, c["codes1"]), dtype="<i4"), c["scale1"])
    v2 = None
    if c.get("codes2"):
        v2 = volts(np.fromfile(os.path.join(base, c["codes2"]), dtype="<i4"), c["scale2"])
        n = min(len(v1), len(v2))
        v1, v2 = v1[:n], v2[:n]
    op = c["op"]
    with np.errstate(all="ignore"):
        out = {
            0: lambda: v1 + v2,
            1: lambda: v1 - v2,
            2: lambda: v1 * v2,
            3: lambda: v1 / v2,
            4: lambda: np.concatenate([v1, v2]),
            5: lambda: np.abs(v1),
            6: lambda: np.sqrt(np.maximum(v1, 0.0)),
            7: lambda: np.log10(v1),
            8: lambda: np.log(v1),
            9: lambda: np.exp(v1),
            10: lambda: np.cumsum(v1 * c["dt"]),
        }[op]()
    return out


def window(code, n):
    if n == 1:
        return np.ones(1), 1.0
    i = np.arange(n, dtype=np.float64)
    x = 2 * np.pi * i / (n - 1)
    if code == 0:
        w = np.where((i >= n // 4) & (i < 3 * (n // 4)), 1.0, 0.0)
        return w, math.sqrt((n // 2) / n)
    if code == 1:
        w = 0.42 - 0.5 * np.cos(x) + 0.08 * np.cos(2 * x)
    elif code == 2:
        w = 0.5 - 0.5 * np.cos(x)
    elif code == 3:
        w = 0.54 - 0.46 * np.cos(x)
    elif code == 4:
        w = 0.35875 - 0.48829 * np.cos(x) + 0.14128 * np.cos(2 * x) - 0.01168 * np.cos(3 * x)
    elif code == 5:
        w = np.where(i <= (n - 1) // 2, i * 2 / (n - 1), 2 - i * 2 / (n - 1))
    elif code == 6:
        w = np.sin(np.pi * i / (n - 1))
    elif code == 7:
        d = np.pi * (2 * i / (n - 1) - 1)
        with np.errstate(all="ignore"):
            w = np.where(np.abs(d) <= 1e-15, 1.0, np.sin(d) / d)
    else:
        d = 2.5 * (i - n // 2) / (n // 2)
        w = np.exp(-d * d / 2)
    return w, math.sqrt(np.sum(w * w) / n)


def fft_case(c, base):
    x = np.fromfile(os.path.join(base, c["samples"]), dtype="<f8")
    n = 1 << (len(x).bit_length() - 1)
    w, cf = window(c["window"], n)
    if np.max(np.abs(w)) < 1e-6:  # a window zero but for rounding has no power: zero bins
        w = np.zeros(n)
    if cf == 0 or not w.any():
        cf = 1.0
    bins = np.fft.fft(x[:n] * w)[: n // 2 + 1]
    mag = np.abs(bins)
    half = float(n // 2)
    unit = c["unit"]
    with np.errstate(all="ignore"):
        if unit == 0:
            return mag / n * 2 / cf
        if unit == 1:
            return 20 * np.log10(mag / half / cf)
        if unit == 2:
            v = mag / half / cf
            return 10 * np.log10(v * v / 50) + 30
        return np.arctan2(bins.imag, bins.real) * 180 / math.pi


def main():
    path = sys.argv[1]
    base = os.path.dirname(path)
    with open(path) as f:
        cases = json.load(f)
    for c in cases:
        out = math_case(c, base) if c["kind"] == "math" else fft_case(c, base)
        np.asarray(out, dtype="<f8").tofile(os.path.join(base, c["out"]))


if __name__ == "__main__":
    main()
