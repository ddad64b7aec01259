#!/usr/bin/env python3
"""The EV bus kit's model of an I2S link: from the kit's description of the frames and of the
link's shape it lays out every edge of SCK, WS and SD again and works out what the I2S EV test
must measure from the edge geometry alone: an edge that starts at t0 and goes from V0 to V1 over
t_ramp crosses level L at t0 + (L - V0) / (V1 - V0) * t_ramp.

Timing rules (P = 1 / clock): slot k begins with SCK's fall at k x P, SCK rises (1 - duty) x P
later; WS and SD take their slot's levels wsDelay and sdDelay after the fall; leadSlots slots with
WS high and SD low, then each word's wordBits slots (WS low for the left word, high for the
right), then tailSlots slots with WS low; a word's bits, most significant first, from the slot
after its WS change (I2S) or from that slot (left justified). SCK starts high, WS and SD low; a
line changes only where its level does.

An edge is seen where it reaches the far level (70 % rising, 30 % falling); "the last SCK rise"
of an edge is the last one seen before it, "the next" the first seen after it.

Usage: evbus_i2s.py DESCRIPTION.json VDD  (volts: the 30 % and 70 % levels come from it)
Prints one JSON object: "period", "edges" (each [line, start, rising]), "levels" (the plateaus),
"words" (the words in order, [channel 'L' or 'R', value]) and "timings" in picoseconds (hertz for
f_sck), the sorted distinct values of: f_sck (falls through 30 %), t_hc (rise to fall through
70 %), t_lc (fall to rise through 30 %), t_r, t_f, t_d_sckws / t_d_scksd (the last SCK rise's 30 %
crossing to the line leaving its level: 70 % of a rise, 30 % of a fall), t_h_ws / t_h_sd (the last
SCK rise's 70 % crossing to the line's 30 % crossing of a rise, 70 % of a fall), t_s_ws (the line
reaching its level, 70 % of a rise, 30 % of a fall, to the next SCK rise's 30 % crossing) and
t_s_sd (likewise).
"""
import json
import sys


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        d = json.load(f)
    vdd = float(sys.argv[2])
    L30, L70 = 0.3 * vdd, 0.7 * vdd
    P = 1.0 / d["clock"]
    w = d["wordBits"]
    words = []
    for left, right in d["frames"]:
        words += [("L", left), ("R", right)]
    n = len(words)
    slots = d["leadSlots"] + n * w + d["tailSlots"]
    level = {"sck": 1, "ws": 0, "sd": 0}
    edges = []

    def put(line, t, v):
        if level[line] != v:
            edges.append((line, t, v == 1))
        level[line] = v

    for k in range(slots):
        fall = k * P
        put("sck", fall, 0)
        put("sck", fall + (1 - d["duty"]) * P, 1)
        inside = k - d["leadSlots"]
        ws = 1 if inside < 0 else (inside // w) % 2 if inside < n * w else 0
        put("ws", fall + d["wsDelay"], ws)
        bit = inside - (0 if d["leftJustified"] else 1)
        sd = 0
        if 0 <= bit < n * w:
            sd = (words[bit // w][1] >> (w - 1 - bit % w)) & 1
        put("sd", fall + d["sdDelay"], sd)
    lo, hi = d["low"], d["high"]

    def cross(e, volts):
        if e[2]:
            return e[1] + (volts - lo) / (hi - lo) * d["rise"]
        return e[1] + (hi - volts) / (hi - lo) * d["fall"]

    def seen(e):
        return cross(e, L70 if e[2] else L30)

    ps = 1e12
    keys = ("f_sck", "t_hc", "t_lc", "t_r", "t_f", "t_d_sckws", "t_d_scksd", "t_h_ws", "t_h_sd", "t_s_ws", "t_s_sd")
    t = {k: set() for k in keys}
    sck = [e for e in edges if e[0] == "sck"]
    falls = [e for e in sck if not e[2]]
    rises = [e for e in sck if e[2]]
    for a, b in zip(falls, falls[1:]):
        t["f_sck"].add(round(1.0 / (cross(b, L30) - cross(a, L30)), 1))
    for a, b in zip(sck, sck[1:]):
        if a[2]:
            t["t_hc"].add(round((cross(b, L70) - cross(a, L70)) * ps, 1))
        else:
            t["t_lc"].add(round((cross(b, L30) - cross(a, L30)) * ps, 1))
    for e in sck:
        if e[2]:
            t["t_r"].add(round((cross(e, L70) - cross(e, L30)) * ps, 1))
        else:
            t["t_f"].add(round((cross(e, L30) - cross(e, L70)) * ps, 1))
    for e in edges:
        if e[0] == "sck":
            continue
        name = e[0]
        before = [r for r in rises if seen(r) <= seen(e)]
        after = [r for r in rises if seen(r) > seen(e)]
        if before:
            r = before[-1]
            t["t_d_sck" + name].add(round((cross(e, L70 if e[2] else L30) - cross(r, L30)) * ps, 1))
            t["t_h_" + name].add(round((cross(e, L30 if e[2] else L70) - cross(r, L70)) * ps, 1))
        reached = cross(e, L70 if e[2] else L30)
        for r in after[:1]:
            t["t_s_" + name].add(round((cross(r, L30) - reached) * ps, 1))
    out = {"period": slots * P,
           "edges": [[e[0], e[1], 1 if e[2] else 0] for e in edges],
           "levels": {"low": lo, "high": hi},
           "words": [[c, v] for c, v in words],
           "timings": {k: sorted(v) for k, v in t.items()}}
    print(json.dumps(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
