#!/usr/bin/env python3
"""Checks an EV histogram picture in which every value lies in one bin.

Arguments: the PNG and a file "W H m wN wT bins bin" (the picture size, the line height of its
9-point font, the widths of "18.8" and "Test Value", the bin count and the full bin). The bar
stands on the baseline (its white axis drawn over the last row) H - 5m - 35 and is trunc(P / 1.1) rows high, P = H - 7m - 45 the plot
height; its share label is drawn above it; no other bin has a bar. Exits 1 with the reason.
"""
import sys

from PIL import Image

img = Image.open(sys.argv[1]).convert("RGB")
W, H, m, wN, wT, n, full = (int(v) for v in open(sys.argv[2]).read().split())
if img.size != (W, H):
    sys.exit("size %s" % (img.size,))
slot = (W - wN - wT - 58) / n
bar, gap = int(slot * 3 / 7), int(slot * 4 / 7)
y0 = H - 5 * m - 35
plot = H - 7 * m - 45
height = int(plot / 1.1)


def orange(p):
    return p[0] > 200 and 90 < p[1] < 170 and p[2] < 60


def column(b):
    return wN + 38 + b * (bar + gap) + bar // 2


x = column(full)
for y in (y0 - 2, y0 - height // 2, y0 - height):
    if not orange(img.getpixel((x, y))):
        sys.exit("no bar at %d,%d: %s" % (x, y, img.getpixel((x, y))))
if orange(img.getpixel((x, y0 - height - 2))):
    sys.exit("the bar is higher than %d rows" % height)
label = [img.getpixel((xx, yy)) for xx in range(x - wN // 2, x + wN // 2)
         for yy in range(y0 - height - m - 5, y0 - height - 4)]
if not any(orange(p) for p in label):
    sys.exit("no share label above the bar")
for b in range(n):
    if b != full and orange(img.getpixel((column(b), y0 - 2))):
        sys.exit("a bar in bin %d" % b)
print("ok")
