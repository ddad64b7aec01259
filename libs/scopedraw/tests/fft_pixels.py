"""The FFT trace's pixels computed from the spectrum rules, without a painter: the bin window
through the FFT view's pixel rules, min/max decimation per column and the level rows."""
import json
import math
import random
import sys


def trunc(v):
    return int(math.trunc(v))


def run(c):
    rnd = random.Random(c["seed"])
    values = [rnd.uniform(c["low"], c["high"]) for _ in range(c["bins"])]
    w, h, rate, n_src = c["w"], c["h"], c["rate"], c["sourceSamples"]
    start, end = c["start"], c["end"]
    J = len(values)
    bw = trunc(float(rate) * 1000 * 0.5 / J)      # the view's bin width
    K = trunc(float(rate) * 1000 * 0.5 / (J - 1))  # the trace's
    start_f = (start // K) * K
    stop_f = (end // K) * K
    if stop_f < J - 2:
        stop_f += 1

    def clamp_index(i):
        if not i >= 0.0:
            return 0.0
        return float(n_src - 1) if i >= n_src else i

    def pixel_to_index(x):
        s, e = bw * (start // bw), bw * (end // bw)
        f = min(trunc(x / w * float(e - s) + float(s)), e)
        return clamp_index(float(f // bw))

    def index_to_pixel(i):
        f0, l0 = start // bw, end // bw or 1
        if l0 == f0:
            return 0.0
        return float(trunc((i - f0) * (w // (l0 - f0))))

    i0, i1 = trunc(pixel_to_index(0)), trunc(pixel_to_index(w))
    first = i0 - 1 if i0 > 0 else 0
    last = i1 + 1 if i1 < J - 1 else i1
    x = index_to_pixel(first)
    step = w / float((last - first) * K) * float(K) if last > first else 0.0
    if stop_f - start_f >= 1:
        step = w / float(stop_f - start_f) * float(K)
    top, bottom = c["top"], c["bottom"]
    y = lambda v: trunc((top - v) / (top - bottom) * (h + 1))
    pts = []
    decimate = w < last - first + 1
    opening = largest = smallest = values[first]
    column = trunc(x) - 1
    i = first
    while i <= last and i < J:
        v = values[i]
        at = trunc(x)
        if decimate:
            if at == column:
                largest, smallest = max(largest, v), min(smallest, v)
            else:
                pts += [(column, y(opening)), (column, y(largest)), (column, y(smallest)), (column, y(v))]
                column = at
                opening = largest = smallest = v
        else:
            pts.append((at, y(v)))
        i += 1
        x += step
    lit = set()
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        assert ax == bx or ay == by, "decimated paths are axis-aligned"
        for px in range(min(ax, bx), max(ax, bx) + 1):
            for py in range(min(ay, by), max(ay, by) + 1):
                if 0 <= px < w and 0 <= py < h:
                    lit.add((px, py))
    return {"values": values, "first": first, "last": last, "pixels": sorted(lit)}


with open(sys.argv[1]) as f:
    print(json.dumps([run(c) for c in json.load(f)]))
