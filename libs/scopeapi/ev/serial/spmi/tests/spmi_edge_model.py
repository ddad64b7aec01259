#!/usr/bin/python3
# The measurements an SPMI EV test should make on generated lines, worked out from the edge
# geometry alone: every edge is a straight ramp over R samples after the sample `before`, so it
# crosses a level L at before + R * (L - from) / (to - from) samples. For every check the model
# pairs each end edge with the latest start edge taken by then (an edge is taken at the first
# sample beyond the far threshold) and gives the value the check measures there.
# Input: a geometry file ("ramp R", "edge <line> <before> <from> <to>", "period P",
# "levels L30 L70"). Output: "value <group> <param> <first point> <second point> <value>".
import math
import sys
from fractions import Fraction


def read(path):
    ramp, period, levels, edges = 1, 1, (0, 0), []
    for line in open(path):
        f = line.split()
        if not f:
            continue
        if f[0] == "ramp":
            ramp = int(f[1])
        elif f[0] == "period":
            period = int(f[1])
        elif f[0] == "levels":
            levels = (int(f[1]), int(f[2]))
        elif f[0] == "edge":
            edges.append((int(f[1]), int(f[2]), int(f[3]), int(f[4])))
    return ramp, period, levels, edges


class Edge:
    def __init__(self, before, low, high, rising, ramp, l30, l70):
        frm, to = (low, high) if rising else (high, low)
        self.rising = rising
        self.at = {}
        for level in (l30, l70):
            self.at[level] = before + Fraction(ramp) * Fraction(level - frm, to - frm)
        # Taken at the first sample whose value lies beyond the far threshold.
        far = l70 if rising else l30
        k = 1
        while True:
            v = frm + Fraction((to - frm) * k, ramp)
            if (rising and v >= far) or (not rising and v <= far):
                break
            k += 1
        self.taken = before + k


def main():
    ramp, period, (l30, l70), raw = read(sys.argv[1])
    lines = {0: [], 1: []}
    for line, before, frm, to in raw:
        lines[line].append(Edge(before, min(frm, to), max(frm, to), to > frm, ramp, l30, l70))
    sclk, sdata = lines[0], lines[1]
    rises = lambda es: [e for e in es if e.rising]
    falls = lambda es: [e for e in es if not e.rising]
    out = []

    def latest(edges, by):
        found = None
        for e in edges:
            if e.taken <= by:
                found = e
        return found

    def ps(x):
        return x * period

    def emit(g, p, a, b, value):
        out.append("value %d %d %r %r %r" % (g, p, float(a), float(b), float(value)))

    # Group 0: SCLK fall to fall at 30 %.
    sf = falls(sclk)
    for prev, last in zip(sf, sf[1:]):
        d = ps(last.at[l30] - prev.at[l30])
        whole = int(math.floor(d + Fraction(1, 2)))
        emit(0, 0, prev.at[l30], last.at[l30], Fraction(10**12, whole))

    def same_line(g, p, starts, ends, la, lb, value=None):
        for e in ends:
            s = latest(starts, e.taken)
            if s is None:
                continue
            v = ps(e.at[lb] - s.at[la]) if value is None else value
            emit(g, p, s.at[la], e.at[lb], v)

    def cross(g, p, starts, ends, la, lb):
        for e in ends:
            s = latest(starts, e.taken)
            if s is None:
                continue
            v = math.floor(ps(e.at[lb])) - math.floor(ps(s.at[la]))
            emit(g, p, s.at[la], e.at[lb], v)

    same_line(1, 0, rises(sclk), falls(sclk), l70, l70)
    same_line(1, 1, falls(sclk), rises(sclk), l30, l30)
    for line, p in ((sclk, 2), (sdata, 3)):
        for e in line:
            a, b = (l30, l70) if e.rising else (l70, l30)
            emit(1, p, e.at[a], e.at[b], ps(e.at[b] - e.at[a]))
    cross(1, 4, rises(sclk), rises(sdata), l70, l70)
    cross(1, 4, rises(sclk), falls(sdata), l70, l30)
    cross(1, 5, rises(sdata), falls(sclk), l70, l70)
    cross(1, 5, falls(sdata), falls(sclk), l30, l70)
    cross(1, 6, falls(sclk), falls(sdata), l30, l70)
    cross(1, 6, falls(sclk), rises(sdata), l30, l30)
    # Plateaus: the lows are 0 mV, the highs the level the edges rise to (in µV).
    high = max(max(f, t) for _, _, f, t in raw) if raw else 0
    for line in (sclk, sdata):
        same_line(2, 0, falls(line), rises(line), l30, l30, 0)
        same_line(2, 1, rises(line), falls(line), l70, l70, high * 1000)
    sys.stdout.write("\n".join(out) + "\n")


main()
