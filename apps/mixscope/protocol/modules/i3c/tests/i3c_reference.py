#!/usr/bin/env python3
"""An independent reader and reference for the I3C module's tests.

i3c_reference.py blocks FOLDER: reads the parameter, firmware and hardware blocks the module
test writes (i3c_param.bin 504 bytes, i3c_fw_*.bin 556, i3c_hw_*.bin 390) by their offsets.
i3c_reference.py crc FILE: each line "w,w,...;p,p,...;crc;errors" holds the 16-bit HDR-DDR words
of a frame in hexadecimal, their two parity bits (first << 1 | second), the CRC-5 the module
computed and its parity verdict per word (0/1 characters); the CRC-5 (x^5 + x^2 + 1, start
1Fh, most significant bit first) and the parity rule are recomputed here from the I3C
definitions.
i3c_reference.py A.html B.html ...: the character data of each rich text as html.parser reads
it, printed as one JSON list of texts in the order given.
Exits 0 when everything agrees; prints each difference otherwise."""
import json
from html.parser import HTMLParser
import struct
import sys

wrong = []


def check(name, got, want):
    if got != want:
        wrong.append(f"{name}: {got!r}, expected {want!r}")


def read(folder, name, size):
    with open(f"{folder}/{name}", "rb") as f:
        data = f.read()
    check(f"{name} size", len(data), size)
    return data


FW_PARAMS = 48 + 89
FW_COND = FW_PARAMS + 26


def blocks(folder):
    p = read(folder, "i3c_param.bin", 504)
    check("size", struct.unpack_from("<i", p, 0)[0], 504)
    check("protocol id", struct.unpack_from("<I", p, 4)[0], 2460)
    check("ExtPort", p[8], 0)
    check("thresholds", struct.unpack_from("<HH", p, 10), (900, 900))
    check("layout byte", p[14], 2)
    check("SampleRate", struct.unpack_from("<q", p, 16)[0], 10000000)
    check("waveform flag", p[28], 1)
    check("ExtPortChMask", struct.unpack_from("<H", p, 30)[0], 0x0FFF)
    check("channel masks", struct.unpack_from("<QQ", p, 32), (2**64 - 1, 2**64 - 1))
    check("marker", struct.unpack_from("<i", p, 408)[0], 5)
    check("SCL, SDA", struct.unpack_from("<ii", p, 412), (0, 1))
    check("triggers", p[420:432], bytes(12))
    check("packet", p[432:452], bytes(20))
    check("rate index", struct.unpack_from("<i", p, 484)[0], 1)
    check("startup", struct.unpack_from("<i", p, 496)[0], 0)

    off = read(folder, "i3c_fw_off.bin", 556)
    check("fw channels", off[8:10], bytes([0, 1]))
    check("fw param 8 (off)", off[FW_PARAMS + 8], 0x10)
    check("fw param 9 (off)", off[FW_PARAMS + 9], 0)
    check("fw condition (off)", off[FW_COND:FW_COND + 18], bytes(18))
    check("fw tail", off[307:], bytes(556 - 307))
    on = read(folder, "i3c_fw_on.bin", 556)
    check("fw param 8 (on)", on[FW_PARAMS + 8], 0x19)
    check("fw param 9 (on)", on[FW_PARAMS + 9], 0x84)
    cond = on[FW_COND:FW_COND + 18]
    check("condition byte 0", cond[0], 0xE3)
    check("condition byte 7", cond[7], 0x77)
    check("condition others", cond[1:7] + cond[8:], bytes([0xFF]) * 16)
    ext = read(folder, "i3c_fw_ext.bin", 556)
    check("fw channels (ExtPort)", ext[8:10], bytes([14, 15]))

    for name in ("i3c_hw_none.bin", "i3c_hw_addr.bin", "i3c_hw_ext.bin"):
        h = read(folder, name, 390)
        check(f"{name} head", (h[0],) + struct.unpack_from("<III", h, 1), (1, 0, 0x76543210, 8))
        check(f"{name} 129", h[129], 1)
        check(f"{name} options", struct.unpack_from("<H", h, 130)[0], 1)
        check(f"{name} count", struct.unpack_from("<H", h, 388)[0], 2)
    none = read(folder, "i3c_hw_none.bin", 390)
    check("no addresses: word 13", struct.unpack_from("<I", none, 13)[0], 0)
    check("no addresses: 17..64", none[17:65], bytes(48))
    check("LA channels", struct.unpack_from("<HH", none, 132), (0, 1))
    addr = read(folder, "i3c_hw_addr.bin", 390)
    check("word 13", struct.unpack_from("<I", addr, 13)[0], 0x06080000)
    want = [0x10, 0x20, 0x30, 0x40, 0x50, 0x60]
    for i, a in enumerate(want):
        check(f"entry {i}", struct.unpack_from("<II", addr, 17 + 8 * i), (0x00030000, a << 16))
        check(f"address byte {i}", addr[23 + 8 * i], a)
    check("after the sixth", addr[65:129], bytes(64))
    ext = read(folder, "i3c_hw_ext.bin", 390)
    check("ExtPort channels", struct.unpack_from("<HH", ext, 132), (9, 10))


def crc5(words):
    crc = 0x1F
    for w in words:
        for bit in range(15, -1, -1):
            fb = ((w >> bit) & 1) ^ ((crc >> 4) & 1)
            crc = (crc << 1) & 0x1F
            if fb:
                crc ^= 0b00101
    return crc


def parity_ok(w, bits):
    odd = 0
    for bit in range(15, 0, -2):
        odd ^= (w >> bit) & 1
    even = 1
    for bit in range(14, -1, -2):
        even ^= (w >> bit) & 1
    return bits == (odd << 1 | even)


def crc(path):
    frames = 0
    with open(path) as f:
        for n, line in enumerate(f):
            line = line.strip()
            if not line:
                continue
            ws, ps, c, errs = line.split(";")
            words = [int(x, 16) for x in ws.split(",")]
            pars = [int(x) for x in ps.split(",")]
            check(f"frame {n} crc", int(c, 16), crc5(words))
            verdict = "".join("0" if parity_ok(w, p) else "1" for w, p in zip(words, pars))
            check(f"frame {n} parity", errs, verdict)
            frames += 1
    check("frames", frames > 0, True)


class PlainText(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []

    def handle_data(self, data):
        self.parts.append(data)


def html(paths):
    texts = []
    for path in paths:
        reader = PlainText()
        with open(path, encoding="utf-8") as f:
            reader.feed(f.read())
        reader.close()
        texts.append("".join(reader.parts))
    print(json.dumps(texts))


def main():
    if all(a.endswith(".html") for a in sys.argv[1:]):
        html(sys.argv[1:])
        return 0
    if sys.argv[1] == "blocks":
        blocks(sys.argv[2])
    else:
        crc(sys.argv[2])
    for w in wrong:
        print(w)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
