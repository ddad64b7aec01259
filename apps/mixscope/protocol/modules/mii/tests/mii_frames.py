#!/usr/bin/env python3
"""Writes Ethernet frames, FCS included, to FOLDER/frames.pcap (link type 1): addresses,
EtherType or length, payload, and the FCS from zlib.crc32 appended low byte first; 60, 64,
1518, 1519 and 1600 counted bytes, alternately for the two directions (the record's direction is
the low bit of the frame's first payload byte)."""
import struct
import sys
import zlib

frames = []
for i, (size, etype) in enumerate([(60, 0x0806), (64, 0x0800), (1518, 0x86DD), (1519, 0x0800), (1600, 0x88CC),
                                    (64, 0x002E), (100, 0x8100)]):
    dst = bytes([0x80 | i, 0x1B, 0x21, 0x3C, 0x4D, 0x5E])
    src = bytes([0x02, 0x00, 0x5E, 0x10, 0x20, i])
    payload = bytes([i & 1]) + bytes((k * 13 + i) & 0xFF for k in range(size - 19))
    body = dst + src + struct.pack(">H", etype) + payload
    frames.append(body + struct.pack("<I", zlib.crc32(body) & 0xFFFFFFFF))

with open(f"{sys.argv[1]}/frames.pcap", "wb") as f:
    f.write(struct.pack("<IHHiIII", 0xA1B2C3D4, 2, 4, 0, 0, 65535, 1))
    for k, fr in enumerate(frames):
        f.write(struct.pack("<IIII", k, 0, len(fr), len(fr)))
        f.write(fr)
