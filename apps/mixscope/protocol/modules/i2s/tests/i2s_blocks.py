#!/usr/bin/env python3
"""Reads the blocks the I2S module writes, by the offsets of their layouts.

i2s_blocks.py FOLDER: i2s_param.bin (464), i2s_fw.bin (106) and i2s_hw.bin (390) as the defaults
write them; i2s_fw_pcm.bin and i2s_hw_pcm.bin for PCM framing, the falling edge, 24 data bits and
channels 3, 4, 5; i2s_fw_lj.bin and i2s_hw_lj.bin the same left-justified on the rising edge.
Exits 0 when every field holds what it should; prints each wrong field otherwise."""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import check, nonzero_except, read, report  # noqa: E402


def param(p):
    check("size", struct.unpack_from("<i", p, 0)[0], 464)
    check("protocol id", struct.unpack_from("<I", p, 4)[0], 2310)
    check("ExtPort", p[8], 0)
    check("threshold", struct.unpack_from("<H", p, 10)[0], 1600)
    check("SampleRate", struct.unpack_from("<q", p, 16)[0], 10000000)
    check("waveform flag", p[28], 1)
    check("channel masks", struct.unpack_from("<QQ", p, 32), (2**64 - 1, 2**64 - 1))
    fields = struct.unpack_from("<4i", p, 408)
    check("marker, CLK, WS, Data", fields, (6, 0, 1, 2))
    check("bit order, edge, constant, framing, 452, bits, speed", struct.unpack_from("<7i", p, 436),
          (0, 0, 1, 0, 0, 15, 0))


def fw(f, channels, byte48, word49, bits):
    check("fw leading bytes", f[0:8], bytes(8))
    check("fw channels", tuple(f[8:11]), channels)
    check("fw 48", f[48], byte48)
    check("fw 49", struct.unpack_from("<H", f, 49)[0], word49)
    check("fw 51", f[51], bits - 1)
    check("fw 96", f[96], 0x40)
    known = {8, 9, 10, 48, 49, 50, 51, 96}
    check("fw other bytes", nonzero_except(f, known, end=106), [])


def hw(h, channels, bits, code):
    check("hw 0", h[0], 1)
    word = struct.unpack_from("<I", h, 1)[0]
    check("hw bits", word & 0xFF, bits)
    check("hw 0x12", (word >> 16) & 0xFF, 0x12)
    check("hw framing code", word >> 24, code)
    check("hw bits 15..8", (word >> 8) & 0xFF, 0)
    check("hw 5", struct.unpack_from("<Q", h, 5)[0], 0)
    check("hw 129", h[129], 1)
    check("hw 130", struct.unpack_from("<H", h, 130)[0], 1)
    check("hw channels", struct.unpack_from("<3H", h, 132), channels)
    check("hw entries", struct.unpack_from("<H", h, 388)[0], 3)
    known = {0, 1, 2, 3, 4, 129, 130, 131, 132, 133, 134, 135, 136, 137, 388, 389}
    check("hw other bytes", nonzero_except(h, known, end=390), [])


folder = sys.argv[1]
param(read(folder, "i2s_param.bin", 464))
fw(read(folder, "i2s_fw.bin", 106), (0, 1, 2), 0x04, 0, 16)
hw(read(folder, "i2s_hw.bin", 390), (0, 1, 2), 16, 0)
fw(read(folder, "i2s_fw_pcm.bin", 106), (3, 4, 5), 0x08 | 0x04 | 0x02, 0, 24)
hw(read(folder, "i2s_hw_pcm.bin", 390), (3, 4, 5), 24, 3)
fw(read(folder, "i2s_fw_lj.bin", 106), (3, 4, 5), 0x04, 0xFFFF, 24)
hw(read(folder, "i2s_hw_lj.bin", 390), (3, 4, 5), 24, 1)
sys.exit(report())
