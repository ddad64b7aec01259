#!/usr/bin/python3
"""A small model of an MDDI forward-link reader, written apart from the plug-in: it reads a raw
capture (one byte a sample), recovers the bits from the data-strobe pair, finds the wake-up and
the sub-frame header, splits packets with a packet table of the types the tests send, checks the
CRCs (with crcmod when it is installed, else by the bit-serial definition) and prints one line a
record: kind width position value name.

usage: mddi_model.py capture.bin STB D0 inverted first last
"""
import sys

try:
    import crcmod
    _crc = crcmod.mkCrcFun(0x18005, initCrc=0x8000, rev=True, xorOut=0)
except ImportError:  # pragma: no cover
    _crc = None


def crc16(data):
    if _crc is not None:
        return _crc(bytes(data))
    reg = 1
    for b in data:
        for j in range(8):
            bit = (b >> j) & 1
            out = (reg >> 15) & 1
            reg = (reg << 1) & 0xFFFF
            if out != bit:
                reg ^= 0x8005
    return int('{:016b}'.format(reg)[::-1], 2)


CRC, REV, NOREC, BYTES, HALF = 0x10, 0x4, 0x400, 0x1000, 0x2000
TABLE = {
    0x3BFF: ("Sub-frame Header Packet", 0, [("Unique Word", 2, 0), ("Reserved 1", 2, 0), ("Sub-frame Length", 4, 0),
                                             ("Protocol Version", 2, 0), ("Sub-frame Count", 2, 0),
                                             ("Media-frame Count", 4, 0), ("CRC", 2, CRC)]),
    0x0000: ("Filler Packet", 0, [("Filler Bytes", -4, 0), ("CRC", 2, CRC)]),
    0x0010: ("Video Stream Packet", 0, [("bClient ID", 2, 0), ("Video Data Format Descriptor", 2, 0),
                                        ("Pixel Data Attributes", 2, 0), ("X Left Edge", 2, 0), ("Y Top Edge", 2, 0),
                                        ("X Right Edge", 2, 0), ("Y Bottom Edge", 2, 0), ("X Start", 2, 0),
                                        ("Y Start", 2, 0), ("Pixel Count", 2, 0), ("Parameter CRC", 2, CRC),
                                        ("Pixel Data", -26, 0), ("Pixel Data CRC", 2, CRC)]),
    0x0090: ("Client Identification Packet", 0, [("bClient ID", 2, 0), ("Week of Manufacture", 1, 0),
                                                 ("Year of Manufacture", 1, 0), ("Length of Mfr Name", 2, 0),
                                                 ("Length of Product Name", 2, 0), ("Length of Serial Number", 2, 0),
                                                 ("Manufacturer Name String", 0, NOREC),
                                                 ("Product Name String", 0, NOREC),
                                                 ("Serial Number String", -14, BYTES), ("CRC", 2, CRC)]),
    0x004B: ("Display Power State Packet", 0, [("bClient ID", 2, 0), ("Power State", 2, 0), ("CRC", 2, CRC)]),
    0x0045: ("Link Shutdown Packet", 1, [("CRC", 2, CRC), ("All Zeros", -8, 0), ("Entering Hibernation", 4, 0)]),
}
RESERVED = ("Reserved", 0, [("Unfinished", 0, 0)])


class End(Exception):
    pass


class Reader:
    def __init__(self, samples, stb, d0, inverted, first, last):
        self.s, self.stb, self.d0, self.inv = samples, stb, d0, inverted
        self.i, self.last = first, min(last, len(samples) - 1)
        w = samples[first]
        self.prev = w & ((1 << stb) | (1 << d0))
        self.clock = ((w >> stb) & 1) ^ ((w >> d0) & 1) ^ inverted
        self.pos = first

    def symbol(self, strobe_only=False):
        mask = (1 << self.stb) | (1 << self.d0)
        while True:
            self.i += 1
            if self.i > self.last:
                raise End()
            w = self.s[self.i] & mask
            if w == self.prev:
                continue
            self.prev = w
            stb, d = (w >> self.stb) & 1, ((w >> self.d0) & 1) ^ self.inv
            level = stb if strobe_only else stb ^ d
            if level == self.clock:
                continue
            self.clock = level
            self.pos = self.i
            return self.i, d


def decode(samples, stb, d0, inv, first, last):
    out = [(0, 1, 0, 0, "")]
    r = Reader(samples, stb, d0, inv, first, last)
    rec = lambda kind, width, pos, value, name: out.append((kind, width, pos, value, name))
    state, search = 0, True
    try:
        while True:
            if state == 0:
                p, b = r.symbol()
                if not b:
                    continue
                wake, ok = p, True
                for _ in range(149):
                    p, b = r.symbol()
                    if not b:
                        ok = False
                        break
                if not ok:
                    continue
                zeros, end = 0, None
                while zeros < 50:
                    p, b = r.symbol(True)
                    if b == 0:
                        if zeros == 0:
                            end = p
                        zeros += 1
                    elif zeros:
                        ok = False
                        break
                if not ok:
                    continue
                rec(1, 1, wake, 1, "Wake-up")
                rec(2, 1, end, 0, "Wake-up")
                state, search = 1, True
            elif state == 1:
                if search:
                    reg, hist = 0, []
                    while True:
                        p, b = r.symbol()
                        hist.append(p)
                        reg = (b << 15) | (reg >> 1)
                        if reg == 20 and len(hist) >= 17:
                            at = hist[-17]
                            break
                    length = reg
                else:
                    length, at = 0, None
                    for k in range(16):
                        p, b = r.symbol()
                        at = p if k == 0 else at
                        length |= b << k
                    if length < 4:
                        search = True
                        continue
                search = False
                collected = [length & 0xFF, length >> 8]
                rec(3, 16, at, length, "Packet Length")
                state = 2
            else:
                data, where = [], []
                for k in range(length):
                    byte = 0
                    for j in range(8):
                        p, b = r.symbol()
                        if j == 0:
                            where.append(p)
                        byte |= b << j
                    data.append(byte)
                n = length
                ptype = data[0] | data[1] << 8
                name, ends, fields = TABLE.get(ptype, RESERVED)
                collected += data[:2]
                rec(4, 16, where[0], ptype, name)
                i = 2
                for fname, flen, flags in fields:
                    if i >= n:
                        break
                    rel = flen <= 0
                    size = 0 if flags & NOREC else (flen if not rel else n + flen)
                    if flags & HALF:
                        size //= 2
                    if size <= 0 or size > n - i:
                        continue
                    chunk = data[i:i + size]
                    collected += chunk
                    kind = 5
                    if flags & CRC:
                        good = len(collected) >= 3 and crc16(collected[:-2]) == (collected[-2] | collected[-1] << 8)
                        kind = 6 if good else 7
                        collected = []
                    if size > 4 or rel or flags & (BYTES | HALF):
                        for k, v in enumerate(chunk):
                            rec(kind, 8, where[i + k], v, fname if k == 0 else "")
                    else:
                        rec(kind, 8 * size, where[i], sum(v << (8 * k) for k, v in enumerate(chunk)), fname)
                    i += size
                if ends:
                    rec(0, 1, r.pos, 0, "")
                    state = 0
                else:
                    state = 1
    except End:
        pass
    if out[-1][0] != 0:
        out.append((0, 1, last, 0, ""))
    return out


def main():
    path, stb, d0, inv, first, last = sys.argv[1], *map(int, sys.argv[2:7])
    samples = open(path, 'rb').read()
    for kind, width, pos, value, name in decode(samples, stb, d0, inv, first, last):
        print(kind, width, pos, value, name)


if __name__ == '__main__':
    main()
