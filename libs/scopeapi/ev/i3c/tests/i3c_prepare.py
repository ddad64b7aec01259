#!/usr/bin/env python3
"""The I3C tests' analysis input, worked out independently of the library: the 16-bit logic
word of every sample (bit s the level of channel s) from a hysteresis between 30 % and 70 % of
VDD, as transitions, and the rises of SDA with their slow flags (more than 2.5 times the median
of SDA's falls between the two thresholds).

Usage: i3c_prepare.py <lines> <run>
  lines  per line: int32 channel, 5 doubles of its scale record (zero code, offset, volts per
         code, unused, probe factor), int32 n, then n int32 codes (little-endian); SCL first,
         SDA second
  run    "vdd_mV period_ps"
Prints "entry=<time>,<word>" per transition entry and "rise=<sample>,<slow>" per SDA rise.
"""
import struct
import sys


def main():
    data = open(sys.argv[1], "rb").read()
    vdd, period = (int(x) for x in open(sys.argv[2]).read().split())
    lines = []
    at = 0
    while at < len(data):
        channel, zero, offset, per_code, _, probe, n = struct.unpack_from("<i5di", data, at)
        at += struct.calcsize("<i5di")
        codes = struct.unpack_from("<%di" % n, data, at)
        at += 4 * n
        volts = [probe * per_code * c - (per_code * zero - offset) * probe for c in codes]
        lines.append((channel, volts))
    low, mid, high = vdd * 0.3 / 1000, vdd * 0.5 / 1000, vdd * 0.7 / 1000
    count = len(lines[0][1])
    words = [0] * count
    for channel, volts in lines:
        bit = 1 << channel
        ref = None
        for k in range(min(count, len(volts))):
            v = volts[k]
            if ref is None:
                ref = vdd / 1000.0 if v >= mid else 0.0
            if ref >= high and v <= low:
                ref = v
                words[k] &= ~bit
            elif ref <= low and v >= high:
                ref = v
                words[k] |= bit
            elif k > 0:
                words[k] = (words[k] & ~bit) | (words[k - 1] & bit)
            elif v >= mid:
                words[k] |= bit
    last = 0
    print("entry=0,%d" % (words[0] if count else 0))
    previous = words[0] if count else 0
    for k in range(1, count):
        if words[k] != previous:
            print("entry=%d,%d" % (k * period, words[k]))
            last = k * period
        previous = words[k]
    if count * period > last:
        print("entry=%d,%d" % (count * period, previous))
    # SDA's rises and falls through the band between the thresholds.
    sda = lines[1][1]
    zones = [0 if v <= low else 2 if v >= high else 1 for v in sda]
    rises, falls = [], []
    rise_start = fall_start = -1
    for k in range(1, len(zones)):
        z, p = zones[k], zones[k - 1]
        if z == p:
            continue
        if p == 0:
            rise_start = k
        elif p == 2:
            fall_start = k
        if z == 2:
            rises.append((k, max(k - rise_start, 1) if rise_start >= 0 else 1))
        elif z == 0:
            falls.append(max(k - fall_start, 1) if fall_start >= 0 else 1)
    if falls:
        falls.sort()
        m = len(falls)
        median = falls[m // 2] if m % 2 else (falls[m // 2 - 1] + falls[m // 2]) / 2.0
        for k, d in rises:
            print("rise=%d,%d" % (k, 1 if median > 0 and d > 2.5 * median else 0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
