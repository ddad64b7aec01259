#!/usr/bin/python3
"""Numeric references for the simulated oscilloscope, written from the waveform definitions.

signal FILE      FILE holds a JSON object {"rate": r, "count": n, "first": k0, "channels": [...]}
                 with each channel's kind, amplitude, offset, frequency, phase, riseTime, ringing
                 and table (a list of [seconds, volts] corners);
                 prints one line per channel: the noiseless volts at samples k0 .. k0 + n - 1.
stats FILE LANES LANE WIDTH
                 FILE holds a block's sample bytes; prints the statistics unit's sums of the lane's
                 codes: squares (low 48 bits), sum, count, largest, smallest, in the unit's scale.
levels FILE LANES LANE WIDTH ZERO VOLTS_PER_CODE OFFSET
                 the lane's codes as volts: mean, RMS, AC RMS, largest, smallest.
crossing Q Z Y PERIOD
                 picoseconds after sample Z where the straight line from Z to Y reaches Q.
"""
import json
import sys

import numpy as np

KINDS = {0: "dc", 1: "sine", 2: "square", 3: "triangle", 4: "rampup", 5: "rampdown", 6: "table"}


def square(c, u):
    a, f, tr, ring = c["amplitude"], c["frequency"], c["riseTime"], c["ringing"]
    sign = np.where(u < 0.5, 1.0, -1.0)
    if tr <= 0:
        return sign * a
    half = 0.5 / f
    d = min(tr / 0.8, half)
    since = np.mod(u, 0.5) / f
    until = half - since
    after = since - d / 2
    flat = a + ring * a * np.exp(-after / (2 * tr)) * np.sin(2 * np.pi * after / (4 * tr))
    v = np.where(since < d / 2, a * 2 * since / d, np.where(until < d / 2, a * 2 * until / d, flat))
    return sign * v


def table(c, t):
    pts = np.array(c["table"], dtype=float).reshape(-1, 2)
    if len(pts) == 0:
        return np.zeros_like(t)
    period = pts[-1, 0]
    if period > 0:
        t = np.mod(t, period)
    # np.interp holds the end values beyond the corners, as the table does.
    return np.interp(t, pts[:, 0], pts[:, 1])


def signal(c, t):
    kind = KINDS[c["kind"]]
    if kind == "table":
        return c["offset"] + table(c, t)
    if kind == "dc" or c["frequency"] <= 0:
        return np.full_like(t, c["offset"])
    if kind == "sine":
        return c["offset"] + c["amplitude"] * np.sin(2 * np.pi * c["frequency"] * t + c["phase"])
    cycles = c["frequency"] * t + c["phase"] / (2 * np.pi)
    u = cycles - np.floor(cycles)
    a = c["amplitude"]
    if kind == "square":
        v = square(c, u)
    elif kind == "triangle":
        v = a * (2 * np.abs(2 * u - 1) - 1)
    elif kind == "rampup":
        v = a * (2 * u - 1)
    else:
        v = a * (1 - 2 * u)
    return c["offset"] + v


def lane_codes(args):
    data = open(args[0], "rb").read()
    lanes, lane, width = int(args[1]), int(args[2]), int(args[3])
    dtype = np.uint8 if width == 1 else np.dtype("<u2")
    codes = np.frombuffer(data[: len(data) // (lanes * width) * lanes * width], dtype=dtype)
    return codes.reshape(-1, lanes)[:, lane].astype(np.int64)


def main():
    if sys.argv[1] == "signal":
        inputs = json.load(open(sys.argv[2]))
        k = np.arange(inputs["first"], inputs["first"] + inputs["count"], dtype=np.float64)
        t = k / inputs["rate"]
        for c in inputs["channels"]:
            print(" ".join("%.15g" % v for v in signal(c, t)))
    elif sys.argv[1] == "levels":
        codes = lane_codes(sys.argv[2:6])
        zero, per, offset = float(sys.argv[6]), float(sys.argv[7]), float(sys.argv[8])
        v = (codes - zero) * per + offset
        print("%.17g %.17g %.17g %.17g %.17g" % (v.mean(), np.sqrt((v * v).mean()), v.std(), v.max(), v.min()))
    elif sys.argv[1] == "crossing":
        q, z, y, period = (float(x) for x in sys.argv[2:6])
        xp, fp = ([z, y], [0.0, period]) if z < y else ([y, z], [period, 0.0])
        print("%.6f" % np.interp(q, xp, fp))
    elif sys.argv[1] == "stats":
        codes = lane_codes(sys.argv[2:6])
        width = int(sys.argv[5])
        n = len(codes)
        s = int(codes.sum())
        q = int((codes.astype(object) ** 2).sum())
        if width == 1:
            s, q, hi, lo = s * 16, q * 256, int(codes.max()) << 8, int(codes.min()) << 8
        else:
            s, q, hi, lo = s // 16, q // 256, int(codes.max()), int(codes.min())
        print(q & ((1 << 48) - 1), s, n, hi, lo)


if __name__ == "__main__":
    main()
