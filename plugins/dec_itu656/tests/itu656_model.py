#!/usr/bin/python3
"""A small model of a BT.656 reader, written from ITU-R BT.656 apart from the plug-in: it reads a
raw capture (two bytes a sample, little-endian; clock on bit 0, Data 0 .. Data n-1 on bits 1 ..
n), takes a word at each rising clock edge, and prints one line a record as the decoder codes
them: code (hexadecimal) and position. References are FF 00 00 XY; an XY is valid when it is one
of the eight codes of the standard's table; H tells EAV (1) from SAV (0); the words after an SAV
are Cb Y Cr Y ...; the blanking after an EAV is one record at its first word.

usage: itu656_model.py capture.bin bits
"""
import sys

# The eight valid XY words (8-bit form) of BT.656's table, by F V H.
VALID_XY = {0x80, 0x9D, 0xAB, 0xB6, 0xC7, 0xDA, 0xEC, 0xF1}


def words(raw, bits):
    samples = [raw[i] | raw[i + 1] << 8 for i in range(0, len(raw) - 1, 2)]
    clock = samples[0] & 1
    for pos, s in enumerate(samples):
        c = s & 1
        if c and not clock:
            yield pos, (s >> 1) & ((1 << bits) - 1)
        clock = c


def decode(raw, bits):
    ones, chroma = (1 << bits) - 1, 1 << (bits - 1)
    w = list(words(raw, bits))
    out = [(0x80000000, 0)]
    i, state, blank_start, phase = 0, 'idle', None, 0
    kinds = [0x02000000, 0x01000000, 0x04000000, 0x01000000]
    while i < len(w):
        pos, v = w[i]
        if v == ones and i + 3 < len(w) and w[i + 1][1] == 0 and w[i + 2][1] == 0:
            if blank_start is not None:
                out.append((0x20000000, blank_start))
                blank_start = None
            xy = w[i + 3][1]
            x8 = xy >> (bits - 8)
            bad = x8 not in VALID_XY or (bits == 10 and xy & 3)
            eav = (x8 >> 4) & 1
            out.append(((0x10000000 if eav else 0x40000000) + xy + (0x00800000 if bad else 0), pos))
            state, phase = ('blank' if eav else 'active'), 0
            i += 4
            continue
        if state == 'active':
            out.append((kinds[phase] + v, pos))
            phase = (phase + 1) % 4
        elif state == 'blank' and blank_start is None and v == chroma:
            blank_start = pos
        i += 1
    if blank_start is not None:
        out.append((0x20000000, blank_start))
    return out


def main():
    raw = open(sys.argv[1], 'rb').read()
    bits = int(sys.argv[2])
    for code, pos in decode(raw, bits):
        print('%08X %d' % (code, pos))


if __name__ == '__main__':
    main()
