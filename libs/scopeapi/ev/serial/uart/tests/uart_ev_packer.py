#!/usr/bin/python3
"""Lays out what the UART EV test writes from its settings, by the byte tables of its set-up, and
compares it with what the library wrote.

  entry CASES    each case: the 46 bytes of the UART bus block, then the 1,336-byte decoder entry
                 the test built; the entry laid out again from the bus block (name "UART(RS232)"
                 twice, the option bits 0x000C with 0x0002 for the bit order and 0x0020 unless no
                 explicit format, one input, the three decoder words, the line's channel 0, the
                 colour byte 0xFF and sixteen thresholds at the middle level)
  upgrade CASES  each case: an untagged 4,096-byte limit block, then the block the test made of it:
                 "UART", then the old layout's pieces at their new places, the rest zero
Prints "cases=N" and "mismatches=M", and the first mismatch on standard error.
"""
import struct
import sys

BUS = 46
ENTRY = 1336
BLOCK = 4096
UPGRADE = ((0, 4, 1), (8, 8, 64), (72, 88, 3), (80, 96, 16), (96, 112, 3), (104, 120, 32), (136, 184, 3))


def trunc(x):
    return int(x)  # toward zero


def entry(bus):
    rate, ref, high, low, baud = struct.unpack_from("<qqqqq", bus, 0)
    data_bits, polarity, parity, stop_bits, _report, options = bus[40:46]
    e = bytearray(ENTRY)
    name = b"UART(RS232)\0"
    e[0:len(name)] = name
    e[1232:1232 + len(name)] = name
    flags = 0x000C | (0x0002 if options & 1 else 0) | (0 if options & 4 else 0x0020)
    struct.pack_into("<HH", e, 64, flags, 1)
    word0 = ((baud & 0xFFFFFFFF) & 0x3FFFFFFF) | ((polarity << 30) & 0xFFFFFFFF)
    word1 = (1 << 24) | (data_bits << 19) | (parity << 16) | (stop_bits << 5)
    word2 = 0x60000A0A | (0x80000000 if options & 2 else 0)
    struct.pack_into("<III", e, 80, word0 & 0xFFFFFFFF, word1 & 0xFFFFFFFF, word2)
    struct.pack_into("<i", e, 208, 0)  # line 0's channel, filled in by the caller's case
    e[1264] = 0xFF
    mid = trunc((high / 1000.0 + low / 1000.0) * 0.5)
    struct.pack_into("<16i", e, 1268, *([mid] * 16))
    return bytes(e)


def upgrade(old):
    new = bytearray(BLOCK)
    new[0:4] = b"UART"
    for src, dst, n in UPGRADE:
        new[dst:dst + n] = old[src:src + n]
    return bytes(new)


def main():
    mode, path = sys.argv[1], sys.argv[2]
    blob = open(path, "rb").read()
    first, second = (BUS, ENTRY) if mode == "entry" else (BLOCK, BLOCK)
    size = first + second
    cases = len(blob) // size
    mismatches = 0
    for n in range(cases):
        case = blob[n * size:(n + 1) * size]
        got = case[first:]
        want = entry(case[:first]) if mode == "entry" else upgrade(case[:first])
        if mode == "entry":
            # The channel is the settings' line 0, written by the test as it stands.
            want = want[:208] + got[208:212] + want[212:]
        if want != got:
            if mismatches == 0:
                at = next(i for i in range(len(want)) if want[i] != got[i])
                sys.stderr.write("case %d byte %d: want %02x got %02x\n" % (n, at, want[at], got[at]))
            mismatches += 1
    print("cases=%d" % cases)
    print("mismatches=%d" % mismatches)


main()
