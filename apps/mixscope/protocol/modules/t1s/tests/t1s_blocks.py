#!/usr/bin/env python3
"""Reads the 10BASE-T1S module's firmware block (564 bytes used of 566) and hardware record (390
bytes) by the offsets of their layouts and prints name=value lines (decimal).

usage: t1s_blocks.py <fw.bin> <hw.bin>"""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import print_fields, read_arg, sum_except  # noqa: E402

out = {}
fw = read_arg(1)
out["fw_length"] = len(fw)
out["channel"] = fw[8]
program = fw[48:48 + 89]
out["program_sum"] = sum(program)
p = fw[137:148]
for i in range(11):
    out[f"p{i}"] = p[i]
entry = fw[148:200]
out["entry_sum"] = sum(entry)
out["entry17"] = entry[17]
out["entry0"] = entry[0]
out["tail_sum"] = sum(fw[200:])

h = read_arg(2)
out["hw_length"] = len(h)
out["hw0"] = h[0]
out["hw1"], out["hw5"], out["hw9"] = struct.unpack_from("<III", h, 1)
out["hw129"] = h[129]
out["hw130"], out["hw132"] = struct.unpack_from("<HH", h, 130)
out["hw388"] = struct.unpack_from("<H", h, 388)[0]
named = set([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 129, 130, 131, 132, 133, 388, 389])
out["hw_other_sum"] = sum_except(h, named)
print_fields(out)
