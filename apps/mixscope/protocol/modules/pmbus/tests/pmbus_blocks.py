#!/usr/bin/env python3
"""Reads the blocks the PMBus module writes, by the offsets of their layouts.

pmbus_blocks.py FOLDER: pmbus_param.bin (448), pmbus_hw.bin (390) and pmbus_fw.bin (556, a
307-byte block) as the defaults write them; pmbus_hw_user.bin and pmbus_fw_user.bin with user
channels 3 and 5, PEC checking, 8-bit addresses and the clock-stretching and timeout checks
with a 100000 ns timeout at 20 ns a sample.
Exits 0 when every field holds what it should; prints each wrong field otherwise."""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "smbus", "tests"))
from smbus_family_blocks import check, check_fw, check_hw, check_param_tail, read, report  # noqa: E402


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
    check_param_tail(p)

    for name, pec, eight, scl, sda in (("pmbus_hw.bin", 0, 0, 9, 10), ("pmbus_hw_user.bin", 1, 1, 3, 5)):
        check_hw(folder, name, (0, 0x00013210, 0x000BAC65), 1 | (2 if pec else 0) | (4 if eight else 0), scl, sda)

    for name, channels, byte3, samples in (("pmbus_fw.bin", (14, 15), 0, 0), ("pmbus_fw_user.bin", (3, 5), 0xF0, 5000)):
        check_fw(folder, name, channels, byte3, samples)

    return report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
