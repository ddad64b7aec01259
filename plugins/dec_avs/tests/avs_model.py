#!/usr/bin/python3
"""A small model of the AVSBus frames, run on the bits a capture carries at its falling clock
edges: argv[1] is the version ("1.x" or "2.0"), argv[2] a file of lines "m s" (MData and SData at
each falling edge, in order). Prints the record codes of the MData frames on one line and of the
SData frames on the next, in hexadecimal. 1.x: 32-bit frames from the first edge, none all ones.
2.0: 48-bit frames back to back from the first edge."""
import sys


def value(bits, first, width):
    v = 0
    for b in bits[first:first + width]:
        v = v << 1 | b
    return v


def crc3(bits):
    """The remainder of the bits and three zeros divided by x^3 + x + 1."""
    reg = 0
    for b in list(bits) + [0, 0, 0]:
        reg = reg << 1 | b
        if reg & 8:
            reg ^= 0xB
    return reg


def check(bits, first):
    received = value(bits, first, 3)
    return 0xB0000000 | received | (0x08000000 if crc3(bits[:first]) != received else 0)


def v1x(m, s):
    master, slave, expected = [], [], None
    for f in range(len(m) // 32):
        mb, sb = m[32 * f:32 * f + 32], s[32 * f:32 * f + 32]
        cmd = value(mb, 2, 2)
        master += [0x40000000 | value(mb, 0, 2), 0xF0000000 | cmd, 0xC0000000 | mb[4], 0xD0000000 | value(mb, 5, 4),
                   0x60000000 | value(mb, 9, 4), (0x80000000 if cmd == 3 else 0xE0000000) | value(mb, 13, 16),
                   check(mb, 29)]
        if all(sb):
            slave.append(0x10000000)
        else:
            read = expected == 3 or (expected is None and 0 in sb[8:29])
            slave += [0x50000000 | value(sb, 0, 2), 0x20000000 | sb[2], 0x30000000 | value(sb, 3, 5)]
            if read:
                slave += [0xE0000000 | value(sb, 8, 16), 0x90000000 | value(sb, 24, 5)]
            else:
                slave.append(0x70000000 | value(sb, 8, 21))
            slave.append(check(sb, 29))
        expected = cmd
    return master, slave


MASTER48 = [(0, 8, 0x40000000), (8, 1, 0x93000000), (9, 4, 0x48000000), (13, 2, 0xF0000000), (15, 1, 0x94000000),
            (16, 1, 0xC0000000), (17, 4, 0xD0000000), (21, 2, 0x60010000), (23, 1, 0x94000000),
            (24, 2, 0x60020000), (26, 5, 'D1'), (31, 1, 0x94000000), (32, 7, 'D2'), (39, 1, 0x94000000),
            (40, 4, 'D3')]
READ_TAIL = [0xE0040000, 0xE0050000, 0xE0060000, 0x91010000, 0x91020000]
OTHER_TAIL = [0x92010000, 0x92020000, 0x92030000, 0x92040000, 0x92050000]
TAIL = [(13, 2), (16, 7), (24, 7), (32, 7), (40, 4)]


def v20(m, s):
    master, slave, previous = [], [], None
    for f in range(len(m) // 48):
        mb, sb = m[48 * f:48 * f + 48], s[48 * f:48 * f + 48]
        cmd = value(mb, 13, 2)
        data = 0x80000000 if cmd in (2, 3) else 0xE0000000
        for first, width, code in MASTER48:
            if isinstance(code, str):
                code = data | int(code[1]) << 16
            master.append(code | (0 if first == 0 else value(mb, first, width)))
        master += [check(mb, 44), 0x94000000 | mb[47]]
        if f == 0:
            slave.append(0x54000000 | value(sb, 0, 7))  # the first frame follows the start's pause
        else:
            slave += [0x50000000 | value(sb, 0, 2), 0x90000000 | value(sb, 2, 5)]
        slave += [0x20000000 | sb[7], 0x30000000 | value(sb, 8, 5)]
        codes = READ_TAIL if previous == 3 else OTHER_TAIL
        for k, (first, width) in enumerate(TAIL):
            slave.append(codes[k] | value(sb, first, width))
            if k < 4:
                slave.append(0x94000000 | sb[first + width])
        slave += [check(sb, 44), 0x94000000 | sb[47]]
        previous = cmd
    return master, slave


def main():
    pairs = [tuple(int(x) for x in line.split()) for line in open(sys.argv[2]) if line.strip()]
    m = [p[0] for p in pairs]
    s = [p[1] for p in pairs]
    master, slave = (v20 if sys.argv[1] == '2.0' else v1x)(m, s)
    print(' '.join('%08x' % c for c in master))
    print(' '.join('%08x' % c for c in slave))


main()
