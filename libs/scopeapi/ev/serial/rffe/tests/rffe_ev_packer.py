#!/usr/bin/python3
"""Lays out what the MIPI RFFE EV test writes from its settings, by the byte tables of its set-up,
and compares it with what the library wrote.

  program CASES  each case: the first 26 bytes of the RFFE trigger block (command code and mask,
                 slave address value and mask, upper and lower register address values and
                 masks, eight data values, eight data masks, the fixed offset, the flags with the
                 last data byte's index in bits 1-3), then the 348-byte raw trigger program the
                 test built: 0..47 zero; 48..136 a one-state clause block (bytes 51, 68, 74 and 79
                 are 1); 141 the slave address value in bits 0-3 and its mask in bits 4-7; 142, 143
                 the command code and mask; 144, 145 the lower address value and mask; 146, 147
                 the upper ones; 148 the fixed offset; 149 the data byte count - 1 (three bits);
                 150..157 the data values; 158..165 the data masks; the rest zero
  entry CASES    each case: the first 9 bytes of the bus block (VIO in µV, the read-operation
                 flags), the SCLK and SDATA channels (two int32), then the 1,336-byte decoder
                 entry the test built: "MIPI RFFE" twice, option word 0x0001 (0x0009 with sRead),
                 two inputs, words 0x76543200, 0x76543210 and 0, the inputs, 255 at 1264 and sixteen
                 thresholds of half the supply (its low 32 bits, µV) in mV
Prints "cases=N" and "mismatches=M", and the first mismatch on standard error.
"""
import struct
import sys

TRIGGER = 26
PROGRAM = 348
BUS = 9
ENTRY = 1336


def program(t):
    p = bytearray(PROGRAM)
    for at in (51, 68, 74, 79):
        p[at] = 1
    p[141] = (t[2] & 0x0F) | ((t[3] & 0x0F) << 4)
    p[142], p[143] = t[0], t[1]
    p[144], p[145] = t[6], t[7]
    p[146], p[147] = t[4], t[5]
    p[148] = t[24]
    p[149] = (t[25] >> 1) & 7
    p[150:158] = t[8:16]
    p[158:166] = t[16:24]
    return bytes(p)


def entry(bus, channels):
    vio = struct.unpack_from("<q", bus, 0)[0]
    e = bytearray(ENTRY)
    e[0:10] = b"MIPI RFFE\0"
    e[1232:1242] = b"MIPI RFFE\0"
    struct.pack_into("<HH", e, 64, 0x0009 if bus[8] & 1 else 0x0001, 2)
    struct.pack_into("<III", e, 80, 0x76543200, 0x76543210, 0)
    struct.pack_into("<ii", e, 208, *channels)
    struct.pack_into("<H", e, 1264, 255)
    low = vio & 0xFFFFFFFF
    low = low - (1 << 32) if low & 0x80000000 else low
    half = int(low / 2)
    struct.pack_into("<16i", e, 1268, *([int(half / 1000)] * 16))
    return bytes(e)


def main():
    mode = sys.argv[1]
    blob = open(sys.argv[2], "rb").read()
    size = TRIGGER + PROGRAM if mode == "program" else BUS + 8 + ENTRY
    cases = len(blob) // size
    mismatches = 0
    for n in range(cases):
        case = blob[n * size:(n + 1) * size]
        if mode == "program":
            want, got = program(case[:TRIGGER]), case[TRIGGER:]
        else:
            want, got = entry(case[:BUS], struct.unpack_from("<ii", case, BUS)), case[BUS + 8:]
        if want != got:
            if mismatches == 0:
                at = next(i for i in range(len(want)) if want[i] != got[i])
                sys.stderr.write("case %d byte %d: want %02x got %02x\n" % (n, at, want[at], got[at]))
            mismatches += 1
    print("cases=%d" % cases)
    print("mismatches=%d" % mismatches)


main()
