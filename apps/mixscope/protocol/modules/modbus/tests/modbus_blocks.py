#!/usr/bin/env python3
"""Reads the Modbus module's firmware block (782 bytes) and its decode set-up records (390 bytes
each, as many as were copied) by the offsets of their layouts and prints name=value lines
(decimal).

usage: modbus_blocks.py <fw.bin> <setup.bin>"""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import firmware_head, print_fields, read_arg, sum_except  # noqa: E402

fw = read_arg(1)
out = firmware_head(fw)
area = fw[8:]
out["tx"] = area[0]
out["rx"] = area[1]
out["polarity"] = area[130]
out["spb"] = int.from_bytes(area[131:134], "little")
out["half"] = int.from_bytes(area[134:137], "little")
out["data_bits"] = area[137]
out["parity"] = area[138]
out["stop"] = area[139]
out["shift"] = area[177]
named = {0, 1, 130, 137, 138, 139, 177} | set(range(131, 137))
out["fw_other_sum"] = sum_except(area, named)

s = read_arg(2)
out["setup_length"] = len(s)
for k in range(len(s) // 390 + (1 if len(s) % 390 else 0)):
    r = s[k * 390:(k + 1) * 390]
    p = "r%d_" % k
    out[p + "first"] = r[0]
    if len(r) >= 13:
        out[p + "baud"], out[p + "lines"], out[p + "options"] = struct.unpack_from("<III", r, 1)
    if len(r) >= 134:
        out[p + "b129"] = r[129]
        out[p + "w130"], out[p + "channel"] = struct.unpack_from("<HH", r, 130)
    if len(r) >= 390:
        out[p + "inputs"] = struct.unpack_from("<H", r, 388)[0]
        named = {0, 129} | set(range(1, 13)) | set(range(130, 134)) | {388, 389}
        out[p + "other_sum"] = sum_except(r, named)

print_fields(out)
