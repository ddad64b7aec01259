#!/usr/bin/env python3
"""Reads the BiSS-C module's firmware block (638 bytes) and its three decode set-up records
(1170 bytes) by the offsets of their layouts and prints name=value lines (decimal).

usage: bissc_blocks.py <fw.bin> <setup.bin>"""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import firmware_head, print_fields, read_arg, sum_except  # noqa: E402

fw = read_arg(1)
out = firmware_head(fw)
out["ma"], out["slo"] = fw[8], fw[9]
out["w137"], out["w139"] = struct.unpack_from("<HH", fw, 137)
out["bits"], out["clock"], out["b143"] = fw[141], fw[142], fw[143]
named = {8, 9, 137, 138, 139, 140, 141, 142, 143}
out["fw_other_sum"] = sum_except(fw, named)

s = read_arg(2)
out["setup_length"] = len(s)
for k in range(len(s) // 390):
    r = s[390 * k:390 * (k + 1)]
    p = "r%d_" % k
    out[p + "first"] = r[0]
    out[p + "mode"], out[p + "order"], out[p + "w9"] = struct.unpack_from("<III", r, 1)
    out[p + "bits_mode"] = r[129]
    out[p + "decoder"], out[p + "ma"], out[p + "slo"] = struct.unpack_from("<HHH", r, 130)
    out[p + "inputs"] = struct.unpack_from("<H", r, 388)[0]
    named = {0, 129, 130, 131, 132, 133, 134, 135, 388, 389} | set(range(1, 13))
    out[p + "other_sum"] = sum_except(r, named)

print_fields(out)
