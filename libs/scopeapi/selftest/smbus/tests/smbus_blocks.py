"""Packs the SMBus self test's limit block and decoder entries from their byte tables, as hex on
standard output: "limit <hex>" for `limit <version> <strict>`, "decoders <hex>" (two 1,336-byte
entries) for `decoders <version>`."""
import struct
import sys


def limit_block(version, strict):
    b = bytearray(4096)

    def q(offset, value):
        struct.pack_into("<q", b, offset, value)

    b[0] = 1
    q(8, 100000 if strict else 10000)
    q(16, 100000)
    b[26] = 1
    q(32, 5000000 if strict else 4000000)
    q(48, 5300000 if strict else 4700000)
    q(64, 500000 if strict else (300000 if version == 0 else 0))
    q(80, 5000000 if strict else 250000)
    q(96, 5600000 if strict else 4000000)
    q(112, 5000000 if strict else 4700000)
    q(128, 4000000)
    q(136, 4500000 if strict else 50000000)
    for offset in (152, 168, 184, 200):
        q(offset, 30000 if strict else 1000000)
    q(208, 5500000 if strict else 4700000)
    struct.pack_into("<H", b, 288, 0xF780)
    b[290:294] = bytes([0x3F, 0xF8, 0xFF, 0x0F])
    q(304, -1 if strict else 800000)
    q(312, 3301000 if strict else (2100000 if version == 0 else 1350000))
    q(320, 3300000)
    b[360] = 0xFD
    b[361:363] = bytes([0xFC, 0x03])
    return bytes(b)


def decoder_entry(name, version, flags):
    e = bytearray(1336)
    e[0:len(name) + 1] = name + b"\0"
    struct.pack_into("<I", e, 64, 0x20001)
    struct.pack_into("<I", e, 80, 0x80000E00)
    struct.pack_into("<I", e, 84, 0xAB8CF645)
    struct.pack_into("<I", e, 88, 17)
    struct.pack_into("<i", e, 208, 0)
    struct.pack_into("<i", e, 212, 1)
    e[1232:1232 + len(name) + 1] = name + b"\0"
    struct.pack_into("<H", e, 1264, 255)
    e[1266] = flags
    for k in range(16):
        struct.pack_into("<i", e, 1268 + 4 * k, 1450 if version == 0 else 1075)
    return bytes(e)


def main():
    what = sys.argv[1]
    version = int(sys.argv[2])
    if what == "limit":
        print("limit " + limit_block(version, sys.argv[3] == "1").hex())
    else:
        print("decoders " + (decoder_entry(b"SMBus", version, 0) + decoder_entry(b"I2C", version, 16)).hex())


if __name__ == "__main__":
    main()
