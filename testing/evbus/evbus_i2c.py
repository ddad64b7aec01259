#!/usr/bin/env python3
"""The EV bus kit's model of I2C traffic: from the kit's description of the transfers and of the
bus's shape it lays out every edge of SCL and SDA again, by the bus's own timing rules, and works
out what an EV test must measure from the edge geometry alone: an edge that starts at t0 and goes
from Vlo to Vhi over t_ramp crosses level L at t0 + (L - Vlo) / (Vhi - Vlo) * t_ramp (linear), or
at t0 - tau * ln(1 - share * (1 - e^-5)) for an RC edge of tau = t_ramp / 5 scaled to end on its
plateau.

Timing rules of the traffic (one bit is T = 1 / bitRate): SCL is low for the first half of a bit
and high for the second; SDA changes a quarter bit into the low half. START: SDA falls, SCL falls
a quarter bit later. STOP: SDA low a quarter bit into the low half, SCL rises at the half, SDA
rises at three quarters; the next START follows `gap` later; the traffic repeats after the last
transfer's gap, the next period starting with `lead` of idle bus. Ramps longer than T / 8 are cut
to T / 8.

Usage: evbus_i2c.py DESCRIPTION.json [WORKING_VOLTS]  (the working voltage defaults to the nominal high)
Prints one JSON object: "period" (seconds), "crossings" (each edge as [line, start, rising,
seconds at 30 %, seconds at 70 %]), "events" (the bus events in order: S, AW/AR with the address, DW/DR with
the byte, A/N, P), "levels" (volts of each line's plateaus) and "timings": for each measurement a
sorted list of the distinct values it takes anywhere in the traffic, in picoseconds (hertz for
f_scl): t_low, t_high, t_rcl, t_fcl, t_su_dat_rise / _fall (SDA through 0.7 / 0.3 V to SCL rising
through 0.3 V), t_hd_dat_rise / _fall (SCL falling through 0.3 V to SDA through 0.3 / 0.7 V),
t_buf (SDA rising through 0.7 V at a STOP to falling through 0.7 V at the next START), where
0.3 V and 0.7 V stand for 30 % and 70 % of the working voltage.
"""
import json
import math
import sys


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        d = json.load(f)
    vdd = float(sys.argv[2]) if len(sys.argv) > 2 else d["high"]
    T = 1.0 / d["bitRate"]
    rise = min(max(d["rise"], 0.0), T / 8)
    fall = min(max(d["fall"], 0.0), T / 8)
    lead = max(d["lead"], 0.0)
    gap = max(d["gap"], 0.0)
    plateau = {
        "scl": (d["low"] + d["sclOffset"][0], d["high"] + d["sclOffset"][1]),
        "sda": (d["low"] + d["sdaOffset"][0], d["high"] + d["sdaOffset"][1]),
    }

    level = {"scl": 1, "sda": 1}
    edges = {"scl": [], "sda": []}  # (start, rising, tag)
    events = []

    def put(line, value, t, tag=""):
        if level[line] == value:
            return
        level[line] = value
        edges[line].append((t, value == 1, tag))

    t = lead
    cursor = t
    clock_rises = []  # per transfer, the SCL rises that clock its bits

    def bit(value):
        nonlocal cursor
        put("sda", value, cursor + T / 4, "data")
        put("scl", 1, cursor + T / 2, "bit")
        clock_rises[-1].append(cursor + T / 2)
        put("scl", 0, cursor + T, "bit")
        cursor += T

    def byte(value, ack):
        for b in range(7, -1, -1):
            bit((value >> b) & 1)
        bit(0 if ack else 1)

    for x in d["transfers"]:
        put("sda", 0, t, "start")
        put("scl", 0, t + T / 4, "start")
        events.append(("S", 0))
        clock_rises.append([])
        cursor = t + T / 4
        address = (x["address"] << 1) | (1 if x["read"] else 0)
        byte(address, not x["addressNack"])
        events.append(("AR" if x["read"] else "AW", x["address"]))
        events.append(("N" if x["addressNack"] else "A", 0))
        if not x["addressNack"]:
            for i, value in enumerate(x["data"]):
                last = i + 1 == len(x["data"])
                ack = not (last and (x["read"] or x["nackLast"]))
                byte(value, ack)
                events.append(("DR" if x["read"] else "DW", value))
                events.append(("A" if ack else "N", 0))
        put("sda", 0, cursor + T / 4, "data")
        put("scl", 1, cursor + T / 2, "stop")
        put("sda", 1, cursor + 3 * T / 4, "stop")
        events.append(("P", 0))
        t = cursor + 3 * T / 4 + gap
    period = max(t, T)

    def cross(line, edge, volts):
        t0, rising, _ = edge
        lo, hi = plateau[line]
        ramp = rise if rising else fall
        share = (volts - lo) / (hi - lo) if rising else (hi - volts) / (hi - lo)
        if d["edge"] == "rc" and ramp > 0:
            return t0 - ramp / 5 * math.log(1 - share * (1 - math.exp(-5)))
        return t0 + share * ramp

    l30, l70 = 0.3 * vdd, 0.7 * vdd
    ps = 1e12
    timings = {k: set() for k in ("t_low", "t_high", "t_rcl", "t_fcl", "t_su_dat_rise", "t_su_dat_fall",
                                  "t_hd_dat_rise", "t_hd_dat_fall", "t_buf", "f_scl")}
    scl = edges["scl"]
    for i, e in enumerate(scl):
        if e[1]:
            timings["t_rcl"].add(round((cross("scl", e, l70) - cross("scl", e, l30)) * ps, 1))
            if i > 0:
                timings["t_low"].add(round((cross("scl", e, l30) - cross("scl", scl[i - 1], l30)) * ps, 1))
            if i + 1 < len(scl) and scl[i + 1][2] == "bit":
                timings["t_high"].add(round((cross("scl", scl[i + 1], l70) - cross("scl", e, l70)) * ps, 1))
        else:
            timings["t_fcl"].add(round((cross("scl", e, l30) - cross("scl", e, l70)) * ps, 1))
    for rises in clock_rises:
        for a, b in zip(rises, rises[1:]):
            timings["f_scl"].add(round(1.0 / (b - a), 3))
    sda = edges["sda"]
    for e in sda:
        if e[2] != "data":
            continue
        # The clock edges around the change: the SCL fall before it and the SCL rise after it.
        before = max((c for c in scl if not c[1] and c[0] <= e[0]), key=lambda c: c[0])
        after = min((c for c in scl if c[1] and c[0] > e[0]), key=lambda c: c[0])
        if e[1]:
            timings["t_su_dat_rise"].add(round((cross("scl", after, l30) - cross("sda", e, l70)) * ps, 1))
            timings["t_hd_dat_rise"].add(round((cross("sda", e, l30) - cross("scl", before, l30)) * ps, 1))
        else:
            timings["t_su_dat_fall"].add(round((cross("scl", after, l30) - cross("sda", e, l30)) * ps, 1))
            timings["t_hd_dat_fall"].add(round((cross("sda", e, l70) - cross("scl", before, l30)) * ps, 1))
    stops = [e for e in sda if e[2] == "stop"]
    starts = [e for e in sda if e[2] == "start"]
    for s in stops:
        later = [e for e in starts if e[0] > s[0]]
        # The last STOP of a period is followed by the first START of the next.
        nxt = later[0] if later else (starts[0][0] + period, False, "start")
        timings["t_buf"].add(round((cross("sda", nxt, l70) - cross("sda", s, l70)) * ps, 1))

    # Every edge of one period with the times it crosses 30 % and 70 % of the working voltage.
    crossings = [[line, e[0], 1 if e[1] else 0, cross(line, e, l30), cross(line, e, l70)]
                 for line in ("scl", "sda") for e in edges[line]]
    out = {
        "period": period,
        "crossings": crossings,
        "events": [list(e) for e in events],
        "levels": {"scl_low": plateau["scl"][0], "scl_high": plateau["scl"][1],
                   "sda_low": plateau["sda"][0], "sda_high": plateau["sda"][1]},
        "timings": {k: sorted(v) for k, v in timings.items()},
    }
    print(json.dumps(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
