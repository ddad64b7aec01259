#!/usr/bin/env python3
"""Reads the PROFIBUS module's firmware block (748 bytes) and decode set-up record (390 bytes) by
the offsets of their layouts and prints name=value lines (decimal).

usage: profibus_blocks.py <fw.bin> <setup.bin>"""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import firmware_head, print_fields, read_arg, sum_except  # noqa: E402

fw = read_arg(1)
out = firmware_head(fw)
out["channel"] = fw[8]
out["second"] = fw[9]
out["s"], out["half"] = struct.unpack_from("<HH", fw, 137)
out["shift"] = fw[141]
out["polarity"] = fw[142]
named = {8, 9, 141, 142} | set(range(137, 141))
out["fw_other_sum"] = sum_except(fw, named, 8)

s = read_arg(2)
out["setup_length"] = len(s)
out["setup_first"] = s[0]
out["w1"], out["w5"], out["rate"] = struct.unpack_from("<IIi", s, 1)
out["b129"] = s[129]
out["w130"], out["line"] = struct.unpack_from("<HH", s, 130)
out["inputs"] = struct.unpack_from("<H", s, 388)[0]
named = {0, 129, 388, 389} | set(range(1, 13)) | set(range(130, 134))
out["setup_other_sum"] = sum_except(s, named)

print_fields(out)
