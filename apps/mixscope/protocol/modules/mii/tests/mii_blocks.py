#!/usr/bin/env python3
"""Reads the MII module's fresh parameter block (mii_param.bin, 576 bytes) by the offsets of
its layout. Exits 0 when every field holds its default; prints each wrong field otherwise."""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import check, read, report  # noqa: E402

b = read(sys.argv[1], "mii_param.bin")
check("length", len(b), 576)
check("size", struct.unpack_from("<i", b, 0)[0], 576)
check("protocol id", struct.unpack_from("<I", b, 4)[0], 2530)
check("thresholds", struct.unpack_from("<HH", b, 10), (1600, 1600))
check("rate", struct.unpack_from("<Q", b, 16)[0], 250000000)
check("decode option", b[28], 1)
check("header word", struct.unpack_from("<H", b, 30)[0], 0x0FFF)
check("masks", struct.unpack_from("<QQ", b, 32), (2**64 - 1, 2**64 - 1))
check("byte 56", b[56], 0)
check("channel map", list(struct.unpack_from("<23I", b, 408)),
      [0, 5, 6, 7, 1, 2, 3, 4, 15, 15, 15, 15, 8, 13, 14, 9, 10, 11, 12, 15, 15, 15, 15])
check("rmii, mode, edge", (b[500], b[501], b[502]), (0, 0, 0))
check("trigger select", struct.unpack_from("<H", b, 504)[0], 0)
check("channel select, custom defined", (b[506], b[507]), (0, 0))
check("custom trigger", b[521:569], bytes(48))
check("show tx, rx", (b[569], b[570]), (1, 1))
check("protocol part zero elsewhere",
      [i for i in range(500, 576) if b[i] and i not in (569, 570)], [])
sys.exit(report())
