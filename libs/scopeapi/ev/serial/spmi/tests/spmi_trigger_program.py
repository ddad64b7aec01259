#!/usr/bin/python3
# Lays out the MIPI SPMI test's 464-byte raw trigger program from the 40 bytes of the SPMI
# trigger settings, by the program's byte table, and compares it with what the library built.
# Input: a file of cases, each 40 trigger bytes followed by the 464 bytes built.
# Output: "cases=N" and "mismatches=M", and the first mismatch on standard error.
import struct
import sys

SETTINGS = 40
PROGRAM = 464


def program(t):
    command, command_mask, slave, slave_mask = t[0], t[1], t[2], t[3]
    register, register_mask = struct.unpack_from("<HH", t, 4)
    data = t[8:24]
    data_masks = t[24:40]
    p = bytearray(PROGRAM)
    # 48..136: the packed one-state clause program.
    for at in (51, 68, 74, 79):
        p[at] = 1
    p[140] = 0x4B
    p[145] = (slave & 0xF) | ((slave_mask & 0xF) << 4)
    p[146] = command
    p[147] = command_mask
    struct.pack_into("<HH", p, 148, register, register_mask)
    p[152:168] = data
    p[168:184] = data_masks
    return bytes(p)


def main():
    blob = open(sys.argv[1], "rb").read()
    size = SETTINGS + PROGRAM
    cases = len(blob) // size
    mismatches = 0
    for n in range(cases):
        case = blob[n * size:(n + 1) * size]
        want = program(case[:SETTINGS])
        got = case[SETTINGS:]
        if want != got:
            if mismatches == 0:
                at = next(i for i in range(PROGRAM) if want[i] != got[i])
                sys.stderr.write("case %d byte %d: want %02x got %02x\n" % (n, at, want[at], got[at]))
            mismatches += 1
    print("cases=%d" % cases)
    print("mismatches=%d" % mismatches)


main()
