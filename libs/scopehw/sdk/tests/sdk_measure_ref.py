#!/usr/bin/python3
"""Measures 12-bit sample codes by the textbook definitions, as a second opinion on the SDK.

sdk_measure_ref.py FILE RATE TOP BASE [TOP1 BASE1]
    FILE holds one or two blocks of little-endian int16 codes of equal length; TOP and BASE are
    each channel's known plateaus in codes (a sine's or ramp's peaks). Prints one JSON list, an
    object per channel: frequency (Hz) and period (s) from mid-level crossings with linear
    interpolation, extremes, mean and RMS (codes), 10-90 % rise and fall time of the first edge
    (samples), overshoot and preshoot in percent of the amplitude, duty at the middle level over
    the first whole period, edge counts with 10/90 % hysteresis; with two channels also channel
    0's delay (samples) and phase (degrees) to channel 1 at their first rising mid crossings.
"""
import json
import sys

import numpy as np


def crossings(x, level, rising):
    """Interpolated positions where x passes level upwards (or downwards)."""
    p, q = x[:-1], x[1:]
    hit = (p < level) & (q >= level) if rising else (p > level) & (q <= level)
    i = np.nonzero(hit)[0]
    return i + (level - p[i]) / (q[i] - p[i])


def hysteresis_edges(x, low, high, start_high):
    """Index of each passage above high after being below low (rises) and the reverse (falls)."""
    rises, falls, up = [], [], start_high
    for i, v in enumerate(x):
        if not up and v > high:
            up = True
            rises.append(i)
        elif up and v < low:
            up = False
            falls.append(i)
    return rises, falls


def mid_crossings(x, top, base, rising):
    """One mid crossing per edge: the last one before the signal clears the 20 % band."""
    mid, band = (top + base) / 2, 0.2 * (top - base)
    r, f = hysteresis_edges(x, mid - band, mid + band, x[0] > mid)
    out = []
    all_mid = crossings(x, mid, rising)
    for e in (r if rising else f):
        before = all_mid[all_mid < e]
        if len(before):
            out.append(before[-1])
    return np.array(sorted(set(out)))


def first_edge(x, low, high, rising):
    """10-90 %: the last pass of the first level before the first pass of the second."""
    a, b = (low, high) if rising else (high, low)
    first = crossings(x, a, rising)
    second = crossings(x, b, rising)
    for s in second:
        before = first[first <= s]
        if len(before):
            return before[-1], s
    return None


def measure(x, rate, top, base):
    amp = top - base
    mid = (top + base) / 2
    m = {"max": float(x.max()), "min": float(x.min()), "mean": float(x.mean()),
         "rms": float(np.sqrt(np.mean(x * x)))}
    if x.max() - x.min() < 5:
        return m
    up = mid_crossings(x, top, base, True)
    if len(up) >= 2:
        period = float(np.mean(np.diff(up)))
        m["period"] = period / rate
        m["frequency"] = rate / period
        start = int(np.ceil(up[0]))
        whole = x[start:start + int(round(period))]
        m["duty_high"] = 100.0 * np.count_nonzero(whole > mid) / len(whole)
        m["duty_low"] = 100.0 - m["duty_high"]
    low, high = base + 0.1 * amp, base + 0.9 * amp
    r = first_edge(x, low, high, True)
    f = first_edge(x, low, high, False)
    if r:
        m["rise"] = float(r[1] - r[0])
    if f:
        m["fall"] = float(f[1] - f[0])
    down = mid_crossings(x, top, base, False)
    if len(up) and r:
        # From the first rising mid crossing up to the next falling one.
        after = down[down > up[0]]
        end = int(after[0]) if len(after) else len(x)
        m["overshoot"] = max(0.0, float(x[int(np.ceil(up[0])):end].max() - top) / amp * 100)
        # Back from the rising edge's start to the previous falling mid crossing.
        begin = down[down < r[0]]
        lo = int(np.ceil(begin[-1])) if len(begin) else 0
        m["preshoot_rise"] = max(0.0, float(base - x[lo:int(np.floor(r[0])) + 1].min()) / amp * 100)
    if len(down) and f:
        after = up[up > down[0]]
        end = int(after[0]) if len(after) else len(x)
        m["undershoot"] = max(0.0, float(base - x[int(np.ceil(down[0])):end].min()) / amp * 100)
        begin = up[up < f[0]]
        lo = int(np.ceil(begin[-1])) if len(begin) else 0
        m["preshoot_fall"] = max(0.0, float(x[lo:int(np.floor(f[0])) + 1].max() - top) / amp * 100)
    rises, falls = hysteresis_edges(x, low, high, x[0] > mid)
    m["edges_rise"], m["edges_fall"] = len(rises), len(falls)
    m["first_up"] = float(up[0]) if len(up) else None
    return m


def main():
    path, rate = sys.argv[1], float(sys.argv[2])
    levels = [float(v) for v in sys.argv[3:]]
    channels = len(levels) // 2
    codes = np.fromfile(path, dtype="<i2").astype(float).reshape(channels, -1)
    out = [measure(codes[c], rate, levels[2 * c], levels[2 * c + 1]) for c in range(channels)]
    if channels == 2 and out[0].get("first_up") is not None and out[1].get("first_up") is not None:
        delay = out[0]["first_up"] - out[1]["first_up"]
        out[0]["delay"] = delay
        out[0]["phase"] = -360.0 * delay / (out[0]["period"] * rate)
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
