#!/usr/bin/env python3
"""Reads the eSPI module's blocks by the offsets of their layouts and prints name=value lines:
the parameter block (552 bytes) and the filter block (288 bytes).

usage: espi_blocks.py <param.bin> <filter.bin>"""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import print_fields, read_arg  # noqa: E402

out = {}
b = read_arg(1)
out["param_length"] = len(b)
out["protocol_id"] = struct.unpack_from("<I", b, 4)[0]
out["threshold1"], out["threshold2"] = struct.unpack_from("<HH", b, 10)
out["selector"] = b[14]
out["rate"] = struct.unpack_from("<Q", b, 16)[0]
out["flag28"] = b[28]
out["field30"] = struct.unpack_from("<H", b, 30)[0]
signals = struct.unpack_from("<18i", b, 408)
for i, s in enumerate(signals):
    out["signal%d" % i] = s
out["io_mode"], out["alert_mode"], out["tshsl"], out["tclqv"] = b[480], b[481], b[482], b[483]
out["channel_flags"], out["trig_flags"] = struct.unpack_from("<HH", b, 488)
out["packet_set"] = b[496]

f = read_arg(2)
out["filter_length"] = len(f)
out["filter_size"] = struct.unpack_from("<i", f, 0)[0]
out["enabled"], out["show"], out["hide_detail"], out["hide_alert"] = f[4], f[40], f[41], f[42]
count = struct.unpack_from("<i", f, 44)[0]
out["count"] = count
for i in range(count):
    out["c%d_selector" % i] = struct.unpack_from("<i", f, 48 + 4 * i)[0]
    out["c%d_op" % i] = struct.unpack_from("<i", f, 88 + 4 * i)[0]
    out["c%d_a" % i] = struct.unpack_from("<Q", f, 128 + 8 * i)[0]
    out["c%d_b" % i] = struct.unpack_from("<Q", f, 208 + 8 * i)[0]

print_fields(out)
