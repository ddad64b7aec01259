#!/usr/bin/python3
"""Lays out what the SPI EV test writes from its settings, by the byte tables of its set-up, and
compares it with what the library wrote.

  program CASES  each case: the first 20 bytes of the SPI bus block, the first 72 bytes of the SPI
                 trigger block, then the 424-byte raw trigger program the test built
  entry CASES    each case: the first 20 bytes of the bus block, the channels of chip select, SDI,
                 SDO and SCLK (four int32), then the 1,336-byte decoder entry the test built
Prints "cases=N" and "mismatches=M", and the first mismatch on standard error.

The program: 48..136 a one-state clause block (bytes 51, 68, 74 and 79 are 1); 137 bit 7 chip
select active high, bit 6 SDI on the falling edge, bit 5 a mode without chip select; 138 the data
output delay / 5 ns in its low four bits; 139..140 10000; 142 the word size w (its low six bits);
144 the data-pin code in bits 4..5, the fixed offset in bit 3; 145..146 (offset + n) x w - 1 in
twelve bits when w, the fixed offset and n are not 0, n being one more than the last word whose
care mask is not 0; 147..162 and 163..178 the values and care masks of words n-1 down to 0, each
its low w bits least significant first, bit j at byte j / 8, bit j % 8, up to 128 bits.
"""
import struct
import sys

BUS = 20
TRIGGER = 72
PROGRAM = 424
ENTRY = 1336


def pattern(words, n, w):
    bits = bytearray(16)
    j = 0
    for i in range(n - 1, -1, -1):
        for b in range(w):
            if j >= 128:
                return bytes(bits)
            if b < 32 and (words[i] >> b) & 1:
                bits[j // 8] |= 1 << (j % 8)
            j += 1
    return bytes(bits)


def program(bus, t):
    mode, flags, size = bus[16], bus[17], bus[18]
    p = bytearray(PROGRAM)
    for at in (51, 68, 74, 79):
        p[at] = 1
    p[137] = (0 if flags & 1 else 0x80) | (0x40 if flags & 2 else 0) | (0x20 if mode >= 2 else 0)
    p[138] = (t[5] // 5) & 0x0F
    struct.pack_into("<H", p, 139, 10000)
    w = size & 0x3F
    p[142] = w
    fixed = t[0] & 4
    p[144] = ((t[0] & 3) << 4) | (8 if fixed else 0)
    values = struct.unpack_from("<8I", t, 8)
    cares = struct.unpack_from("<8I", t, 40)
    n = max([i + 1 for i in range(8) if cares[i]] or [0])
    offset = struct.unpack_from("<H", t, 2)[0] & 0x0FFF
    if w and fixed and n:
        struct.pack_into("<H", p, 145, ((offset + n) * w - 1) & 0x0FFF)
    p[147:163] = pattern(values, n, w)
    p[163:179] = pattern(cares, n, w)
    return bytes(p)


def entry(bus, channels):
    vdd = struct.unpack_from("<q", bus, 0)[0]
    mode, flags, size, valid = bus[16] & 3, bus[17], bus[18], bus[19]
    e = bytearray(ENTRY)
    e[0:4] = b"SPI\0"
    e[1232:1236] = b"SPI\0"
    cs, sdi, sdo, clk = channels
    options = 1 | (2 if flags & 1 else 0) | (mode << 4) | (0 if flags & 8 else 0x40)
    options |= (0x100 if mode in (0, 1) else 0) | (0x800 if mode in (0, 2) else 0) | ((valid & 3) << 12)
    inputs = ([cs] if mode in (0, 1) else []) + [sdi] + ([sdo] if mode in (0, 2) else []) + [clk]
    struct.pack_into("<HH", e, 64, options, len(inputs))
    w = size & 0x3F
    word1 = 0x23E40 + ((w - 4) & 0x1F) + (0x80 if size < 4 or size > 35 else 0)
    struct.pack_into("<III", e, 80, 0x5300, word1, 0x8008)
    for i, c in enumerate(inputs):
        struct.pack_into("<i", e, 208 + 4 * i, c)
    struct.pack_into("<H", e, 1264, 255)
    half = int(vdd) // 2 if vdd >= 0 else -((-int(vdd)) // 2)  # toward zero, in 32 bits
    mv = int(half / 1000)
    struct.pack_into("<16i", e, 1268, *([mv] * 16))
    return bytes(e)


def main():
    mode, path = sys.argv[1], sys.argv[2]
    blob = open(path, "rb").read()
    head = BUS + (TRIGGER if mode == "program" else 16)
    size = head + (PROGRAM if mode == "program" else ENTRY)
    cases = len(blob) // size
    mismatches = 0
    for n in range(cases):
        case = blob[n * size:(n + 1) * size]
        bus, got = case[:BUS], case[head:]
        if mode == "program":
            want = program(bus, case[BUS:head])
        else:
            want = entry(bus, struct.unpack_from("<4i", case, BUS))
        if want != got:
            if mismatches == 0:
                at = next(i for i in range(len(want)) if want[i] != got[i])
                sys.stderr.write("case %d byte %d: want %02x got %02x\n" % (n, at, want[at], got[at]))
            mismatches += 1
    print("cases=%d" % cases)
    print("mismatches=%d" % mismatches)


main()
