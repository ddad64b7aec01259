#!/usr/bin/python3
"""A small model of a UFCS line for the decoder's tests: reads a raw capture (one byte a sample,
bit 0 the line, idle high), reads its 8N1 characters from the capture's first sample on (start
edge, the data bits at their middles), keeps those that start at or after the range start,
groups them into frames (from a sync byte 0xAA to a gap of 500 us or 512 entries; bytes outside
a frame are dropped), gives each byte its role (header, control, data, vendor, other, the last
one the CRC) and prints one hexadecimal record code a line as the decoder stores them, without
the IDLE records.

usage: ufcs_model.py capture.raw range-start sample-rate bit-rate"""
import sys


def characters(line, rate, baud):
    bit = rate / baud
    out = []
    i = 1
    while i < len(line):
        if line[i - 1] == 1 and line[i] == 0:
            value = 0
            for k in range(8):
                at = int(i + (1.5 + k) * bit)
                if at >= len(line):
                    return out
                value |= line[at] << k
            out.append((i, value))
            i = int(i + 9.5 * bit)
        else:
            i += 1
    return out


def frames(chars, rate):
    gap = 500e-6 * rate
    codes = []
    entries = []
    left = {}

    def close():
        if len(entries) > 2:
            entries[-1] = 0x02000000 | (entries[-1] & 0xFF)
        codes.extend(entries)
        entries.clear()
        left.clear()

    last = None
    for start, b in chars:
        if entries and (start - last >= gap or len(entries) >= 512):
            close()
        last = start
        n = len(entries)
        if n == 0:
            if b == 0xAA:
                entries.append(0x800000AA)
        elif n <= 2:
            entries.append(0x40000000 | n << 8 | b)
            if n == 2:
                left = {0: {'control': 1}, 1: {'data': 512}, 2: {'vendor': 512}}.get(b & 7, {})
        else:
            j = (n - 3) << 8
            for kind, base in (('control', 0x20000000), ('data', 0x10000000), ('vendor', 0x08000000)):
                if left.get(kind, 0) > 0:
                    left[kind] -= 1
                    entries.append(base | j | b)
                    break
            else:
                entries.append(0x04000000 | j | b)
    close()
    return codes


def main():
    path, first, rate, baud = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
    with open(path, 'rb') as f:
        line = [byte & 1 for byte in f.read()]
    chars = [c for c in characters(line, rate, baud) if c[0] >= first]
    for code in frames(chars, rate):
        print('%08x' % code)


if __name__ == '__main__':
    main()
