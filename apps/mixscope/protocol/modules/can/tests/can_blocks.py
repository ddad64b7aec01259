#!/usr/bin/env python3
"""Reads the CAN module's firmware block (678 bytes) and decode set-up record (390 bytes) by the
offsets of their layouts and prints name=value lines (decimal).

usage: can_blocks.py <fw.bin> <setup.bin>"""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import firmware_head, print_fields, read_arg, sum_except  # noqa: E402

fw = read_arg(1)
out = firmware_head(fw)
out["channel"] = fw[8]
out["port_word"] = struct.unpack_from("<H", fw, 8)[0]
out["shift"] = fw[137]
out["const127"] = fw[138]
(out["s"], out["s_point"], out["phase_bits"], out["phase_point"]) = struct.unpack_from("<HHHH", fw, 139)
out["iso"] = fw[147]
named = set([8, 9, 137, 138] + list(range(139, 148)))
out["fw_other_sum"] = sum_except(fw, named)

s = read_arg(2)
out["setup_length"] = len(s)
out["setup_first"] = s[0]
out["kbps"] = struct.unpack_from("<H", s, 3)[0]
out["w5"], out["w9"] = struct.unpack_from("<II", s, 5)
out["sample_point"] = struct.unpack_from("<i", s, 13)[0]
out["mode"] = s[129]
out["code"] = struct.unpack_from("<H", s, 130)[0]
out["line"] = struct.unpack_from("<H", s, 132)[0]
out["inputs"] = struct.unpack_from("<H", s, 388)[0]
named = set([0, 1, 2, 3, 4] + list(range(5, 17)) + [129, 130, 131, 132, 133, 388, 389])
out["setup_other_sum"] = sum_except(s, named)

print_fields(out)
