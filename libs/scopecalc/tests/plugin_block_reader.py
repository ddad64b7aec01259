"""Reads a dumped 1952-byte decoder settings block (little-endian) and prints the fields the
oscilloscope host writes, one "offset value" line each (pointers as 0 or 1 for null or set). The
words at 252 and 400 are 32 bits: the sample rate follows at 256, the decoder word at 404."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
if len(data) != 1952:
    sys.exit("block of %d bytes" % len(data))
u32 = lambda o: struct.unpack_from("<I", data, o)[0]
i64 = lambda o: struct.unpack_from("<q", data, o)[0]
u64 = lambda o: struct.unpack_from("<Q", data, o)[0]
ptr = lambda o: 1 if u64(o) else 0
fields = [
    (0, u32(0)), (24, ptr(24)), (32, ptr(32)), (40, ptr(40)), (80, u32(80)), (88, i64(88) & 0xFFFFFFFF),
    (96, u64(96)), (156, u32(156)), (160, u32(160)), (168, u64(168)), (176, u64(176)), (184, u64(184)),
    (192, u64(192)), (204, u32(204)), (208, i64(208)), (248, u32(248)), (252, u32(252)), (256, u64(256)),
    (264, data[264:296].split(b"\0", 1)[0].decode("latin-1")),
    (296, sum(data[296:336])), (400, u32(400)), (404, struct.unpack_from("<H", data, 404)[0]),
    (408, ",".join(str(v) for v in struct.unpack_from("<4i", data, 408))),
    (1688, ",".join(str(v) for v in struct.unpack_from("<4I", data, 1688))),
    (1848, u32(1848)), (1856, ptr(1856)),
]
for offset, value in fields:
    print(offset, value)
