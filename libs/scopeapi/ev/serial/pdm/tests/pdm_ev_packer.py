#!/usr/bin/python3
"""Lays out the PDM EV test's decoder entry from its bus block, by the entry's byte table, and
compares it with what the library wrote.

  entry CASES    each case: the first 28 bytes of the PDM bus block, the CLK and DATA channels
                 (two int32), then the 1,336-byte decoder entry the test built: "PDM" twice, the
                 option word 1, two inputs, word 0 = 0x45000031 | the audio-frequency selection
                 << 29 | 0x100 for latch mode 1 | 0x100000 for modes 0 and 2, word 1 = the
                 decimation index << 24 | the audio kHz << 16 | 0x12C0, the two inputs, 255 at 1264
                 and sixteen thresholds of half the supply in mV
Prints "cases=N" and "mismatches=M", and the first mismatch on standard error.
"""
import struct
import sys

BUS = 28
ENTRY = 1336


def entry(bus, clk, data):
    vdd = struct.unpack_from("<q", bus, 8)[0]
    decimation, khz, given, latch = bus[24], bus[25], bus[26], bus[27]
    e = bytearray(ENTRY)
    e[0:4] = b"PDM\0"
    e[1232:1236] = b"PDM\0"
    struct.pack_into("<HH", e, 64, 1, 2)
    word0 = 0x45000031 | ((given << 29) & 0xFFFFFFFF) | (0x100 if latch == 1 else 0) | (0x100000 if latch in (0, 2) else 0)
    word1 = (decimation << 24) | (khz << 16) | 0x12C0
    struct.pack_into("<III", e, 80, word0 & 0xFFFFFFFF, word1, 0)
    struct.pack_into("<ii", e, 208, clk, data)
    struct.pack_into("<I", e, 1264, 255)
    low = vdd & 0xFFFFFFFF
    low = low - (1 << 32) if low & 0x80000000 else low
    half = int(low / 2)
    struct.pack_into("<16i", e, 1268, *([int(half / 1000)] * 16))
    return bytes(e)


def main():
    blob = open(sys.argv[2], "rb").read()
    size = BUS + 8 + ENTRY
    cases = len(blob) // size
    mismatches = 0
    for n in range(cases):
        case = blob[n * size:(n + 1) * size]
        clk, data = struct.unpack_from("<ii", case, BUS)
        want, got = entry(case[:BUS], clk, data), case[BUS + 8:]
        if want != got:
            if mismatches == 0:
                at = next(i for i in range(len(want)) if want[i] != got[i])
                sys.stderr.write("case %d byte %d: want %02x got %02x\n" % (n, at, want[at], got[at]))
            mismatches += 1
    print("cases=%d" % cases)
    print("mismatches=%d" % mismatches)


main()
