#!/usr/bin/python3
"""Reads a logger file's 152-byte header and its 32-byte part records independently of the
program: version at 36, end time at 40, start time at 48, part count at 96; the part records
follow the raw data, which begins after the header and the user block (length at 148).

Prints version=, end=, start=, parts= and for each part partN_end=, partN_start= (seconds)."""
import struct
import sys

with open(sys.argv[1], 'rb') as f:
    data = f.read()
header = data[:152]
(version,) = struct.unpack_from('<H', header, 36)
end, start = struct.unpack_from('<QQ', header, 40)
(raw,) = struct.unpack_from('<Q', header, 72)
(parts,) = struct.unpack_from('<I', header, 96)
(user,) = struct.unpack_from('<I', header, 148)
print('version=%d' % version)
print('end=%d' % end)
print('start=%d' % start)
print('parts=%d' % parts)
at = 152 + user + raw
for i in range(parts):
    part_end, part_start = struct.unpack_from('<QQ', data, at + 32 * i)
    print('part%d_end=%d' % (i, part_end))
    print('part%d_start=%d' % (i, part_start))
