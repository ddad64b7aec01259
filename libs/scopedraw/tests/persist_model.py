#!/usr/bin/env python3
"""The persistence buffer's segment counting and the density image, written from their rules
on their own, for the tests to compare the library's results with. Reads one JSON request from
the file named by its argument and prints the answer as JSON:
  {"lines": {"width", "height", "segments": [[x0, y0, x1, y1], ...]}} -> {"hits": [...]}
  {"density": {...view..., "entries": [[column, code, count], ...]}} -> {"pixels": [r, g, b, a, ...]} or {"empty": true}
"""
import json
import math
import sys


def count_lines(width, height, segments):
    hits = [0] * (width * height)

    def count(x, y):
        cell = y * width + x
        if 0 <= cell < len(hits):
            hits[cell] += 1

    for x0, y0, x1, y1 in segments:
        if x0 > x1:
            x0, y0, x1, y1 = x1, y1, x0, y0
        if x0 == x1:
            for y in range(min(y0, y1), max(y0, y1) + 1):
                if 0 <= x0 < width and 0 <= y < height:
                    count(x0, y)
            continue
        slope = (y1 - y0) / (x1 - x0)
        if abs(slope) <= 1:
            y = float(y0)
            for x in range(x0, x1 + 1):
                if 0 <= x < width and 0 <= y < height:
                    count(x, math.trunc(y + 0.5))
                y += slope
        else:
            step = (x1 - x0) / (y1 - y0)
            x = float(x0 if y0 < y1 else x1)
            for y in range(min(y0, y1), max(y0, y1) + 1):
                if 0 <= x < width and 0 <= y < height:
                    count(math.trunc(x + 0.5), y)
                x += step
    return hits


def density(r):
    w, h = r["width"], r["height"]
    vpd, pos, tpd, rate = r["voltsPerDivUv"], r["position"], r["timePerDivPs"], r["sampleRate"]
    zero, off, vpc, probe = r["zeroCode"], r["offset"], r["voltsPerCode"], r["probeFactor"]
    red, green, blue = r["colour"]
    table = [0] * (1024 * 256)
    for col, code, n in r["entries"]:
        table[col * 256 + code] += n
    if min(table) == max(table):
        return {"empty": True}
    p = math.trunc(1e12 / rate)
    e = min(math.ceil(1024 / (10 * tpd / p)), 4)
    s = 8 * vpd / 1e6
    b = -4 * vpd / 1e6 - vpd * pos / 1e6
    v = min(math.ceil(255 * vpc * probe / s), 4)
    kernel = [(dx + w * dy, 192 >> (abs(dx) + abs(dy)))
              for dx in range(-e, e + 1) for dy in range(-v, v) if dx or dy]
    rows = [w * math.trunc(h - (probe * (vpc * (k - zero) + off) - b) / s * h) for k in range(256)]
    out = [0] * (w * h)
    for l in range(12, 1013):
        x = math.trunc(l * p / (10 * tpd) * w + w // 2 - 513 * p / (10 * tpd) * w
                       + (r["timeA"] - r["timeB"]) / (10 * tpd) * w)
        if not 0 <= x < w:
            continue
        for k in range(256):
            if table[l * 256 + k] == 0:
                continue
            cell = x + rows[k]
            if not 0 <= cell < len(out):
                continue
            out[cell] = 128
            for step, weight in kernel:
                c = cell + step
                if 0 <= c < len(out):
                    out[c] += weight
    pixels = []
    for m in out:
        m = min(m, 128)
        pixels += [red * m // 256, green * m // 256, blue * m // 256, 255] if m > 0 else [0, 0, 0, 0]
    return {"pixels": pixels}


def main():
    with open(sys.argv[1]) as f:
        request = json.load(f)
    if "lines" in request:
        q = request["lines"]
        json.dump({"hits": count_lines(q["width"], q["height"], q["segments"])}, sys.stdout)
    else:
        json.dump(density(request["density"]), sys.stdout)


if __name__ == "__main__":
    main()
