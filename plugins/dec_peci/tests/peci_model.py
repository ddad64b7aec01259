#!/usr/bin/python3
"""A small model of PECI for the decoder's tests: reads a raw capture (one byte a sample, bit 0
the PECI line), finds the bits (a rising edge each; a high time of half the bit or more is a 1;
the bit before an idle line is the frame's last), parses each frame (timing pair, address,
timing bit, lengths, write bytes, FCS, read bytes, FCS) and checks the FCS with crcmod's CRC-8.
Prints one "code position" line a record (hexadecimal code) and the final position.

usage: peci_model.py capture.raw rate"""
import sys
from collections import Counter

import crcmod.predefined

crc8 = crcmod.predefined.mkCrcFun('crc-8')


def main():
    data = open(sys.argv[1], 'rb').read()
    rate = int(sys.argv[2])
    line = [b & 1 for b in data]
    rises = [i for i in range(1, len(line)) if line[i] and not line[i - 1]]
    falls = [i for i in range(1, len(line)) if not line[i] and line[i - 1]]
    periods = Counter(b - a for a, b in zip(rises, rises[1:]))
    nominal = periods.most_common(1)[0][0]
    fall_after = {}
    j = 0
    for r in rises:
        while j < len(falls) and falls[j] <= r:
            j += 1
        fall_after[r] = falls[j] if j < len(falls) else len(line) - 1
    # Frames: runs of bits whose next rising edge comes within 1.4 bit periods.
    frames, current = [], []
    for k, r in enumerate(rises):
        high = fall_after[r] - r
        nxt = rises[k + 1] if k + 1 < len(rises) else None
        last = nxt is None or nxt - r > 1.4 * nominal
        # (start, value, the frame's last bit: its period is out of tolerance)
        current.append((r, 1 if high * 2 >= nominal else 0, last))
        if last:
            frames.append(current)
            current = []
    out = [(0xF0000000, 0)]
    rate_bps = None
    spb = 0.0

    def byte(bits, at, flagged_one=False):
        # A 1 whose period runs into the idle line counts only where the format lets it (the
        # read and Ping FCS); elsewhere it reads as 0.
        v = 0
        for _, b, last in bits[at:at + 8]:
            v = v << 1 | (b if (not last or flagged_one) else 0)
        return v

    for bits in frames:
        if len(bits) < 3 + 8 + 16 + 8:
            continue
        out.append((0x90000000, bits[0][0]))
        addr = byte(bits, 2)
        out.append((0xE0000000 | addr, bits[2][0]))
        out.append((0x90000000, bits[10][0]))
        if rate_bps is None:
            rate_bps = rate * 8 // (bits[10][0] - bits[2][0])
            spb = rate / rate_bps
        wl, rl = byte(bits, 11), byte(bits, 19)
        out.append((0xD0000000 | wl, bits[11][0]))
        out.append((0xC0000000 | rl, bits[19][0]))
        p = 27
        head = bytes([addr, wl, rl])
        cmd = 0
        for i in range(wl):
            v = byte(bits, p)
            if i == 0:
                cmd = v
            out.append((0xB0000000 | i << 16 | cmd << 8 | v, bits[p][0]))
            head += bytes([v])
            p += 8
        fcs = byte(bits, p, flagged_one=(wl == 0))
        ok = crc8(head) == fcs
        kind = 0x60000000 if wl == 0 else 0x80000000
        out.append((kind | (0x100 if ok else 0) | fcs, bits[p][0]))
        last = bits[p + 7][0]
        p += 8
        if wl == 0:
            out.append((0xF0000000, last + nominal))
            continue
        if p >= len(bits):
            out.append((0xF0000000, last + int(spb)))
            continue
        resp = b''
        for k in range(rl):
            v = byte(bits, p)
            out.append((0xA0000000 | k << 16 | cmd << 8 | v, bits[p][0]))
            resp += bytes([v])
            p += 8
        fcs = byte(bits, p, flagged_one=True)
        out.append((0x70000000 | (0x100 if crc8(resp) == fcs else 0) | fcs, bits[p][0]))
        out.append((0xF0000000, bits[p + 7][0] + nominal))
    for code, pos in out:
        print('%08x %d' % (code, pos))
    print('end %d' % (len(line) - 1))
    print('rate %d' % (rate_bps or 0))


main()
