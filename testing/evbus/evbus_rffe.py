#!/usr/bin/env python3
"""The EV bus kit's model of a MIPI RFFE bus: from the kit's description of the frames and of the
bus's shape it lays out every edge of SCLK and SDATA again and works out what the RFFE EV test
must measure from the edge geometry alone: an edge that starts at t0 and goes from V0 to V1 over
t_ramp crosses level L at t0 + (L - V0) / (V1 - V0) * t_ramp.

Timing rules (h = 1 / (2 clock)): each frame starts at the time reached (`lead` for the first)
with SDATA high for 2 h (the sequence start condition, SCLK low), then per bit SCLK low for a half
period and high for one (a slave's bit, 'a' or 'b', at slaveScale x h), SDATA set masterDelay
after the rise for a master's bit ('0', '1'), slaveDelay after it for a slave's, or slaveDelay
after the fall before with syncRead; then h and the gap. Both lines start low; a line changes
only where its level does.

What the test measures where: an edge is seen where it reaches the far level (70 % rising, 30 %
falling). The context of every seen edge is the one of the decoder's record current then: a
frame's start where its SDATA rise crosses 50 % (the write phase at the normal rate), a frame's
first slave bit where its SCLK rise crosses 50 % (the read phase, sRead with the test's
synchronous read, and the high-speed data rate when the slave's bits are 1.8 times slower or
more). At each seen edge every check whose applicability mask holds the context and whose end
edge it is measures as the test does: a one-line interval from the latest start edge (none seen:
nothing), a two-line one when the latest start edge follows the end line's latest edge the other
way (whole picoseconds), a frequency from the second end edge of a frame on.

Usage: evbus_rffe.py DESCRIPTION.json VIO RANGE BOM SREAD  (volts; 0-3; 1 bus owner master; 1
synchronous read)
Prints one JSON object: "period", "edges" (each [line, start, rising]), "levels" (the plateaus)
and "values": for each "group,param" the test measures, the sorted distinct values (picoseconds,
hertz for the frequency).
"""
import json
import math
import sys

BOM, NONBOM, NORMAL, HSDR = 0x80000000, 0x40000000, 0x08000000, 0x04000000
WRITE, READ, SREAD, PHASES = 0x00800000, 0x00400000, 0x00200000, 0x00F00000

# (group, param, mask, start line, start rising, start level, end line, end rising, end level);
# lines 0 SCLK, 1 SDATA; levels 0 the 30 %, 1 the 50 %, 2 the 70 % level.
S, D = 0, 1


def pair(g, p, mask, a, b):
    return [(g, p, mask) + a, (g, p, mask) + b]


ONE_HIGH = (S, 1, 2, S, 0, 2)
ONE_LOW = (S, 0, 0, S, 1, 0)
RAMPS = [(S, 1, 0, S, 1, 2), (S, 0, 2, S, 0, 0)]
SDATA_RAMPS = [(D, 1, 0, D, 1, 2), (D, 0, 2, D, 0, 0)]
SKEW = [(S, 1, 1, D, 1, 2), (S, 1, 1, D, 0, 0)]
SETUP_FALL = [(D, 1, 2, S, 0, 1), (D, 0, 0, S, 0, 1)]
HOLD_FALL = [(S, 0, 1, D, 1, 0), (S, 0, 1, D, 0, 2)]
SETUP_RISE = [(D, 1, 2, S, 1, 1), (D, 0, 0, S, 1, 1)]
HOLD_RISE = [(S, 1, 1, D, 1, 0), (S, 1, 1, D, 0, 2)]


def checks():
    rows = [(0, 0, 0xCCEF0000, S, 0, 0, S, 0, 0)]
    rows += [(1, 0, 0x8CEF0000) + ONE_HIGH, (1, 1, 0x8CEF0000) + ONE_LOW] + pair(1, 2, 0x8CEF0000, *RAMPS)
    rows += [(1, 3, 0x4CEF0000) + ONE_HIGH, (1, 4, 0x4CEF0000) + ONE_LOW] + pair(1, 5, 0x4CEF0000, *RAMPS)
    rows += pair(1, 6, 0x8C8F0000, *SKEW) + pair(1, 7, 0x8C8F0000, *SDATA_RAMPS)
    rows += pair(1, 8, 0x4C4C0000, *SKEW) + pair(1, 9, 0x4C4C0000, *SDATA_RAMPS)
    rows += pair(1, 10, 0x4C2C0000, *SKEW) + pair(1, 11, 0x4C2C0000, *SDATA_RAMPS)
    rows += pair(1, 12, 0x8C4C0000, *SETUP_FALL) + pair(1, 13, 0x8C4C0000, *HOLD_FALL)
    rows += pair(1, 14, 0x8C2C0000, *SETUP_RISE) + pair(1, 15, 0x8C2C0000, *HOLD_RISE)
    rows += pair(1, 16, 0x488F0000, *SETUP_FALL) * 2 + pair(1, 17, 0x488F0000, *HOLD_FALL) * 2
    rows += [(1, 18, 0x846F0000) + ONE_HIGH, (1, 19, 0x846F0000) + ONE_LOW] + pair(1, 20, 0x846F0000, *RAMPS)
    rows += [(1, 21, 0x446F0000) + ONE_HIGH, (1, 22, 0x446F0000) + ONE_LOW] + pair(1, 23, 0x446F0000, *RAMPS)
    rows += pair(1, 24, 0x444C0000, *SKEW) + pair(1, 25, 0x444C0000, *SDATA_RAMPS)
    rows += pair(1, 26, 0x442F0000, *SKEW) + pair(1, 27, 0x442F0000, *SDATA_RAMPS)
    rows += pair(1, 28, 0x844C0000, *SETUP_FALL) + pair(1, 29, 0x844C0000, *HOLD_FALL)
    rows += pair(1, 30, 0x842F0000, *SETUP_RISE) + pair(1, 31, 0x842F0000, *HOLD_RISE)
    rows += [(2, 0, 0xCCEF0000) + ONE_LOW, (2, 1, 0xCCEF0000) + ONE_HIGH]
    assert len(rows) == 63
    return rows


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        d = json.load(f)
    vio, rng, bom, sread = float(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == "1", sys.argv[5] == "1"
    levels = (0.3 * vio, 0.5 * vio, 0.7 * vio)
    h = 0.5 / d["clock"]
    lo, hi = d["low"], d["high"]
    level = [0, 0]
    edges = []
    switches = []  # (time, kind): 'frame', 'read', 'read-hsdr'

    def put(line, t, v):
        if level[line] != v:
            edges.append((line, t, v == 1))
        level[line] = v

    def cross(e, volts):
        if e[2]:
            return e[1] + (volts - lo) / (hi - lo) * d["rise"]
        return e[1] + (hi - volts) / (hi - lo) * d["fall"]

    t = d["lead"]
    for frame in d["frames"]:
        put(1, t, 1)
        switches.append((cross(edges[-1], levels[1]), "frame"))
        t += 2 * h
        put(1, t, 0)
        first_slave = True
        for c in frame["bits"]:
            slave = c in "ab"
            v = 1 if c in "1b" else 0
            half = h * frame["slaveScale"] if slave else h
            if slave and d["syncRead"]:
                put(1, t + d["slaveDelay"], v)
            t += half
            put(0, t, 1)
            if slave and first_slave:
                kind = "read-hsdr" if frame["slaveScale"] >= 1.8 else "read"
                switches.append((cross(edges[-1], levels[1]), kind))
                first_slave = False
            if not (slave and d["syncRead"]):
                put(1, t + (d["slaveDelay"] if slave else d["masterDelay"]), v)
            t += half
            put(0, t, 0)
        t += h
        put(1, t, 0)
        t += d["gap"]

    def seen(e):
        return cross(e, levels[2] if e[2] else levels[0])

    events = [(seen(e), 1, e) for e in edges] + [(s[0], 0, s[1]) for s in switches]
    events.sort(key=lambda x: (x[0], x[1]))
    base = (0x80000 >> rng) | (BOM if bom else NONBOM)
    context = base | WRITE | NORMAL
    latch = {}  # (line, level index, rising) -> [seen, whole, last, previous]
    values = {}
    freq_edges = 0
    rows = checks()
    for when, is_edge, what in events:
        if not is_edge:
            if what == "frame":
                context = base | WRITE | NORMAL
                freq_edges = 0
            else:
                if what == "read-hsdr":
                    context = (context & ~NORMAL) | HSDR
                context = (context & ~PHASES) | (SREAD if sread else READ)
            continue
        e = what
        for k, L in enumerate(levels):
            x = latch.setdefault((e[0], k, e[2]), [False, 0, 0.0, 0.0])
            x[0], x[3], x[2] = True, x[2], cross(e, L) * 1e12
            x[1] = math.floor(x[2])
        for g, p, mask, sl, sr, sk, el, er, ek in rows:
            if (mask & context) != context or el != e[0] or bool(er) != e[2]:
                continue
            A = latch.get((sl, sk, bool(sr)), [False, 0, 0.0, 0.0])
            B = latch[(el, ek, bool(er))]
            key = "%d,%d" % (g, p)
            if g == 1 and sl == el:
                if A[0]:
                    values.setdefault(key, set()).add(round(B[2] - A[2], 1))
            elif g == 1:
                W = latch.get((el, ek, not bool(er)), [False, 0, 0.0, 0.0])
                if A[1] > W[1]:
                    values.setdefault(key, set()).add(float(B[1] - A[1]))
            elif g == 0:
                freq_edges += 1
                if freq_edges >= 2 and B[3] != B[2]:
                    values.setdefault(key, set()).add(round(1e12 / round(B[2] - B[3]), 1))
            elif g == 2 and A[1] > 0 and sl == el:
                values.setdefault(key, set()).add(hi if p else lo)
    out = {"period": t,
           "edges": [["sclk" if e[0] == 0 else "sdata", e[1], 1 if e[2] else 0] for e in edges],
           "levels": {"low": lo, "high": hi},
           "values": {k: sorted(v) for k, v in values.items()}}
    print(json.dumps(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
