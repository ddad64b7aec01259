#!/usr/bin/env python3
"""Reads the USB PD module's firmware block (590 bytes), hardware block (390 or 195 bytes) and
parameter block (688 bytes) by the offsets of their layouts and prints name=value lines
(decimal).

usage: usbpd_blocks.py <fw.bin> <hw.bin> <param.bin>"""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import firmware_head, print_fields, read_arg, sum_except  # noqa: E402

fw = read_arg(1)
out = firmware_head(fw)
area = fw[8:]
out["cc1"], out["cc2"] = area[0], area[1]
out["per_bit"], out["per_half"] = struct.unpack_from("<HH", area, 129)
out["idle"], out["mode"], out["c0"] = area[133], area[134], area[135]
named = {0, 1, 129, 130, 131, 132, 133, 134, 135}
out["fw_other_sum"] = sum_except(area, named)

hw = read_arg(2)
out["hw_length"] = len(hw)
out["hw_first"] = hw[0]
(out["hw_option"],) = struct.unpack_from("<I", hw, 1)
out["hw_lines"] = hw[5] | hw[6] << 8 | hw[7] << 16
out["hw_129"] = hw[129]
out["hw_130"], out["hw_cc1"], out["hw_cc2"] = struct.unpack_from("<HHH", hw, 130)
if len(hw) >= 390:
    (out["hw_388"],) = struct.unpack_from("<H", hw, 388)

p = read_arg(3)
out["p_size"], out["p_id"] = struct.unpack_from("<iI", p, 0)
(out["p_threshold"],) = struct.unpack_from("<H", p, 10)
out["p_mark"] = p[14]
out["p_rate"], out["p_bit"] = struct.unpack_from("<Qi", p, 16)
out["p_flag"] = p[28]
(out["p_field"],) = struct.unpack_from("<H", p, 30)
out["p_const"], out["p_cc1"], out["p_cc2"] = struct.unpack_from("<III", p, 408)
out["p_5b"], out["p_vdm"] = p[420], p[421]
(out["p_svids"],) = struct.unpack_from("<I", p, 680)
(out["p_svid0"],) = struct.unpack_from("<I", p, 424)

print_fields({k: out[k] for k in sorted(out)})
