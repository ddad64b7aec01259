#!/usr/bin/env python3
"""Reads the SPMI module's blocks by the offsets of their layouts and prints name=value lines:
the parameter block (488 bytes), the hardware configuration record (390 bytes) and the filter
block (160 bytes).

usage: spmi_blocks.py <param.bin> <hw.bin> <filter.bin>"""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import filter_head, nonzero_except, param_head, print_fields, read_arg  # noqa: E402

b = read_arg(1)
out = param_head(b)
out["sclk"], out["sdata"] = struct.unpack_from("<ii", b, 408)
out["packet_trigger"] = b[416]
out["option_flags"] = sum(b[417:421])
out["timeout"] = struct.unpack_from("<i", b, 424)[0]
names = ["cmd_frame", "cmd_parity", "addr_parity", "data_parity", "bus_park", "nack", "arb_format", "arb_off"]
for k, n in enumerate(names):
    out[n] = b[428 + k]
out["version"] = struct.unpack_from("<i", b, 436)[0]
out["packet_set"] = b[440]
out["packet_sum"] = sum(b[441:481])
out["packet_b1"] = b[442]
out["tail_sum"] = sum(b[481:488])

h = read_arg(2)
out["hw_length"] = len(h)
out["hw_b0"] = h[0]
out["hw_mode"], out["hw_word5"], out["hw_word9"] = struct.unpack_from("<III", h, 1)
out["hw_b129"] = h[129]
out["hw_130"], out["hw_ch0"], out["hw_ch1"] = struct.unpack_from("<HHH", h, 130)
out["hw_count"] = struct.unpack_from("<H", h, 388)[0]
known = {0, 129} | set(range(1, 13)) | set(range(130, 136)) | {388, 389}
out["hw_other_nonzero"] = len(nonzero_except(h, known))

f = read_arg(3)
out.update(filter_head(f))
commands = struct.unpack_from("<8i", f, 48)
registers = struct.unpack_from("<8H", f, 96)
register_masks = struct.unpack_from("<8H", f, 112)
errors = struct.unpack_from("<8i", f, 128)
for i in range(2):
    out["filter_command%d" % i] = commands[i] & 0xFFFFFFFF
    out["filter_address%d" % i] = f[80 + i]
    out["filter_address_mask%d" % i] = f[88 + i]
    out["filter_register%d" % i] = registers[i]
    out["filter_register_mask%d" % i] = register_masks[i]
    out["filter_error%d" % i] = errors[i] & 0xFFFFFFFF

print_fields(out)
