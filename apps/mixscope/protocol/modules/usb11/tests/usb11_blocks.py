#!/usr/bin/env python3
"""Reads the USB 1.1 module's firmware block (544 bytes), hardware block (390 bytes) and
parameter block (424 bytes) by the offsets of their layouts and prints name=value lines
(decimal).

usage: usb11_blocks.py <fw.bin> <hw.bin> <param.bin>"""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import firmware_head, print_fields, read_arg, sum_except  # noqa: E402

fw = read_arg(1)
out = firmware_head(fw)
out["dp"], out["dm"] = fw[8], fw[9]
out["per_bit"], out["half"], out["speed_bits"], out["exponent_bit"] = fw[137], fw[138], fw[139], fw[140]
named = {8, 9, 137, 138, 139, 140}
out["fw_other_sum"] = sum_except(fw, named)

hw = read_arg(2)
out["hw_length"] = len(hw)
out["hw_first"] = hw[0]
out["hw_1"], out["hw_5"], out["hw_9"] = struct.unpack_from("<III", hw, 1)
out["hw_129"] = hw[129]
out["hw_130"], out["hw_dp"], out["hw_dm"] = struct.unpack_from("<HHH", hw, 130)
(out["hw_388"],) = struct.unpack_from("<H", hw, 388)
named = set(range(0, 13)) | set(range(129, 136)) | {388, 389}
out["hw_other_sum"] = sum_except(hw, named)

p = read_arg(3)
out["p_length"] = len(p)
out["p_size"], out["p_id"] = struct.unpack_from("<iI", p, 0)
out["p_port"] = p[8]
(out["p_threshold"],) = struct.unpack_from("<H", p, 10)
(out["p_rate"],) = struct.unpack_from("<Q", p, 16)
(out["p_bit"],) = struct.unpack_from("<i", p, 24)
out["p_trace"] = p[28]
out["p_mask"], out["p_mask2"] = struct.unpack_from("<qq", p, 32)
out["p_flags_low"] = p[48] & 0x0F
out["p_exponent"], out["p_speed"], out["p_dp"], out["p_dm"] = struct.unpack_from("<iiii", p, 408)

print_fields(out)
