#!/usr/bin/env python3
"""Reads the DALI module's firmware block (318 bytes) and its decode set-up record (390 bytes) by
the offsets of their layouts and prints name=value lines (decimal).

usage: dali_blocks.py <fw.bin> <setup.bin>"""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import firmware_head, print_fields, read_arg, sum_except  # noqa: E402

fw = read_arg(1)
out = firmware_head(fw)
out["input"] = fw[8]
out["half"] = struct.unpack_from("<I", fw, 137)[0] & 0x3FFFF
out["quarter"] = struct.unpack_from("<I", fw, 140)[0] & 0x3FFFF
out["b139_top"] = fw[139] >> 2
out["b142_top"] = fw[142] >> 2
out["line"] = fw[143]
named = {8} | set(range(137, 144))
out["fw_other_sum"] = sum_except(fw, named)

s = read_arg(2)
out["setup_length"] = len(s)
out["first"] = s[0]
out["channel"] = struct.unpack_from("<i", s, 1)[0]
out["constant"] = struct.unpack_from("<Q", s, 5)[0]
out["mode"] = s[129]
out["decoder"], out["line_channel"] = struct.unpack_from("<HH", s, 130)
out["inputs"] = struct.unpack_from("<H", s, 388)[0]
named = {0, 129, 130, 131, 132, 133, 388, 389} | set(range(1, 13))
out["setup_other_sum"] = sum_except(s, named)

print_fields(out)
