#!/usr/bin/python3
# Reads the I3C plug-in's SDK report file with struct alone: the 100-byte header (line count at
# byte 96), 48 field descriptors of 28 bytes, then the lines (an int64 time stamp and each
# field's bytes). Prints the field names and sizes, then per line the time stamp and each field
# as text (the first eight bytes of a report column), separated by "|".
import struct
import sys

data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'JXSDKRPT', 'magic'
version, count = struct.unpack_from('<Ii', data, 8)
assert data[16:19] == b'I3C', 'decoder name'
line_size, = struct.unpack_from('<I', data, 32)
lines, = struct.unpack_from('<I', data, 96)
fields = []
for i in range(count):
    capacity, name, fid, size = struct.unpack_from('<I16sB3xi', data, 100 + 28 * i)
    assert capacity == 1344 and fid == i
    fields.append((name.rstrip(b'\0').decode(), size))
print(' '.join('%s:%d' % f for f in fields))
at = 100 + 48 * 28
assert len(data) == at + lines * line_size, 'length'
for _ in range(lines):
    stamp, = struct.unpack_from('<q', data, at)
    at += 8
    cells = []
    for name, size in fields:
        cells.append(data[at:at + size].rstrip(b'\0').decode('latin-1'))
        at += size
    print('|'.join([str(stamp)] + cells))
