#!/usr/bin/env python3
"""Reads the SVID module's blocks by the offsets of their layouts and prints name=value lines:
the parameter block (712 bytes) with its packed per-address table unpacked here, the hardware
configuration record (390 bytes), the filter block (144 bytes) and the option area of the
firmware block.

usage: svid_blocks.py <param.bin> <hw.bin> <filter.bin>"""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import filter_head, nonzero_except, param_head, print_fields, read_arg  # noqa: E402

b = read_arg(1)
out = param_head(b)
out["generation"] = b[14]
out["channel_thresholds"] = sum(struct.unpack_from("<8i", b, 360))
for name, at in (("sclk", 412), ("sdata", 416), ("alert", 420), ("spec", 424), ("fast", 428), ("slow", 432),
                 ("vcc1_low", 444), ("vcc1_high", 448), ("vcc2_low", 452), ("vcc2_high", 456),
                 ("nibbles0", 464), ("nibbles8", 468), ("rate_index", 576)):
    out[name] = struct.unpack_from("<i", b, at)[0] & 0xFFFFFFFF
for name, at in (("trig_parity", 436), ("trig_stop", 437), ("vcc1_check", 438), ("vcc2_check", 439),
                 ("packet_trigger", 442), ("packet_set", 460), ("multiple", 461), ("table_stored", 580)):
    out[name] = b[at]
out["packet_cmd"], out["packet_cmd_mask"] = b[474], b[475]
out["address_specs"] = sum(struct.unpack_from("<16i", b, 512))
out["marker"] = struct.unpack_from("<I", b, 596)[0]
words = struct.unpack_from("<3I", b, 600)
for n in range(16):
    word, place = divmod(n, 6)
    out["packed%d" % n] = (words[word] >> (25 - 5 * place)) & 0x1F
out["packed_low_bits"] = words[2] & 0x3FF

h = read_arg(2)
out["hw_length"] = len(h)
out["hw_b0"] = h[0]
out["hw_nibbles0"], out["hw_word5"], out["hw_nibbles8"] = struct.unpack_from("<III", h, 1)
out["hw_b129"] = h[129]
out["hw_config"], out["hw_ch0"], out["hw_ch1"], out["hw_ch2"] = struct.unpack_from("<HHHH", h, 130)
out["hw_count"] = struct.unpack_from("<H", h, 388)[0]
known = {0, 129} | set(range(1, 13)) | set(range(130, 138)) | {388, 389}
out["hw_other_nonzero"] = len(nonzero_except(h, known))

f = read_arg(3)
out.update(filter_head(f))
for field, at in (("address", 48), ("command", 80), ("ack", 112)):
    values = struct.unpack_from("<8i", f, at)
    for i in range(2):
        out["filter_%s%d" % (field, i)] = values[i]

print_fields(out)
