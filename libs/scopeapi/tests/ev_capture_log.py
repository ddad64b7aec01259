#!/usr/bin/python3
# Reads the EV capture log as its layout describes it: the 32-byte header base, the standard
# type, the result blob and the settings blob (a run of tag/length records), then the 48-byte
# record headers and their blocks. Prints name=value lines.
import struct
import sys

data = open(sys.argv[1], 'rb').read()
magic, version, r1, r2 = struct.unpack_from('>IIII', data, 0)
assert data[16:32] == bytes(16)
print("magic=%d" % magic)
print("version=%d" % version)
std_type, n = struct.unpack_from('>II', data, 32)
print("type=%d" % std_type)
print("result=%d" % n)
pos = 40 + n
(m,) = struct.unpack_from('>I', data, pos)
pos += 4
settings = data[pos:pos + m]
pos += m
print("settings=%d" % m)
# The settings records: tags in order, the line records' sources, the limit block's tag.
tags = []
q = 0
lines = 0
while q < len(settings):
    tag, length = struct.unpack_from('>II', settings, q)
    body = settings[q + 8:q + 8 + length]
    if tag == 2000:
        if lines < 2:
            print("line%d_source=%d" % (lines, struct.unpack_from('>h', body, 0)[0]))
        lines += 1
    elif tag == 100:
        print("bus_type=%d" % struct.unpack_from('<I', body, 0)[0])
    elif tag == 4000:
        print("limit_tag_ok=%d" % (body[:4] == b'I2CV'))
    if not tags or tags[-1] != tag:
        tags.append(tag)
    q += 8 + length
print("tags=%s" % "-".join(str(t) for t in tags))
print("lines=%d" % lines)
records = 0
while pos < len(data):
    total, stamp, rtype, res, e, c, d = struct.unpack_from('>qqIIIII', data, pos)
    assert data[pos + 36:pos + 48] == bytes(12)
    assert total == c + d + 48 and e == 0
    records += 1
    print("record%d_type=%d" % (records, rtype))
    print("record%d_settings=%d" % (records, c))
    print("record%d_stamp_ms=%d" % (records, stamp // 1000000))
    pos += 48 + e + c + d
print("records=%d" % records)
print("end=%d" % (pos == len(data)))
