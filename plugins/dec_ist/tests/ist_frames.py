#!/usr/bin/python3
"""IST Manchester frames for the tests, written from the line's public frame layout: two SYNC
bits (1, 1), R/W (1 read, 0 write), a 7-bit address, two dummy bits in read frames, a data byte
and a 3-bit CRC, every field most significant bit first; a 1 is sent high then low, a 0 low then
high, each half one half-bit time long. The CRC is this script's own: the remainder of the 16
message bits (R/W, address, data) times x^3 divided by x^3 + x + 1.

  frames SEED COUNT IDLE    random frames on a line idling at IDLE (0 or 1), each at a half-bit
                            time of its own (9 to 11 samples, every edge moved by up to a sample),
                            some with a wrong CRC and some broken (cut to 20 bits, or a second
                            SYNC bit of 0). Prints "line LEVEL END" (the level at sample 0 and the
                            capture's last sample), "changes P..." (the samples where the line
                            toggles) and per frame "frame KIND RW ADDRESS DATA CRC FIRST BITS...":
                            KIND good, badcrc or broken; CRC the one sent; FIRST the frame's first
                            edge; BITS the first sample of each bit sent.
"""
import random
import sys


def crc3(rw, address, data):
    r = ((rw & 1) << 15 | (address & 0x7F) << 8 | (data & 0xFF)) << 3
    for bit in range(18, 2, -1):
        if r >> bit & 1:
            r ^= 0b1011 << (bit - 3)
    return r


def field(value, width):
    return [(value >> (width - 1 - i)) & 1 for i in range(width)]


def frames(seed, count, idle):
    rng = random.Random(seed)
    level = idle
    t = 40
    changes = []
    out = []

    def put(new_level, at):
        nonlocal level
        if new_level != level:
            changes.append(at)
            level = new_level

    for _ in range(count):
        # Within a tenth of the range's unit: a burst starts at an interval below three units, and
        # a frame opening with a whole bit's length (a second SYNC bit of 0 from a high line)
        # stays below that.
        half = rng.uniform(9, 11)
        rw = rng.randrange(2)
        address = rng.randrange(128)
        data = rng.randrange(256)
        crc = crc3(rw, address, data)
        r = rng.random()
        kind = 'good' if r < 0.7 else 'badcrc' if r < 0.85 else 'broken'
        if kind == 'badcrc':
            crc ^= rng.randrange(1, 8)
        bits = [1, 1, rw] + field(address, 7) + ([rng.randrange(2), rng.randrange(2)] if rw else [])
        bits += field(data, 8) + field(crc, 3)
        if kind == 'broken':
            if rng.random() < 0.5 and not rw:
                bits = bits[:20]
            else:
                bits[1] = 0
        starts = []
        first = None
        for k, b in enumerate(bits):
            at = t + 2 * k * half
            starts.append(int(round(at)))
            for h, cell in enumerate((b, 1 - b)):
                edge = int(round(at + h * half + rng.uniform(-1, 1)))
                if cell != level and first is None:
                    first = edge
                put(cell, edge)
        end = int(round(t + 2 * len(bits) * half))
        put(idle, end)
        out.append((kind, rw, address, data, crc, first, starts))
        t = end + int(rng.uniform(12, 30) * half)
    print('line %d %d' % (idle, t))
    print('changes ' + ' '.join(str(c) for c in changes))
    for kind, rw, address, data, crc, first, starts in out:
        print('frame %s %d %d %d %d %d %s' % (kind, rw, address, data, crc, first, ' '.join(map(str, starts))))


if __name__ == '__main__':
    frames(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]))
