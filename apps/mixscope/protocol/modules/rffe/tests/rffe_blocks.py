#!/usr/bin/env python3
"""Reads the RFFE module's blocks by the offsets of their layouts and prints name=value lines:
the parameter block (464 bytes), the hardware configuration record (390 bytes), the filter
block (112 bytes) and the firmware block (348 bytes used of 638: the header's channel map, the packed program, the
three condition-set bytes and the first 26-byte packet condition).

usage: rffe_blocks.py <param.bin> <hw.bin> <filter.bin> <fw.bin>"""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import nonzero_except, param_head, print_fields, read_arg  # noqa: E402

b = read_arg(1)
out = param_head(b, "channel_mask")
out["summary_byte"] = b[8]
out["layout_mark"], out["header_length"] = struct.unpack_from("<HH", b, 270)
out["sclk"], out["sdata"] = struct.unpack_from("<ii", b, 408)
for i, name in enumerate(["cond_a", "cond_b", "bus_park", "parity", "frame", "packet"]):
    out[name] = b[416 + i]
out["rate_index"] = struct.unpack_from("<i", b, 424)[0]
out["packet_defined"] = b[428]
out["packet_record_sum"] = sum(b[429:455])
out["packet_name"] = struct.unpack_from("<i", b, 456)[0]

h = read_arg(2)
out["hw_length"] = len(h)
out["hw_b0"] = h[0]
out["hw_word"] = struct.unpack_from("<I", h, 5)[0]
out["hw_b129"] = h[129]
out["hw_130"] = struct.unpack_from("<H", h, 130)[0]
out["hw_ch0"], out["hw_ch1"] = struct.unpack_from("<HH", h, 132)
out["hw_count"] = struct.unpack_from("<H", h, 388)[0]
out["hw_other_nonzero"] = len(nonzero_except(h, (0, 5, 6, 7, 8, 129, 130, 132, 134, 388)))

f = read_arg(3)
out["filter_size"] = struct.unpack_from("<i", f, 0)[0]
out["filter_active"] = f[4]
out["filter_mode"] = f[40]
out["filter_count"] = struct.unpack_from("<i", f, 44)[0]
slaves = struct.unpack_from("<8i", f, 48)
commands = struct.unpack_from("<8i", f, 80)
out["filter_slave0"], out["filter_command0"] = slaves[0], commands[0]
out["filter_slave1"], out["filter_command1"] = slaves[1], commands[1]

w = read_arg(4)
out["fw_sclk"], out["fw_sdata"] = w[8], w[9]
out["fw_program_nonzero"] = sum(1 for v in w[48:137] if v)
out["fw_condition_set"] = w[137]
c = w[140:166]
out["fw_packet_b0"], out["fw_packet_b1"], out["fw_packet_b9"], out["fw_packet_b3"] = c[0], c[1], c[9], c[3]
out["fw_packet_b25"] = c[25]

print_fields(out)
