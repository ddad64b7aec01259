#!/usr/bin/python3
"""Packs clause programs into their firmware form, read straight from the byte table of the
packed layout: an independent second packer for the C++ one.

usage: pack_clause.py <programs.bin> <packed.bin>
programs.bin holds 88-byte programs back to back; packed.bin receives 89 bytes for each."""
import struct
import sys


def bit(value, n):
    return (value >> n) & 1


def nibbles(values, size):
    out = bytearray(size)
    for slot, v in enumerate(values):
        out[slot // 2] |= (v & 0xF) << (4 * (slot % 2))
    return out


def pack(p):
    assert len(p) == 88
    start = p[3] & 0xF
    first, second, link = [], [], []
    for k in range(8):
        e = p[4 + 7 * k: 11 + 7 * k]
        first.append((e[0], struct.unpack_from('<H', e, 1)[0]))
        second.append((e[3], struct.unpack_from('<H', e, 4)[0]))
        link.append(e[6] & 0xF)
    extra = [(p[60], p[61]), (p[62], p[63])]
    c1, c2 = struct.unpack_from('<II', p, 64)
    t1, t2 = struct.unpack_from('<QQ', p, 72)

    def words(branches):
        return b''.join(struct.pack('<H', m | ((w & 0xF) << 8)) for m, w in branches)

    def bitbyte(branches, n):
        return sum(bit(w, n) << k for k, (_, w) in enumerate(branches))

    def extrabits(n):
        return bit(extra[0][1], n) | (bit(extra[1][1], n) << 1)

    out = bytearray()
    out += p[0:3]                                                    # 0
    out += words(first)                                              # 3
    out.append(bitbyte(first, 8))                                    # 19 AND
    out += nibbles([start] + [(w >> 4) & 0xF for _, w in first]
                   + [extra[0][0] & 0xF, extra[1][0] & 0xF, 0], 6)   # 20 next
    out += nibbles(link + [extra[0][0] >> 4, extra[1][0] >> 4], 5)   # 26 jump
    out.append(bitbyte(first, 9))                                    # 31 trigger
    out.append(extrabits(0))                                         # 32
    out.append(bitbyte(first, 14))                                   # 33 reset counter 1
    out.append(extrabits(5))                                         # 34
    out.append(bitbyte(first, 15))                                   # 35 reset counter 2
    out.append(extrabits(6))                                         # 36
    out.append(bitbyte(first, 10))                                   # 37 start timer 1
    out.append(extrabits(1))                                         # 38
    out.append(bitbyte(first, 11))                                   # 39 start timer 2
    out.append(extrabits(2))                                         # 40
    out += bytes(4)                                                  # 41
    out += struct.pack('<HH', c1 & 0x7FFF, c2 & 0x7FFF)              # 45
    out += (t1 & (2 ** 48 - 1)).to_bytes(6, 'little')                # 49
    out += (t2 & (2 ** 48 - 1)).to_bytes(6, 'little')                # 55
    out += words(second)                                             # 61
    out.append(bitbyte(second, 8))                                   # 77
    out += nibbles([(w >> 4) & 0xF for _, w in second], 4)           # 78
    for n in (9, 14, 15, 10, 11):                                    # 82-86
        out.append(bitbyte(second, n))
    out += bytes(2)                                                  # 87
    assert len(out) == 89
    return bytes(out)


def main():
    data = open(sys.argv[1], 'rb').read()
    if len(data) % 88:
        sys.exit('programs file is not a whole number of 88-byte programs')
    with open(sys.argv[2], 'wb') as f:
        for i in range(0, len(data), 88):
            f.write(pack(data[i:i + 88]))


if __name__ == '__main__':
    main()
