#!/usr/bin/env python3
"""The EV bus kit's model of a UART line: from the kit's description of the characters and of the
line's shape it lays out every edge again, by the frame's own rules, and works out what the UART
EV test must measure from the edge geometry alone: an edge that starts at t0 and goes from V0 to
V1 over t_ramp crosses level L at t0 + (L - V0) / (V1 - V0) * t_ramp.

Frame rules (one bit is T = 1 / bitRate): idle at the mark level; a start bit at the space level,
the data bits least significant first (1 the mark level), an odd or even parity bit when asked,
the stop bits at the mark level; each frame followed by `gap` of idle line; a period begins with
`lead` of idle line. A level change begins its ramp at the bit boundary.

Usage: evbus_uart.py DESCRIPTION.json LOW_VOLTS HIGH_VOLTS  (the test's low and high levels, from
which it takes its 10 %, 30 %, 50 %, 70 % and 90 % levels)
Prints one JSON object: "period", "frames" (each [start of the start bit, start of the first stop
bit, byte]), "edges" (each [start, rising, seconds at 10 %, 50 %, 90 %]), "levels" (volts of the
line's low and high plateaus) and "timings": for each measurement the sorted distinct values it
takes, in picoseconds: t_r (10 % to 90 % of a rising edge), t_f (90 % to 10 % of a falling edge),
t_high (50 % of a rise to 50 % of the next fall), t_low (50 % of a fall to 50 % of the next rise),
T_bit (one bit) and f_baud (bit/s).
"""
import json
import sys


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        d = json.load(f)
    lo, hi = float(sys.argv[2]), float(sys.argv[3])
    s = (hi - lo) / 10
    levels = [lo + s, lo + 5 * s, hi - s]  # 10 %, 50 %, 90 %
    T = 1.0 / d["bitRate"]
    mark = d["low"] if d["idleLow"] else d["high"]
    space = d["high"] if d["idleLow"] else d["low"]

    edges = []  # (start, from volts, to volts)
    frames = []
    level = 1
    t = d["lead"]

    def bit(v):
        nonlocal level, t
        if v != level:
            edges.append((t, mark if level else space, mark if v else space))
        level = v
        t += T

    for byte in d["bytes"]:
        start = t
        bit(0)
        ones = 0
        for b in range(d["dataBits"]):
            v = (byte >> b) & 1
            ones += v
            bit(v)
        if d["parity"] == 1:
            bit(0 if ones & 1 else 1)
        elif d["parity"] == 2:
            bit(ones & 1)
        stop = t
        for _ in range(d["stopBits"]):
            bit(1)
        frames.append([start, stop, byte])
        t += d["gap"]
    period = t

    def cross(e, volts):
        t0, v0, v1 = e
        ramp = d["rise"] if v1 > v0 else d["fall"]
        return t0 + (volts - v0) / (v1 - v0) * ramp

    ps = 1e12
    timings = {k: set() for k in ("t_r", "t_f", "t_high", "t_low", "T_bit", "f_baud")}
    for i, e in enumerate(edges):
        rising = e[2] > e[1]
        if rising:
            timings["t_r"].add(round((cross(e, levels[2]) - cross(e, levels[0])) * ps, 1))
        else:
            timings["t_f"].add(round((cross(e, levels[0]) - cross(e, levels[2])) * ps, 1))
        if i + 1 < len(edges):
            key = "t_high" if rising else "t_low"
            timings[key].add(round((cross(edges[i + 1], levels[1]) - cross(e, levels[1])) * ps, 1))
    timings["T_bit"].add(round(T * ps, 1))
    timings["f_baud"].add(d["bitRate"])
    out = {
        "period": period,
        "frames": frames,
        "edges": [[e[0], 1 if e[2] > e[1] else 0] + [cross(e, v) for v in levels] for e in edges],
        "levels": {"low": min(mark, space), "high": max(mark, space)},
        "timings": {k: sorted(v) for k, v in timings.items()},
    }
    print(json.dumps(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
