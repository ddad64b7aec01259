"""Writes a 1180-byte logic-analyser trigger record whose channel masks for one level hold the
given conditions, straight from the record's byte offsets: high mask 156, level mask 412,
rising 668, falling 924, 16 bytes per level (channels 0-63, then 64-127, little-endian).

usage: write_trig_masks.py OUT LEVEL CHANNEL:COND ...   (COND one of L H R F E)"""
import struct
import sys

HIGH, LEVEL, RISE, FALL = 156, 412, 668, 924
GROUPS = {"L": (LEVEL,), "H": (LEVEL, HIGH), "R": (RISE,), "F": (FALL,), "E": (RISE, FALL)}

out, level = sys.argv[1], int(sys.argv[2])
record = bytearray(1180)
for item in sys.argv[3:]:
    channel, cond = item.split(":")
    channel = int(channel)
    for base in GROUPS[cond]:
        at = base + 16 * level + (8 if channel >= 64 else 0)
        (word,) = struct.unpack_from("<Q", record, at)
        struct.pack_into("<Q", record, at, word | (1 << (channel % 64)))
with open(out, "wb") as f:
    f.write(record)
