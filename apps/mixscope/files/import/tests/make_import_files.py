#!/usr/bin/python3
"""Writes one file of each foreign format the importer reads, from seeded random data, and the
transitions each import should give: start times in picoseconds (the first row at 0), one entry
per change of the 64-bit word and an end mark at the time of the last row, whose own word is
not kept (the files do not say how long the last row lasts).

usage: make_import_files.py <folder> <seed>   (prints the expectations as JSON)
"""
import json
import os
import random
import sys


def transitions(times_ps, words):
    """times_ps[k], words[k] per row; the last row only gives the end mark."""
    out = []
    for t, w in zip(times_ps[:-1], words[:-1]):
        if not out or out[-1][1] != w:
            out.append([t, w])
    out.append([times_ps[-1], words[-2]])
    return out


def agilent(rng, folder):
    n = rng.randint(20, 200)
    times, a, b, t = [], [], [], 5000
    for _ in range(n):
        times.append(t)
        t += 1000 * rng.randint(1, 5)
        a.append(rng.randrange(256))
        b.append(rng.randrange(8))
    path = os.path.join(folder, "agilent.csv")
    with open(path, "w", newline="") as f:
        f.write('COLUMN "Time" TIME EXPONENT=-12\nCOLUMN "DATA" VALUE HEX WIDTH_BITS=8\n')
        f.write('COLUMN "CTL" VALUE BIN WIDTH_BITS=3\nTIME_SOURCE PERIOD=1.0E-9\n')
        f.write("NUM_ROWS=%d\nTRIGGER_ROW=7\nHEADER_END\n" % n)
        for k in range(n):
            f.write("%d,%X,%s\r\n" % (times[k], a[k], format(b[k], "03b")))
    words = [a[k] | (b[k] << 8) for k in range(n)]
    return path, ["DATA", "CTL"], transitions([x - times[0] for x in times], words)


def tla(rng, folder):
    n = rng.randint(20, 200)
    deltas, addr, clk = [], [], []
    for _ in range(n):
        unit = rng.choice(["ns", "ps", "us"])
        ns = rng.randint(1, 40) * (1000 if unit == "us" else 1)
        deltas.append((ns * 1000 if unit == "ps" else ns // 1000 if unit == "us" else ns, unit, ns))
        addr.append(rng.randrange(1 << 12))
        clk.append(rng.randrange(2))
    path = os.path.join(folder, "tla.txt")
    with open(path, "w", newline="") as f:
        f.write("[Vectors]\r\nSample\tTimestamp\tAddr[11:0](HEX)\tCLK\r\n")
        for k in range(n):
            value, unit, _ = deltas[k]
            f.write("%d\t%d%s\t%X\t%d\r\n" % (k, value, unit, addr[k], clk[k]))
    times, t = [0], 0
    for k in range(1, n):
        t += deltas[k][2] * 1000
        times.append(t)
    words = [addr[k] | (clk[k] << 12) for k in range(n)]
    return path, ["Addr", "CLK"], transitions(times, words)


def other(rng, folder):
    n = rng.randint(20, 200)
    times, clk, bus, t = [], [], [], 0
    for _ in range(n):
        times.append(t)
        t += 2 * rng.randint(1, 30)
        clk.append(rng.randrange(2))
        bus.append(rng.randrange(16))
    path = os.path.join(folder, "other.txt")
    with open(path, "w", newline="") as f:
        f.write("Waveform text\r\nA Bar position 0\r\n")
        f.write("//Channel name:\tCLK\t|BUS\t*\t*\t*\t*\t\r\n")
        for k in range(n):
            f.write("%dns\t%X\t%X\t\t\t\t\r\n" % (times[k], clk[k], bus[k]))
    words = [clk[k] | (bus[k] << 1) for k in range(n)]
    return path, ["CLK", "BUS"], transitions([x * 1000 for x in times], words)


def latext(rng, folder):
    n = rng.randint(20, 200)
    names = ["C%d" % i for i in range(rng.randint(1, 10))]
    times, rows, t = [], [], 0
    for _ in range(n):
        times.append(t)
        t += rng.randint(1, 100)
        rows.append([rng.randrange(2) for _ in names])
    path = os.path.join(folder, "la.txt")
    with open(path, "w", newline="") as f:
        f.write("exported by a test\n")
        f.write(",".join(["Time"] + names) + "\n")
        for k in range(n):
            f.write(",".join(["%dns" % times[k]] + [str(v) for v in rows[k]]) + "\n")
    words = [sum(v << i for i, v in enumerate(r)) for r in rows]
    return path, names, transitions([x * 1000 for x in times], words)


def dso(rng, folder, channels):
    """channels files of one value column after a three-line header, 1 ns a value."""
    n = rng.randint(20, 300)
    paths, levels = [], []
    for c in range(channels):
        values = [float("%.6f" % (rng.choice([0.0, 3.3]) + rng.uniform(-0.2, 0.2))) for _ in range(n)]
        path = os.path.join(folder, "dso%d.csv" % c)
        with open(path, "w", newline="") as f:
            f.write("Record Length,%d\nSample Interval,1e-9\nTrigger Point,0\n" % n)
            for v in values:
                f.write("%.6f\n" % v)
        hysteresis = (max(values) - min(values)) * 0.01
        high, low = 1.6 + hysteresis, 1.6 - hysteresis
        level = values[0] > (high + low) / 2
        bits = []
        for v in values[1:]:
            level = True if v > high else False if v < low else level
            bits.append(1 if level else 0)
        paths.append(path)
        levels.append(bits)
    words = [sum(levels[c][j] << c for c in range(channels)) for j in range(n - 1)]
    out = [[0, words[0]]]
    for j in range(1, len(words)):
        if words[j] != out[-1][1]:
            out.append([j * 1000, words[j]])
    if (len(words) - 1) * 1000 > out[-1][0]:
        out.append([(len(words) - 1) * 1000, words[-1]])
    return paths, out


def main():
    folder, seed = sys.argv[1], int(sys.argv[2])
    rng = random.Random(seed)
    result = {}
    for name, make in (("agilent", agilent), ("tla", tla), ("other", other), ("latext", latext)):
        path, labels, entries = make(rng, folder)
        result[name] = {"path": path, "labels": labels, "entries": entries}
    channels = 1 + seed % 12
    sub = os.path.join(folder, "dso")
    os.makedirs(sub, exist_ok=True)
    paths, entries = dso(rng, sub, channels)
    result["dso"] = {"paths": paths, "entries": entries}
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
