#!/usr/bin/env python3
"""Reads the DALI module's firmware block (318 bytes) and its decode set-up record (390 bytes) by
the offsets of their layouts and prints name=value lines (decimal).

usage: dali_blocks.py <fw.bin> <setup.bin>"""
import struct
import sys


def read(k):
    with open(sys.argv[k], "rb") as f:
        return f.read()


out = {}
fw = read(1)
out["fw_length"] = len(fw)
out["fw_head_sum"] = sum(fw[0:8])
out["input"] = fw[8]
out["half"] = struct.unpack_from("<I", fw, 137)[0] & 0x3FFFF
out["quarter"] = struct.unpack_from("<I", fw, 140)[0] & 0x3FFFF
out["b139_top"] = fw[139] >> 2
out["b142_top"] = fw[142] >> 2
out["line"] = fw[143]
named = {8} | set(range(137, 144))
out["fw_other_sum"] = sum(v for i, v in enumerate(fw) if i not in named)

s = read(2)
out["setup_length"] = len(s)
out["first"] = s[0]
out["channel"] = struct.unpack_from("<i", s, 1)[0]
out["constant"] = struct.unpack_from("<Q", s, 5)[0]
out["mode"] = s[129]
out["decoder"], out["line_channel"] = struct.unpack_from("<HH", s, 130)
out["inputs"] = struct.unpack_from("<H", s, 388)[0]
named = {0, 129, 130, 131, 132, 133, 388, 389} | set(range(1, 13))
out["setup_other_sum"] = sum(v for i, v in enumerate(s) if i not in named)

for k, v in out.items():
    print(f"{k}={v}")
