#!/usr/bin/env python3
"""Reads the blocks the PMBus module writes, by the offsets of their layouts.

pmbus_blocks.py FOLDER: pmbus_param.bin (448), pmbus_hw.bin (390) and pmbus_fw.bin (556, a
307-byte block) as the defaults write them; pmbus_hw_user.bin and pmbus_fw_user.bin with user
channels 3 and 5, PEC checking, 8-bit addresses and the clock-stretching and timeout checks
with a 100000 ns timeout at 20 ns a sample.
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
    p = read(folder, "pmbus_param.bin", 448)
    check("size", struct.unpack_from("<i", p, 0)[0], 448)
    check("protocol id", struct.unpack_from("<I", p, 4)[0], 2350)
    check("fixed port", p[8], 1)
    check("thresholds", struct.unpack_from("<HH", p, 10), (1600, 1600))
    check("rate", struct.unpack_from("<Q", p, 16)[0], 50000000)
    check("waveform", p[28], 1)
    check("port mask", struct.unpack_from("<H", p, 30)[0], 0xC000)
    check("marker, scl, sda, mode, pec", struct.unpack_from("<5i", p, 408), (5, 14, 15, 0, 0))
    check("stretching", tuple(p[428:431]) + (p[436],), (0, 0, 0, 0))
    check("timeout", struct.unpack_from("<i", p, 432)[0], 0)

    for name, pec, eight, scl, sda in (("pmbus_hw.bin", 0, 0, 9, 10), ("pmbus_hw_user.bin", 1, 1, 3, 5)):
        h = read(folder, name, 390)
        check(f"{name} 0", h[0], 1)
        check(f"{name} words", struct.unpack_from("<III", h, 1), (0, 0x00013210, 0x000BAC65))
        check(f"{name} 13-128", set(h[13:129]), {0})
        check(f"{name} 129", h[129], 1)
        check(f"{name} flags", struct.unpack_from("<H", h, 130)[0], 1 | (2 if pec else 0) | (4 if eight else 0))
        check(f"{name} channels", struct.unpack_from("<HH", h, 132), (scl, sda))
        check(f"{name} 136-387", set(h[136:388]), {0})
        check(f"{name} 388", struct.unpack_from("<H", h, 388)[0], 2)

    for name, channels, byte3, samples in (("pmbus_fw.bin", (14, 15), 0, 0), ("pmbus_fw_user.bin", (3, 5), 0xF0, 5000)):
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
