#!/usr/bin/env python3
"""Reads a DUZ3 parameter block and a hardware configuration block at the offsets of their
stored layouts (little-endian) and prints name=value lines."""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import i32, print_fields, read_arg, u8, u16, u32  # noqa: E402

param = read_arg(1)
hw = read_arg(2)

out = {
    "length": len(param), "size": i32(param, 0), "threshold": u16(param, 10), "threshold2": u16(param, 12),
    "layout_version": u8(param, 14), "rate": struct.unpack_from("<Q", param, 16)[0], "waveform": u8(param, 28),
    "byte56_bit1": (u8(param, 56) >> 1) & 1, "svc": i32(param, 412), "svd": i32(param, 416), "svt": i32(param, 420),
    "rate_index": i32(param, 432), "error_triggers": u8(param, 728), "decode_options": u8(param, 729),
    "svc_init_timing": u8(param, 730), "ack_wait": u8(param, 731), "selected_address": u8(param, 841),
    "revision": i32(param, 4768),
}
tables = [("vr_type", 863), ("iout_scale", 927), ("iin_scale", 991), ("vin_scale", 1055), ("pwr_scale", 1119)]
for name, at in tables:
    values = set(param[at:at + 64])
    out[name] = values.pop() if len(values) == 1 else 999
for name, at in [("iout_custom", 1184), ("iin_custom", 1696), ("vin_min", 2208), ("vin_max", 2720),
                 ("pwr_max", 3232)]:
    values = set(struct.unpack_from("<64d", param, at))
    out[name + "_x1000"] = int(values.pop() * 1000) if len(values) == 1 else 999999
out["hw_length"] = len(hw)
for half in range(len(hw) // 390):
    h = hw[half * 390:(half + 1) * 390]
    p = "hw%d_" % half
    out[p + "b0"] = u8(h, 0)
    out[p + "ack"] = u32(h, 1)
    out[p + "word5"] = u32(h, 5)
    out[p + "word9"] = u32(h, 9)
    out[p + "init"] = u32(h, 13)
    out[p + "b129"] = u8(h, 129)
    out[p + "flags"] = u16(h, 130)
    out[p + "channels"] = u16(h, 132) * 10000 + u16(h, 134) * 100 + u16(h, 136)
    out[p + "count"] = u16(h, 388)
print_fields(out)
