#!/usr/bin/env python3
"""Reads the blocks the MDIO module writes, by the offsets of their layouts.

mdio_blocks.py FOLDER: mdio_param.bin (432), mdio_fw.bin (374) and mdio_hw.bin (390) as the
defaults write them; mdio_fw_short.bin and mdio_hw_short.bin with MDC 4, MDIO 5, no turnaround
bypass and a 3-bit preamble. Exits 0 when every field holds what it should; prints each wrong
field otherwise."""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import check, nonzero_except, read, report  # noqa: E402


def fw(data, mdc, mdio, byte137, byte138):
    check("fw channels", (data[8], data[9]), (mdc, mdio))
    check("fw 137", data[137], byte137)
    check("fw 138", data[138], byte138)
    check("fw other bytes", nonzero_except(data, (8, 9, 137, 138), end=374), [])


def hw(h, mdc, mdio, preamble):
    check("hw byte 0", h[0], 1)
    check("hw word 1", struct.unpack_from("<I", h, 1)[0], 0)
    check("hw constant", struct.unpack_from("<I", h, 5)[0], 0x65543210)
    check("hw preamble word", struct.unpack_from("<I", h, 9)[0], (preamble << 6) | 0x1A)
    check("hw 129", h[129], 1)
    check("hw 130", struct.unpack_from("<H", h, 130)[0], 0x4001)
    check("hw channels", struct.unpack_from("<HH", h, 132), (mdc, mdio))
    check("hw entries", struct.unpack_from("<H", h, 388)[0], 2)
    known = set(range(0, 13)) | {129, 130, 131, 132, 133, 134, 135, 388, 389}
    check("hw other bytes", nonzero_except(h, known, end=390), [])


folder = sys.argv[1]
p = read(folder, "mdio_param.bin", 432)
check("size", struct.unpack_from("<i", p, 0)[0], 432)
check("protocol id", struct.unpack_from("<I", p, 4)[0], 2330)
check("ExtPort", p[8], 0)
check("thresholds", struct.unpack_from("<HH", p, 10), (1600, 1600))
check("layout byte", p[14], 0)
check("SampleRate", struct.unpack_from("<q", p, 16)[0], 50000000)
check("waveform flag", p[28], 1)
check("channel masks", struct.unpack_from("<QQ", p, 32), (2**64 - 1, 2**64 - 1))
check("marker", struct.unpack_from("<i", p, 408)[0], 6)
check("MDC, MDIO", struct.unpack_from("<ii", p, 412), (0, 1))
check("bypass TA", p[420], 1)
check("preamble bits", struct.unpack_from("<i", p, 424)[0], 32)
check("tail", p[428:], bytes(4))

fw(read(folder, "mdio_fw.bin", 374), 0, 1, 0x50, 31)
fw(read(folder, "mdio_fw_short.bin", 374), 4, 5, 0x40, 2)
hw(read(folder, "mdio_hw.bin", 390), 0, 1, 32)
hw(read(folder, "mdio_hw_short.bin", 390), 4, 5, 3)
sys.exit(report())
