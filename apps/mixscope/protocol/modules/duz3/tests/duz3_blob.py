#!/usr/bin/env python3
"""Reads DUZ3 detail blobs (big-endian: version byte, trigger byte, six int32) and prints one
line per blob: version trigger kind address value crc error clocks."""
import struct
import sys

for path in sys.argv[1:]:
    b = open(path, "rb").read()
    version, trigger = b[0], b[1]
    fields = struct.unpack(">6i", b[2:26])
    print(" ".join(str(v) for v in (version, trigger) + fields))
