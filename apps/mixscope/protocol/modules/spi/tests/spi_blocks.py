#!/usr/bin/env python3
"""Reads the blocks the SPI module writes, by the offsets of their layouts.

spi_blocks.py FOLDER: spi_param.bin (480), spi_fw.bin (798) and spi_hw.bin (390) as the defaults
write them; spi_fw_alt.bin and spi_hw_alt.bin with chip select active high, the falling clock
edge, LSB first and idle time 0. Exits 0 when every field holds what it should; prints each wrong
field otherwise."""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import check, i32, nonzero_except, read, report  # noqa: E402


def param(p):
    check("size", i32(p, 0), 480)
    check("protocol id", struct.unpack_from("<I", p, 4)[0], 2260)
    check("port", p[8], 0)
    check("threshold", struct.unpack_from("<H", p, 10)[0], 1600)
    check("sample rate", struct.unpack_from("<Q", p, 16)[0], 10000000)
    check("trace flag", p[28], 1)
    check("masks", struct.unpack_from("<qq", p, 32), (-1, -1))
    check("flag byte bits 0-3", p[48] & 0x0F, 1)
    want = {408: 3, 412: 0, 416: 1, 420: 2, 424: 3, 440: 0, 444: 0, 448: 0, 452: 8, 456: 0, 460: 0,
            464: 50, 468: 2, 472: 0}
    for off, value in want.items():
        check(f"param {off}", i32(p, off), value)


def fw(f, idle_flags, idle):
    check("leading zeros", f[0:8], bytes(8))
    check("channels", tuple(f[8:12]), (0, 1, 2, 3))
    check("byte 137", f[137], idle_flags)
    check("byte 138", f[138], 0)
    check("idle", tuple(f[139:142]), idle)
    check("data bits", f[142], 8)
    check("byte 191", f[191], 8)
    used = set(range(8, 12)) | {137, 138, 139, 140, 141, 142, 191}
    check("other bytes", nonzero_except(f, used, end=798), [])


def hw(h, mode):
    check("byte 0", h[0], 1)
    check("words 1, 5, 9", struct.unpack_from("<III", h, 1), (0x5300, 0x20064, 0x8008))
    check("byte 129", h[129], 1)
    check("mode", struct.unpack_from("<H", h, 130)[0], mode)
    check("channels", struct.unpack_from("<HHHH", h, 132), (1, 2, 3, 0))
    check("word 388", struct.unpack_from("<H", h, 388)[0], 4)
    used = set(range(0, 13)) | set(range(129, 140)) | {388, 389}
    check("other bytes", nonzero_except(h, used, end=390), [])


folder = sys.argv[1]
param(read(folder, "spi_param.bin", 480))
fw(read(folder, "spi_fw.bin", 798), 0x20, (50, 0, 0))
hw(read(folder, "spi_hw.bin", 390), 0x943)
fw(read(folder, "spi_fw_alt.bin", 798), 0xC0, (0, 0, 0))
hw(read(folder, "spi_hw_alt.bin", 390), 0x90D)
sys.exit(report())
