#!/usr/bin/env python3
"""Reads the blocks the SMBus module writes, by the offsets of their layouts.

smbus_blocks.py FOLDER: smbus_param.bin (448), smbus_filter.bin (368), smbus_hw.bin (390) and
smbus_fw.bin (556, a 307-byte block) as the defaults write them; smbus_hw_user.bin and
smbus_fw_user.bin on the extended port with PEC checking, 8-bit addresses and the violation
check with a 1000 ns timeout at 20 ns a sample.
Exits 0 when every field holds what it should; prints each wrong field otherwise."""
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


def main(folder):
    p = read(folder, "smbus_param.bin", 448)
    check("size", struct.unpack_from("<i", p, 0)[0], 448)
    check("protocol id", struct.unpack_from("<I", p, 4)[0], 2390)
    check("port", p[8], 0)
    check("thresholds", struct.unpack_from("<HH", p, 10), (1600, 1600))
    check("rate", struct.unpack_from("<Q", p, 16)[0], 50000000)
    check("trace", p[28], 1)
    check("masks", struct.unpack_from("<QQ", p, 32), (2**64 - 1, 2**64 - 1))
    check("flag byte", p[48] & 0x0F, 1)
    check("marker, scl, sda, addressing, pec", struct.unpack_from("<5i", p, 408), (5, 0, 1, 0, 0))
    check("stretching", tuple(p[428:431]) + (p[436],), (0, 0, 0, 0))
    check("timeout", struct.unpack_from("<i", p, 432)[0], 0)

    f = read(folder, "smbus_filter.bin", 368)
    check("filter size", struct.unpack_from("<i", f, 0)[0], 368)
    check("filter fields", set(f[4:]), {0})

    for name, mode, flags, scl, sda in (("smbus_hw.bin", 0, 0x1000, 0, 1), ("smbus_hw_user.bin", 0x1000, 0x1004, 9, 10)):
        h = read(folder, name, 390)
        check(f"{name} 0", h[0], 1)
        check(f"{name} words", struct.unpack_from("<III", h, 1), (mode, 0x00101BA5, 0x000643DC))
        check(f"{name} 13-128", set(h[13:129]), {0})
        check(f"{name} 129", h[129], 1)
        check(f"{name} flags", struct.unpack_from("<H", h, 130)[0], flags)
        check(f"{name} channels", struct.unpack_from("<HH", h, 132), (scl, sda))
        check(f"{name} 136-387", set(h[136:388]), {0})
        check(f"{name} 388", struct.unpack_from("<H", h, 388)[0], 2)
    h = read(folder, "smbus_hw.bin", 390)
    check("default hardware 132-135", tuple(h[132:136]), (0, 0, 1, 0))

    for name, channels, byte3, samples in (("smbus_fw.bin", (0, 1), 0, 0), ("smbus_fw_user.bin", (14, 15), 0x88, 50)):
        f = read(folder, name, 556)
        check(f"{name} channels", (f[8], f[9]), channels)
        check(f"{name} beyond the block", set(f[307:]), {0})
        area = f[137:137 + 26]
        check(f"{name} area 0-2", tuple(area[0:3]), (0, 0, 0))
        check(f"{name} area 3", area[3], byte3)
        check(f"{name} timeout", area[4] | area[5] << 8 | area[6] << 16, samples)
        check(f"{name} area 7-25", set(area[7:]), {0})

    for w in wrong:
        print(w)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
