#!/usr/bin/env python3
"""Reads the blocks the UART module writes, by the offsets of their layouts.

uart_blocks.py FOLDER: uart_param.bin (472), uart_fw.bin (782) and uart_hw.bin (780) as the
defaults write them; uart_fw_485.bin and uart_hw_485.bin with the RS-485 port, 9 data bits, even
parity, two stop bits and idle low; uart_hw_500.bin, what a 500-byte buffer receives. Exits 0 when
every field holds what it should; prints each wrong field otherwise."""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import check, i32, nonzero_except, read, report  # noqa: E402


def param(p):
    check("size", i32(p, 0), 472)
    check("protocol id", struct.unpack_from("<I", p, 4)[0], 0x41004E2)
    check("port", p[8], 0)
    check("threshold", struct.unpack_from("<H", p, 10)[0], 1600)
    check("bit rate", i32(p, 24), 9600)
    check("trace flag", p[28], 1)
    check("masks", struct.unpack_from("<qq", p, 32), (-1, -1))
    check("flag byte bits 0-3", p[48] & 0x0F, 1)
    for off, value in {408: 5, 412: 9600, 416: 4, 420: 0, 424: 0, 428: 0, 440: 0, 444: 1}.items():
        check(f"param {off}", i32(p, off), value)
    check("idle option", p[448], 1)


def fw(f, channels, polarity, index, parity, stop, spb):
    check("leading zeros", f[0:8], bytes(8))
    check("channels", tuple(f[8:10]), channels)
    check("byte 138", f[138], polarity)
    check("samples per bit", f[139] | f[140] << 8 | f[141] << 16, spb)
    check("half", f[142] | f[143] << 8 | f[144] << 16, spb // 2)
    check("format", tuple(f[145:148]), (index, parity, stop))
    check("byte 185", f[185], 0x20)
    used = {8, 9, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 185}
    check("other bytes", nonzero_except(f, used, end=782), [])


def hw(h, blocks, baud_word, fmt, t, r):
    for k in range(blocks):
        b = h[390 * k:390 * (k + 1)]
        check(f"{k} byte 0", b[0], 1)
        check(f"{k} words", struct.unpack_from("<III", b, 1), (baud_word, fmt, (0x29000A0A, 0x39000A0A)[k]))
        check(f"{k} byte 129", b[129], 1)
        check(f"{k} 130-135", struct.unpack_from("<HHH", b, 130), ((33, t, 0), (49, r, t))[k])
        check(f"{k} word 388", struct.unpack_from("<H", b, 388)[0], k + 1)
        used = set(range(0, 13)) | set(range(129, 136)) | {388, 389}
        check(f"{k} other bytes", nonzero_except(b, used, end=390), [])


folder = sys.argv[1]
param(read(folder, "uart_param.bin", 472))
fw(read(folder, "uart_fw.bin", 782), (0, 1), 0, 4, 0, 0, 10)
hw(read(folder, "uart_hw.bin", 780), 2, 9600, 1 << 31 | 4 << 19, 0, 1)
fw(read(folder, "uart_fw_485.bin", 782), (14, 15), 0x80, 5, 2, 2, 10)
fmt = 1 << 31 | 5 << 19 | 2 << 16 | 2 << 5
hw(read(folder, "uart_hw_485.bin", 780), 2, 9600 | 1 << 30, fmt, 4, 5)
part = read(folder, "uart_hw_500.bin", 500)
hw(part, 1, 9600 | 1 << 30, fmt, 4, 5)
check("bytes after the Tx block", set(part[390:]), {0xEE})
sys.exit(report())
