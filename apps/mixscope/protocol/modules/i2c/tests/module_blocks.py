#!/usr/bin/env python3
"""Reads the blocks the I2C and HID over I2C modules write, by the offsets of their layouts.

module_blocks.py i2c FOLDER: i2c_param.bin (464), i2c_fw.bin (556), i2c_hw.bin (390) as the
defaults write them, and i2c_fw_stretch.bin built with the clock-stretching and timeout checks,
a 1000 ns timeout and the 50 MHz default rate.
module_blocks.py hid FOLDER: hid_param.bin (432), hid_fw.bin (548), hid_hw.bin (390).
Exits 0 when every field holds what it should; prints each wrong field otherwise."""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import check, nonzero_except, read, report  # noqa: E402


def header(p, size, ident, ext_mask):
    check("size", struct.unpack_from("<i", p, 0)[0], size)
    check("protocol id", struct.unpack_from("<I", p, 4)[0], ident)
    check("ExtPort", p[8], 0)
    check("thresholds", struct.unpack_from("<HH", p, 10), (1600, 1600))
    check("SampleRate", struct.unpack_from("<q", p, 16)[0], 50000000)
    check("waveform flag", p[28], 1)
    check("ExtPortChMask", struct.unpack_from("<H", p, 30)[0], ext_mask)
    check("channel masks", struct.unpack_from("<QQ", p, 32), (2**64 - 1, 2**64 - 1))
    check("marker", struct.unpack_from("<i", p, 408)[0], 5)
    check("SCL, SDA", struct.unpack_from("<ii", p, 412), (0, 1))
    check("address mode", struct.unpack_from("<i", p, 420)[0], 0)
    check("constant 4", struct.unpack_from("<i", p, 424)[0], 4)
    check("10-bit shown", struct.unpack_from("<i", p, 428)[0], 0)


def hw_block(h, mode_word, kind_word):
    check("hw byte 0", h[0], 1)
    check("hw mode word", struct.unpack_from("<I", h, 1)[0], mode_word)
    check("hw constant", struct.unpack_from("<I", h, 5)[0], kind_word[0])
    check("hw kind", struct.unpack_from("<I", h, 9)[0], kind_word[1])
    check("hw 129", h[129], 1)
    check("hw 130", struct.unpack_from("<H", h, 130)[0], 1)
    check("hw channels", struct.unpack_from("<HH", h, 132), (0, 1))
    check("hw entries", struct.unpack_from("<H", h, 388)[0], 2)
    known = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 129, 130, 131, 132, 133, 134, 135, 388, 389}
    check("hw other bytes", nonzero_except(h, known, end=390), [])


def i2c(folder):
    p = read(folder, "i2c_param.bin", 464)
    header(p, 464, 2240, 0x0FFF)
    check("layout byte", p[14], 0)
    check("clock stretching", (p[432], p[433], p[434], p[440]), (0, 0, 0, 0))
    check("timeout", struct.unpack_from("<i", p, 436)[0], 0)
    check("period", struct.unpack_from("<i", p, 444)[0], 0)
    check("rate index", struct.unpack_from("<i", p, 456)[0], 2)

    fw = read(folder, "i2c_fw.bin", 556)
    check("fw header", fw[0:8], bytes(8))
    check("fw channels", (fw[8], fw[9]), (0, 1))
    record = fw[137:137 + 26]
    check("fw parameter record", record, bytes(26))
    check("fw tail", fw[307:], bytes(556 - 307))

    s = read(folder, "i2c_fw_stretch.bin", 556)
    record = s[137:137 + 26]
    check("stretch flags", record[3], 0x80 | 0x40 | 0x20 | 0x10)
    check("stretch timeout samples", record[4] | record[5] << 8 | record[6] << 16, 50)
    check("stretch byte 8 bit 7", record[8] & 0x80, 0)

    h = read(folder, "i2c_hw.bin", 390)
    hw_block(h, 0x80000E00, (0xAB8CF645, 17))


def hid(folder):
    p = read(folder, "hid_param.bin", 432)
    header(p, 432, 2300, 0)
    check("header flags", p[48] & 0x0F, 1)
    fw = read(folder, "hid_fw.bin", 548)
    check("fw channels", (fw[8], fw[9]), (0, 1))
    check("fw 136", fw[136], 0x20)
    check("fw other bytes", nonzero_except(fw, (8, 9, 136), end=548), [])
    h = read(folder, "hid_hw.bin", 390)
    hw_block(h, 0, (0x06ED3415, 9))


{"i2c": i2c, "hid": hid}[sys.argv[1]](sys.argv[2])
sys.exit(report())
