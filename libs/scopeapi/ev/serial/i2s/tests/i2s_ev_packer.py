#!/usr/bin/python3
"""Lays out what the I2S EV test writes from its settings, by the byte tables of its set-up, and
compares it with what the library wrote.

  program CASES  each case: the first 20 bytes of the I2S bus block, the first 24 bytes of the I2S
                 trigger block, then the 78-byte raw trigger program the test built: bytes 0..47
                 zero; 48 0x80; 51 the word size - 1 in its low five bits; 58 the trigger kind's
                 low two bits in bits 0..1 and the audio channel in bits 4..5; 59..60 the
                 duration (frames - 1); 61 the comparison in bits 0..2; 62, 66, 70, 74 the first
                 value, its mask, the second value and its mask, each shifted left by
                 (32 - word size) mod 32 within 32 bits
  entry CASES    each case: the first 20 bytes of the bus block, the SCK, WS and SD channels
                 (three int32), then the 1,336-byte decoder entry the test built: "I2S" twice,
                 option word 1, three inputs, settings word = the word size (8 bits) | 0x31 << 16
                 | the mode's low four bits << 24, the inputs, 255 at 1264 and sixteen thresholds
                 of half the supply (its low 32 bits, µV) in mV
Prints "cases=N" and "mismatches=M", and the first mismatch on standard error.
"""
import struct
import sys

BUS = 20
TRIGGER = 24
PROGRAM = 78
ENTRY = 1336


def program(bus, t):
    ws = bus[18] + 1
    method = t[0]
    p = bytearray(PROGRAM)
    p[48] = 0x80
    p[51] = bus[18] & 0x1F
    p[58] = (method & 3) | (((method >> 3) & 3) << 4)
    p[59:61] = t[20:22]
    p[61] = (method >> 5) & 7
    shift = (32 - ws) % 32
    for i, at in enumerate((4, 8, 12, 16)):
        v = struct.unpack_from("<I", t, at)[0]
        struct.pack_into("<I", p, 62 + 4 * i, (v << shift) & 0xFFFFFFFF)
    return bytes(p)


def entry(bus, channels):
    vdd = struct.unpack_from("<q", bus, 0)[0]
    e = bytearray(ENTRY)
    e[0:4] = b"I2S\0"
    e[1232:1236] = b"I2S\0"
    struct.pack_into("<HH", e, 64, 1, 3)
    word = ((bus[18] + 1) & 0xFF) | (0x31 << 16) | ((bus[16] & 0x0F) << 24)
    struct.pack_into("<III", e, 80, word, 0, 0)
    struct.pack_into("<iii", e, 208, *channels)
    struct.pack_into("<I", e, 1264, 255)
    low = vdd & 0xFFFFFFFF
    low = low - (1 << 32) if low & 0x80000000 else low
    half = int(low / 2)
    struct.pack_into("<16i", e, 1268, *([int(half / 1000)] * 16))
    return bytes(e)


def main():
    mode = sys.argv[1]
    blob = open(sys.argv[2], "rb").read()
    size = BUS + (TRIGGER + PROGRAM if mode == "program" else 12 + ENTRY)
    cases = len(blob) // size
    mismatches = 0
    for n in range(cases):
        case = blob[n * size:(n + 1) * size]
        bus = case[:BUS]
        if mode == "program":
            want, got = program(bus, case[BUS:BUS + TRIGGER]), case[BUS + TRIGGER:]
        else:
            want, got = entry(bus, struct.unpack_from("<iii", case, BUS)), case[BUS + 12:]
        if want != got:
            if mismatches == 0:
                at = next(i for i in range(len(want)) if want[i] != got[i])
                sys.stderr.write("case %d byte %d: want %02x got %02x\n" % (n, at, want[at], got[at]))
            mismatches += 1
    print("cases=%d" % cases)
    print("mismatches=%d" % mismatches)


main()
