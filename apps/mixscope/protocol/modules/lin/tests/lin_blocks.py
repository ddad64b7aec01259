#!/usr/bin/env python3
"""Reads the blocks the LIN module writes, by the offsets of their layouts.

lin_blocks.py FOLDER: lin_param.bin (440), lin_fw.bin (544), lin_hw.bin (390) and
lin_filter.bin (56) as the defaults write them; lin_fw_2.bin and lin_hw_2.bin for LIN 1.3, the
enhanced checksum, idle low, channel 6 and 19200 bit/s at 1 MHz.
Exits 0 when every field holds what it should; prints each wrong field otherwise."""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import check, nonzero_except, read, report  # noqa: E402


def fw_block(fw, channel, flags, samples):
    check("fw channel", fw[8], channel)
    check("fw flags", fw[138], flags)
    check("fw samples per bit", fw[139] | fw[140] << 8 | fw[141] << 16, samples)
    check("fw half", struct.unpack_from("<I", fw, 142)[0], samples // 2)
    check("fw part bit", fw[185], 0x20)
    known = {8, 138, 139, 140, 141, 142, 143, 144, 145, 185}
    check("fw other bytes", nonzero_except(fw, known, end=544), [])


def hw_block(h, preset, word, channel):
    check("hw byte 0", h[0], 1)
    check("hw word 1", struct.unpack_from("<I", h, 1)[0], 0)
    check("hw constant", struct.unpack_from("<I", h, 5)[0], 0x00543210)
    check("hw preset", struct.unpack_from("<I", h, 9)[0], preset)
    check("hw 129", h[129], 1)
    check("hw 130", struct.unpack_from("<H", h, 130)[0], word)
    check("hw channel", struct.unpack_from("<H", h, 132)[0], channel)
    check("hw 388", struct.unpack_from("<H", h, 388)[0], 1)
    known = set(range(0, 13)) | {129, 130, 131, 132, 133, 388, 389}
    check("hw other bytes", nonzero_except(h, known, end=390), [])


folder = sys.argv[1]
p = read(folder, "lin_param.bin", 440)
check("size", struct.unpack_from("<i", p, 0)[0], 440)
check("protocol id", struct.unpack_from("<I", p, 4)[0], 2320)
check("ExtPort", p[8], 0)
check("ThresholdMv", struct.unpack_from("<H", p, 10)[0], 1600)
check("version marker", p[14], 1)
check("SampleRate", struct.unpack_from("<q", p, 16)[0], 10000000)
check("BitRate", struct.unpack_from("<i", p, 24)[0], 9600)
check("waveform flag", p[28], 1)
check("channel masks", struct.unpack_from("<QQ", p, 32), (2**64 - 1, 2**64 - 1))
check("part marker", struct.unpack_from("<i", p, 408)[0], 5)
check("bit rate, version, checksum, idle", struct.unpack_from("<iiii", p, 412), (9600, 0, 0, 0))
check("channel", struct.unpack_from("<i", p, 436)[0], 0)

fw_block(read(folder, "lin_fw.bin", 544), 0, 0x3E, 1041)
hw_block(read(folder, "lin_hw.bin", 390), 6, 0x80, 0)
fw_block(read(folder, "lin_fw_2.bin", 544), 6, 0x80 | 0x40 | 0x1E, 52)
hw_block(read(folder, "lin_hw_2.bin", 390), 8, 0x2082, 6)

f = read(folder, "lin_filter.bin", 56)
check("filter size", struct.unpack_from("<i", f, 0)[0], 56)
check("filter other bytes", nonzero_except(f, (), 4, 56), [])

sys.exit(report())
