#!/usr/bin/env python3
"""The EV bus kit's model of an SPI bus (mode 0): from the kit's description of the transfers and
of the bus's shape it lays out every edge of SCLK, CS, SDI and SDO again, by the bus's timing rules,
and works out what the SPI EV test must measure from the edge geometry alone: an edge that starts
at t0 and goes from V0 to V1 over t_ramp crosses level L at t0 + (L - V0) / (V1 - V0) * t_ramp.

Timing rules (P = 1 / clock): CS falls at the start of a transfer; the first SCLK rise follows
csSetup later, the others P apart, each SCLK fall highTime after its rise; bit k of SDI (SDO) is
set sdiDelay (sdoDelay) after the CS fall for k = 0, else after the SCLK fall that ends bit k - 1,
most significant bit first; CS rises csHold after the last SCLK fall; the next transfer follows
`gap` later; a period begins with `lead` of idle bus (SCLK low, CS high, data low). A level
changes only where its value does.

Usage: evbus_spi.py DESCRIPTION.json LT HT LE HE MID  (volts: the timing low and high levels, the
edge low and high levels, the middle level)
Prints one JSON object: "period", "levels" (volts of the low and high plateaus), "edges" (each
[line, start, rising, seconds at LT, seconds at HT]) and "timings": for
each measurement the sorted distinct values it takes, in picoseconds (hertz for f_sclk, tenths of
a percent for duty): f_sclk, t_high (SCLK rise to fall at HE), t_low (fall to rise at LT), duty
(rise to fall over rise to rise at MID), t_clkr (LE to HE), t_clkf (HE to LE), t_su_sdi_rise /
_fall (SDI through LT rising / HT falling to the next SCLK rise through HT), t_hd_sdi_fall /
_rise (an SCLK rise through HT to the next SDI fall through HT / rise through LT, both within a
transfer; with "_any", from the last SCLK rise whatever the transfer), the same for SDO, t_su_cs (CS fall through HT to the first SCLK rise through LT), t_hd_cs (the last SCLK rise
through LT to the CS rise through LT) and t_cs (CS rise to the next CS fall, both through LT).
"""
import json
import sys


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        d = json.load(f)
    Lt, Ht, Le, He, Mid = (float(v) for v in sys.argv[2:7])
    P = 1.0 / d["clock"]
    lines = {"sclk": [], "cs": [], "sdi": [], "sdo": []}  # (start, rising)
    level = {"sclk": 0, "cs": 1, "sdi": 0, "sdo": 0}
    transfers = []  # (cs fall, [clock rises], cs rise)

    def put(line, t, v):
        if level[line] != v:
            lines[line].append((t, v == 1))
        level[line] = v

    t = d["lead"]
    for words in d["transfers"]:
        sdi, sdo = [], []
        for w in words:
            for b in range(d["wordBits"] - 1, -1, -1):
                sdi.append((w[0] >> b) & 1)
                sdo.append((w[1] >> b) & 1)
        put("cs", t, 0)
        first = t + d["csSetup"]
        rises = []
        for k in range(len(sdi)):
            frm = t if k == 0 else first + (k - 1) * P + d["highTime"]
            put("sdi", frm + d["sdiDelay"], sdi[k])
            put("sdo", frm + d["sdoDelay"], sdo[k])
            put("sclk", first + k * P, 1)
            rises.append(first + k * P)
            put("sclk", first + k * P + d["highTime"], 0)
        last_fall = first + (len(sdi) - 1) * P + d["highTime"]
        put("cs", last_fall + d["csHold"], 1)
        transfers.append((t, rises, last_fall + d["csHold"]))
        t = last_fall + d["csHold"] + d["gap"]
    period = t
    lo, hi = d["low"], d["high"]

    def cross(e, volts):
        t0, rising = e
        if rising:
            return t0 + (volts - lo) / (hi - lo) * d["rise"]
        return t0 + (hi - volts) / (hi - lo) * d["fall"]

    ps = 1e12
    keys = ("f_sclk", "t_high", "t_low", "duty", "t_clkr", "t_clkf", "t_su_sdi_rise", "t_su_sdi_fall",
            "t_hd_sdi_fall", "t_hd_sdi_rise", "t_su_sdo_rise", "t_su_sdo_fall", "t_hd_sdo_fall", "t_hd_sdo_rise",
            "t_su_cs", "t_hd_cs", "t_cs", "t_hd_sdi_fall_any", "t_hd_sdi_rise_any", "t_hd_sdo_fall_any",
            "t_hd_sdo_rise_any")
    timings = {k: set() for k in keys}
    clk = lines["sclk"]
    rises = [e for e in clk if e[1]]
    falls = [e for e in clk if not e[1]]
    for a, b in zip(falls, falls[1:]):
        if b[0] - a[0] < 1.5 * P:
            timings["f_sclk"].add(round(1.0 / (cross(b, Lt) - cross(a, Lt)), 3))
    for r in rises:
        f = min((e for e in falls if e[0] > r[0]), key=lambda e: e[0])
        timings["t_high"].add(round((cross(f, He) - cross(r, He)) * ps, 1))
        timings["t_clkr"].add(round((cross(r, He) - cross(r, Le)) * ps, 1))
        nxt = [e for e in rises if r[0] < e[0] < r[0] + 1.5 * P]
        if nxt:
            n = nxt[0]
            timings["duty"].add(round((cross(f, Mid) - cross(r, Mid)) / (cross(n, Mid) - cross(r, Mid)) * 1000, 3))
    for f in falls:
        timings["t_clkf"].add(round((cross(f, Le) - cross(f, He)) * ps, 1))
        nxt = [e for e in rises if f[0] < e[0] < f[0] + P]
        if nxt:
            timings["t_low"].add(round((cross(nxt[0], Lt) - cross(f, Lt)) * ps, 1))
    for name in ("sdi", "sdo"):
        for e in lines[name]:
            # The sampling rise after the data edge, and the one before it within the transfer.
            after = [r for r in rises if r[0] > e[0]]
            before = [r for r in rises if r[0] < e[0]]
            if after:
                start = cross(e, Lt if e[1] else Ht)
                timings["t_su_%s_%s" % (name, "rise" if e[1] else "fall")].add(round((cross(after[0], Ht) - start) * ps, 1))
            if before:
                hold = round((cross(e, Lt if e[1] else Ht) - cross(before[-1], Ht)) * ps, 1)
                key = "t_hd_%s_%s" % (name, "rise" if e[1] else "fall")
                timings[key + "_any"].add(hold)
                if any(x[0] < before[-1][0] < x[2] and x[0] < e[0] < x[2] for x in transfers):
                    timings[key].add(hold)
    for i, (fall_at, clock_rises, rise_at) in enumerate(transfers):
        csf, csr = (fall_at, False), (rise_at, True)
        timings["t_su_cs"].add(round((cross((clock_rises[0], True), Lt) - cross(csf, Ht)) * ps, 1))
        timings["t_hd_cs"].add(round((cross(csr, Lt) - cross((clock_rises[-1], True), Lt)) * ps, 1))
        if i + 1 < len(transfers):
            timings["t_cs"].add(round((cross((transfers[i + 1][0], False), Lt) - cross(csr, Lt)) * ps, 1))
    out = {"period": period, "levels": {"low": lo, "high": hi},
           "edges": [[name, e[0], 1 if e[1] else 0, cross(e, Lt), cross(e, Ht)] for name in lines for e in lines[name]],
           "timings": {k: sorted(v) for k, v in timings.items()}}
    print(json.dumps(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
