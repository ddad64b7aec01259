#!/usr/bin/env python3
"""The EV bus kit's model of a PDM link: from the kit's description of the bit stream and of the
link's shape it lays out every edge of CLK and DATA again and works out what the PDM EV test must
measure from the edge geometry alone: an edge that starts at t0 and goes from V0 to V1 over t_ramp
crosses level L at t0 + (L - V0) / (V1 - V0) * t_ramp.

Timing rules (P = 1 / clock): the clock rises at 0 and then every P, each fall duty x P after its
rise, up to one period more than the stream's frames after the first whole period at or after
`lead`, where the bits begin; bit b follows the clock edge b after that (the rises for the even
bits, the falls for the odd ones) by dataDelay; a line changes only where its level does.

Usage: evbus_pdm.py DESCRIPTION.json VDD  (volts: the 30 %, 50 % and 70 % levels come from it)
Prints one JSON object: "period", "edges" (each [line, start, rising]), "levels" (the plateaus)
and "timings" in picoseconds (hertz for f_clk), the sorted distinct values of: f_clk (falls through
70 %), t_low (fall to rise through 30 %), t_high (rise to fall through 70 %), t_rcl, t_fcl (30 % to
70 %), and the data delays from the clock edge's 50 % crossing: t_rdd / t_fdd (after a rising /
falling clock edge, to the data leaving its level: 30 % of a rise, 70 % of a fall), t_rdv / t_fdv
(to the data reaching its new level: 70 % of a rise, 30 % of a fall).
"""
import json
import math
import sys


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        d = json.load(f)
    vdd = float(sys.argv[2])
    L30, L50, L70 = 0.3 * vdd, 0.5 * vdd, 0.7 * vdd
    P = 1.0 / d["clock"]
    bits = d["bits"]
    periods = (len(bits) + 1) // 2
    lead = math.ceil(d["lead"] * d["clock"])
    first = lead * P
    clk = []
    for k in range(lead + periods + 1):
        rise = k * P
        clk.append((rise, True))
        clk.append((rise + d["duty"] * P, False))
    data, level = [], 0
    for b, v in enumerate(bits):
        edge = first + (b // 2) * P + (d["duty"] * P if b % 2 else 0.0)
        if v != level:
            data.append((edge + d["dataDelay"], v == 1, b % 2 == 0))
        level = v
    lo, hi = d["low"], d["high"]

    def cross(e, volts):
        t0, rising = e[0], e[1]
        if rising:
            return t0 + (volts - lo) / (hi - lo) * d["rise"]
        return t0 + (hi - volts) / (hi - lo) * d["fall"]

    ps = 1e12
    keys = ("f_clk", "t_low", "t_high", "t_rcl", "t_fcl", "t_rdd", "t_fdd", "t_rdv", "t_fdv")
    t = {k: set() for k in keys}
    falls = [e for e in clk if not e[1]]
    for a, b in zip(falls, falls[1:]):
        t["f_clk"].add(round(1.0 / (cross(b, L70) - cross(a, L70)), 1))
    for i, e in enumerate(clk[:-1]):
        n = clk[i + 1]
        if e[1]:
            t["t_high"].add(round((cross(n, L70) - cross(e, L70)) * ps, 1))
            t["t_rcl"].add(round((cross(e, L70) - cross(e, L30)) * ps, 1))
        else:
            t["t_low"].add(round((cross(n, L30) - cross(e, L30)) * ps, 1))
            t["t_fcl"].add(round((cross(e, L30) - cross(e, L70)) * ps, 1))
    for e in data:
        after_rise = e[2]
        edge = max((c for c in clk if c[1] == after_rise and c[0] < e[0]), key=lambda c: c[0])
        start = cross(edge, L50)
        driven = cross(e, L30 if e[1] else L70)
        valid = cross(e, L70 if e[1] else L30)
        t["t_rdd" if after_rise else "t_fdd"].add(round((driven - start) * ps, 1))
        t["t_rdv" if after_rise else "t_fdv"].add(round((valid - start) * ps, 1))
    out = {"period": first + (periods + 1) * P,
           "edges": [["clk", e[0], 1 if e[1] else 0] for e in clk] + [["data", e[0], 1 if e[1] else 0] for e in data],
           "levels": {"low": lo, "high": hi},
           "timings": {k: sorted(v) for k, v in t.items()}}
    print(json.dumps(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
