#!/usr/bin/env python3
"""The EV bus kit's model of its I3C traffic: from the corners of SCL and SDA alone (whole
nanoseconds, whole millivolts, straight lines between them) it works out the samples an
acquisition at a given rate holds, the transitions a 30 %/70 % hysteresis finds on each line, and
the time each level was last crossed at each transition (the edges an EV walk latches). It then
checks an I3C test's result file against them: every record's start and end edge must be such a
latched edge of its lines and levels, and its value the closed form of those edges. A level
record is the kept mean (the samples within one standard deviation of the mean) of the samples
of its phase kind on its line since the line's previous record of that kind: on a line with
linear edges the plateau itself.

Usage: evbus_i3c.py <description.json> <result file> <run>
  run: the sample rate and VDD in mV, a blank between
Prints "records=N", "mismatches=M" and "param=<class>.<index> count=<n>" per parameter with
records; the first mismatches go to standard error.
"""
import json
import math
import struct
import sys
from fractions import Fraction

RECORD = struct.Struct("<ddqiii4xdddddddB7x")
SLOTS = 3 * 128


def samples(corners, count, step_ns):
    """The line's value at t = k * step_ns for k < count, by straight lines between corners."""
    out = []
    j = 0
    for k in range(count):
        t = k * step_ns
        while j + 1 < len(corners) and corners[j + 1][0] <= t:
            j += 1
        t0, v0 = corners[j]
        if j + 1 >= len(corners) or t <= t0:
            out.append(v0)
            continue
        t1, v1 = corners[j + 1]
        v = Fraction(v0) + Fraction(v1 - v0) * Fraction(t - t0, t1 - t0)
        out.append(int(round(v)))
    return out


class Line:
    """The transitions and latched level crossings of one line."""

    def __init__(self, values, period, levels, vdd):
        low, high, mid = math.trunc(0.3 * vdd), math.trunc(0.7 * vdd), math.trunc(0.5 * vdd)
        self.latched = {}  # (level, direction) -> [times in ps, in order]
        self.at = {}       # (level, direction) -> [sample of each transition, in order]
        self.values = values
        self.phase = []    # per sample: 0 none, 1 low, 2 high
        crossing = {L: 0.0 for L in levels}
        previous = {L: float(values[0]) for L in levels}
        ref = high if values[0] >= mid else low
        for k, raw in enumerate(values):
            v = float(raw)
            direction = None
            if ref >= high and v <= low:
                ref, direction = v, 0
            elif ref <= low and v >= high:
                ref, direction = v, 1
            t = k * period
            for L in levels:
                p = previous[L]
                if (p > L and v <= L) or (p < L and v >= L):
                    crossing[L] = (t - period) + (L - p) * period / (v - p)
                previous[L] = v
            if direction is not None:
                for L in levels:
                    self.latched.setdefault((L, direction), []).append(crossing[L])
                    self.at.setdefault((L, direction), []).append(k)
            self.phase.append(2 if direction == 1 else 1 if direction == 0 else (self.phase[-1] if self.phase else 0))

    def find(self, level, time, tolerance=1e-6):
        """The latched edges of `level` (either direction) at `time`: (direction, index)."""
        hits = []
        for d in (0, 1):
            for i, x in enumerate(self.latched.get((level, d), [])):
                if abs(x - time) <= tolerance:
                    hits.append((d, i))
        return hits


def main():
    description = json.load(open(sys.argv[1]))
    data = open(sys.argv[2], "rb").read()
    rate, vdd = (int(x) for x in open(sys.argv[3]).read().split())
    period = 10 ** 12 // rate
    step_ns = 10 ** 9 // rate
    count = description["endNs"] * rate // 10 ** 9
    levels = sorted({math.trunc(vdd * p) for p in (0.05, 0.3, 0.7, 0.95)})
    lines = [Line(samples(description[name], count, step_ns), period, levels, vdd) for name in ("scl", "sda")]
    plateaus = (description["lowMv"], description["highMv"])

    # The level records by line and phase kind, in the order of their end transitions.
    level_records = {}
    last_cut = {}

    counts = struct.unpack_from(">%di" % SLOTS, data, 0)
    at = 4 * SLOTS
    bad = 0
    total = 0

    def fail(text):
        nonlocal bad
        if bad < 10:
            print(text, file=sys.stderr)
        bad += 1

    for slot, n in enumerate(counts):
        cls, param = divmod(slot, 128)
        for _ in range(n):
            (length,) = struct.unpack_from(">I", data, at)
            ref, value, acq, transfer, start_ch, end_ch, start_pos, end_pos, start_level, end_level, lo, mean, hi, \
                ok = RECORD.unpack_from(data, at + 4)
            at += 4 + length
            total += 1
            where = "%d.%d at %.3f-%.3f value %.6f" % (cls, param, start_pos, end_pos, value)
            if start_ch not in (0, 1) or end_ch not in (0, 1):
                fail("%s: channels %d %d" % (where, start_ch, end_ch))
                continue
            S, E = start_pos * period, end_pos * period
            start = lines[start_ch].find(int(start_level // 1000), S)
            end = lines[end_ch].find(int(end_level // 1000), E)
            if not start or not end:
                fail("%s: no latched edge (start %s, end %s)" % (where, start, end))
                continue
            if cls == 0:
                # Two like edges of the end line in a row: the later one and the one before it.
                if not any(ds == de and i == j - 1 for ds, i in start for de, j in end):
                    fail("%s: not two successive edges" % where)
                elif abs(value - 1e12 / round(E - S)) > 1e-6 * value:
                    fail("%s: 1e12 / %.3f ps" % (where, E - S))
            elif cls == 1:
                want = (E - S) if start_ch == end_ch else (math.trunc(E) - math.trunc(S))
                if abs(value - want) > 1e-6:
                    fail("%s: the edges give %.6f" % (where, want))
            else:
                # A rise ends a low phase, a fall a high one.
                d, i = end[0]
                line = lines[end_ch]
                k_end = line.at[(int(end_level // 1000), d)][i]
                wanted = 1 if d == 1 else 2
                first = last_cut.get((end_ch, wanted), -1) + 1
                last_cut[(end_ch, wanted)] = k_end
                phase = [math.trunc(line.values[k]) for k in range(first, k_end) if line.phase[k] == wanted]
                if not phase:
                    fail("%s: no samples" % where)
                    continue
                m = sum(phase) / len(phase)
                sd = math.sqrt(sum((x - m) * (x - m) for x in phase) / len(phase))
                kept = [x for x in phase if m - sd <= x <= m + sd]
                want = (min(kept) * 1000.0, sum(kept) / len(kept) * 1000.0, max(kept) * 1000.0)
                if lo != want[0] or hi != want[2] or abs(mean - want[1]) > 1e-6 or value != mean:
                    fail("%s: kept %.3f..%.3f mean %.3f, the phase gives %s" % (where, lo, hi, mean, want))
                if end_ch == 0 and not (lo == hi == plateaus[0 if param == 0 else 1] * 1000.0):
                    fail("%s: SCL's linear edges keep its plateau" % where)
            if cls != 2 and ok != 1:
                fail("%s: failed without limits" % where)
        if n:
            print("param=%d.%d count=%d" % (cls, param, n))
    if at != len(data):
        fail("trailing bytes")
    print("records=%d" % total)
    print("mismatches=%d" % bad)
    return 0


if __name__ == "__main__":
    sys.exit(main())
