#!/usr/bin/python3
"""What the SMBus test must measure on the EV bus kit's I2C traffic, from the edge geometry alone.

The kit's model (testing/evbus/evbus_i2c.py) lays every SCL and SDA edge out again from the kit's
description and gives, per edge, the times it crosses 30 % and 70 % of a voltage of our choice.
Run with that voltage at Lo / 0.3, Hi / 0.7, E / 0.3 and F / 0.7 it gives each edge's crossings of
the SMBus test's four levels (timing levels Lo and Hi, hysteresis levels E and F); from them this
script works out the SMBus timings by the bus's rules: an SDA edge while SCL is high is a START
(falling) or a STOP (rising), any other SDA edge is a data change.

Usage: smbus_kit_values.py DESCRIPTION.json LO HI E F   (levels in volts)
Prints one JSON object: "period" (seconds) and "timings": for each measurement the sorted distinct
values it takes anywhere in the traffic, in picoseconds (f_smb in hertz).
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
KIT = os.path.join(HERE, "..", "..", "..", "..", "..", "..", "testing", "evbus", "evbus_i2c.py")


def kit(description, volts):
    out = subprocess.run([sys.executable, KIT, description, repr(volts)], capture_output=True, check=True)
    return json.loads(out.stdout)


def main():
    description = sys.argv[1]
    lo, hi, e, f = (float(x) for x in sys.argv[2:6])
    runs = {"L": (kit(description, lo / 0.3), 3), "H": (kit(description, hi / 0.7), 4),
            "E": (kit(description, e / 0.3), 3), "F": (kit(description, f / 0.7), 4)}
    base = runs["L"][0]
    period = base["period"]
    edges = []
    for i, c in enumerate(base["crossings"]):
        at = {name: model["crossings"][i][column] for name, (model, column) in runs.items()}
        edges.append({"line": c[0], "start": c[1], "rising": c[2] == 1, "at": at})
    scl = sorted((x for x in edges if x["line"] == "scl"), key=lambda x: x["start"])
    sda = sorted((x for x in edges if x["line"] == "sda"), key=lambda x: x["start"])

    def scl_high(t):
        before = [x for x in scl if x["start"] < t]
        return before[-1]["rising"] if before else True

    def prev(kind_rising, t):
        c = [x for x in scl if x["rising"] == kind_rising and x["start"] < t]
        return c[-1] if c else None

    def nxt(kind_rising, t):
        c = [x for x in scl if x["rising"] == kind_rising and x["start"] > t]
        return c[0] if c else None

    ps = 1e12
    names = ("f_smb", "t_hd_sta", "t_su_dat_rise", "t_su_dat_fall", "t_hd_dat_rise", "t_hd_dat_fall", "t_su_sto",
             "t_low", "t_high", "t_rcl", "t_fcl", "t_rda", "t_fda", "t_buf")
    timings = {k: set() for k in names}

    def add(name, seconds):
        timings[name].add(round(seconds * ps, 1))

    for i, x in enumerate(scl):
        if x["rising"]:
            add("t_rcl", x["at"]["F"] - x["at"]["E"])
            if i > 0 and not scl[i - 1]["rising"]:
                add("t_low", x["at"]["L"] - scl[i - 1]["at"]["L"])
        else:
            add("t_fcl", x["at"]["E"] - x["at"]["F"])
            if i > 0 and scl[i - 1]["rising"]:
                add("t_high", x["at"]["H"] - scl[i - 1]["at"]["H"])
    falls = [x for x in scl if not x["rising"]]
    for a, b in zip(falls, falls[1:]):
        timings["f_smb"].add(round(1.0 / (b["at"]["L"] - a["at"]["L"]), 3))
    starts = [x for x in sda if not x["rising"] and scl_high(x["start"])]
    for x in sda:
        if x["rising"]:
            add("t_rda", x["at"]["F"] - x["at"]["E"])
        else:
            add("t_fda", x["at"]["E"] - x["at"]["F"])
        if scl_high(x["start"]):
            if not x["rising"]:
                fall = nxt(False, x["start"])
                if fall:
                    add("t_hd_sta", fall["at"]["H"] - x["at"]["L"])
            else:
                rise = prev(True, x["start"])
                if rise:
                    add("t_su_sto", x["at"]["L"] - rise["at"]["H"])
                later = [s for s in starts if s["start"] > x["start"]]
                following = later[0]["at"]["H"] if later else starts[0]["at"]["H"] + period
                add("t_buf", following - x["at"]["H"])
            continue
        before, after = prev(False, x["start"]), nxt(True, x["start"])
        if x["rising"]:
            if after:
                add("t_su_dat_rise", after["at"]["L"] - x["at"]["H"])
            if before:
                add("t_hd_dat_rise", x["at"]["L"] - before["at"]["L"])
        else:
            if after:
                add("t_su_dat_fall", after["at"]["L"] - x["at"]["L"])
            if before:
                add("t_hd_dat_fall", x["at"]["H"] - before["at"]["L"])
    print(json.dumps({"period": period, "events": base["events"], "levels": base["levels"],
                      "timings": {k: sorted(v) for k, v in timings.items()}}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
