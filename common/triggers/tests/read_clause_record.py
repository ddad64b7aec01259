#!/usr/bin/python3
"""Reads a saved 2288-byte clause-trigger record by the offsets of its layout and prints its
fields as name=value lines (decimal), for a test to compare with what it wrote.

usage: read_clause_record.py <record.bin>"""
import struct
import sys


def main():
    r = open(sys.argv[1], 'rb').read()
    if len(r) != 2288:
        sys.exit('a clause-trigger record is 2288 bytes, not %d' % len(r))
    f = {}
    f['size'], f['version'], f['flags'] = struct.unpack_from('<HHI', r, 0)
    f['delay'], = struct.unpack_from('<Q', r, 8)
    f['pass'], f['type'] = struct.unpack_from('<II', r, 24)
    f['rate'], f['position'] = struct.unpack_from('<QQ', r, 32)
    for n, slot in enumerate(struct.unpack_from('<16I', r, 48)):
        f['slot%d' % n] = slot
    f['valueset'] = r[230]
    f['encoderate'], = struct.unpack_from('<Q', r, 232)
    f['start'] = r[243] & 0xF
    for s in range(8):
        e = 244 + 7 * s
        f['s%d.amask' % s] = r[e]
        f['s%d.actl' % s], = struct.unpack_from('<H', r, e + 1)
        f['s%d.bmask' % s] = r[e + 3]
        f['s%d.bctl' % s], = struct.unpack_from('<H', r, e + 4)
        f['s%d.link' % s] = r[e + 6] & 0xF
    for c in range(2):
        f['cs%d.next' % c] = r[300 + 2 * c] & 0xF
        f['cs%d.link' % c] = r[300 + 2 * c] >> 4
        f['cs%d.flags' % c] = r[301 + 2 * c]
        f['counter%d' % c], = struct.unpack_from('<I', r, 304 + 4 * c)
        f['timer%d' % c], = struct.unpack_from('<Q', r, 312 + 8 * c)
    f['option329'], = struct.unpack_from('<I', r, 329)
    f['last'] = r[2287]
    for k in sorted(f):
        print('%s=%d' % (k, f[k]))


if __name__ == '__main__':
    main()
