#!/usr/bin/env python3
"""Reads the DisplayPort AUX module's blocks by the offsets of their layouts and prints
name=value lines: a 918-byte firmware block per file named fw*.bin, the label records
(390 bytes each) of files named hw*.bin, and the parameter block param.bin (680 bytes).

usage: dpaux_blocks.py <file>..."""
import os
import struct
import sys

for path in sys.argv[1:]:
    name = os.path.splitext(os.path.basename(path))[0]
    with open(path, "rb") as f:
        b = f.read()
    print("%s_length=%d" % (name, len(b)))
    if name.startswith("fw"):
        print("%s_head=%d" % (name, sum(b[0:8])))
        print("%s_aux=%d" % (name, b[8]))
        print("%s_hpd=%d" % (name, b[9]))
        half, quarter, units = struct.unpack_from("<HHI", b, 137)
        print("%s_half=%d" % (name, half))
        print("%s_quarter=%d" % (name, quarter))
        print("%s_units=%d" % (name, units))
        print("%s_other=%d" % (name, sum(b[10:137]) + sum(b[145:])))
    elif name.startswith("hw"):
        for k in range(len(b) // 390):
            r = b[390 * k:390 * (k + 1)]
            p = "%s_%d" % (name, k)
            print("%s_b0=%d" % (p, r[0]))
            w1, w5, w9 = struct.unpack_from("<III", r, 1)
            print("%s_w1=%d" % (p, w1))
            print("%s_w5=%d" % (p, w5))
            print("%s_w9=%d" % (p, w9))
            print("%s_b129=%d" % (p, r[129]))
            n, ch = struct.unpack_from("<HH", r, 130)
            print("%s_count=%d" % (p, n))
            print("%s_channel=%d" % (p, ch))
            print("%s_end=%d" % (p, struct.unpack_from("<H", r, 388)[0]))
            print("%s_other=%d" % (p, sum(r[13:129]) + sum(r[134:388])))
    elif name == "param":
        size, pid = struct.unpack_from("<iI", b, 0)
        print("param_size=%d" % size)
        print("param_threshold=%d" % struct.unpack_from("<H", b, 10)[0])
        print("param_rate=%d" % struct.unpack_from("<Q", b, 16)[0])
        print("param_bitrate=%d" % struct.unpack_from("<I", b, 24)[0])
        print("param_waveform=%d" % b[28])
        print("param_mask30=%d" % struct.unpack_from("<H", b, 30)[0])
        print("param_fixed=%d" % struct.unpack_from("<i", b, 408)[0])
        print("param_aux=%d" % struct.unpack_from("<i", b, 412)[0])
        print("param_detail=%d" % b[420])
        print("param_choice=%d" % sum(b[424:672]))
        print("param_hpd=%d" % struct.unpack_from("<i", b, 672)[0])
        print("param_hpd_enabled=%d" % b[676])
