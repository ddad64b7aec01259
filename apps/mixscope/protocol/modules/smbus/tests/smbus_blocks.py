#!/usr/bin/env python3
"""Reads the blocks the SMBus module writes, by the offsets of their layouts.

smbus_blocks.py FOLDER: smbus_param.bin (448), smbus_filter.bin (368), smbus_hw.bin (390) and
smbus_fw.bin (556, a 307-byte block) as the defaults write them; smbus_hw_user.bin and
smbus_fw_user.bin on the extended port with PEC checking, 8-bit addresses and the violation
check with a 1000 ns timeout at 20 ns a sample.
Exits 0 when every field holds what it should; prints each wrong field otherwise."""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from smbus_family_blocks import check, check_fw, check_hw, check_param_tail, read, report  # noqa: E402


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
    check_param_tail(p)

    f = read(folder, "smbus_filter.bin", 368)
    check("filter size", struct.unpack_from("<i", f, 0)[0], 368)
    check("filter fields", set(f[4:]), {0})

    for name, mode, flags, scl, sda in (("smbus_hw.bin", 0, 0x1000, 0, 1), ("smbus_hw_user.bin", 0x1000, 0x1004, 9, 10)):
        check_hw(folder, name, (mode, 0x00101BA5, 0x000643DC), flags, scl, sda)
    h = read(folder, "smbus_hw.bin", 390)
    check("default hardware 132-135", tuple(h[132:136]), (0, 0, 1, 0))

    for name, channels, byte3, samples in (("smbus_fw.bin", (0, 1), 0, 0), ("smbus_fw_user.bin", (14, 15), 0x88, 50)):
        check_fw(folder, name, channels, byte3, samples)

    return report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
