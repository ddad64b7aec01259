#!/usr/bin/python3
# A small model of the LPC 1.1 field order, independent of the plug-in: reads raw samples (one
# byte a sample: bit 0 LCLK, bit 1 LFRAME#, bits 2-5 LAD[0..3]), samples the bus at LCLK's rising
# edges and prints each I/O and memory cycle as "<kind> <address> <data>".
import sys

raw = open(sys.argv[1], 'rb').read()
clocks = []
prev = raw[0] & 1
for b in raw[1:]:
    c = b & 1
    if c and not prev:
        clocks.append(((b >> 1) & 1, (b >> 2) & 0xF))
    prev = c

names = {(0, 0): 'io-read', (0, 1): 'io-write', (1, 0): 'mem-read', (1, 1): 'mem-write'}
i = 0
n = len(clocks)
try:
    while i < n:
        if clocks[i][0] != 0:
            i += 1
            continue
        # The START field is the last clock with LFRAME# low.
        while i + 1 < n and clocks[i + 1][0] == 0:
            i += 1
        start = clocks[i][1]
        i += 1
        # 0000, and the reserved values taken like it, start host cycles; 0010/0011 are grants,
        # 1101/1110 firmware cycles, 1111 an abort.
        if start in (0x2, 0x3, 0xD, 0xE, 0xF):
            continue
        cyctype = clocks[i][1]
        i += 1
        kind, write = (cyctype >> 2) & 3, (cyctype >> 1) & 1
        if kind > 1:
            continue
        digits = 4 if kind == 0 else 8
        address = 0
        for _ in range(digits):
            address = address << 4 | clocks[i][1]
            i += 1
        if write:
            data = clocks[i][1] | clocks[i + 1][1] << 4
            i += 2 + 2
            while clocks[i][1] != 0:
                i += 1
            i += 1 + 2
        else:
            i += 2
            while clocks[i][1] != 0:
                i += 1
            i += 1
            data = clocks[i][1] | clocks[i + 1][1] << 4
            i += 2 + 2
        # A cycle an abort cut is no cycle.
        if any(f == 0 for f, _ in clocks[i - 1:i]):
            continue
        print('%s %0*x %02x' % (names[(kind, write)], digits, address, data))
except IndexError:
    pass
