#!/usr/bin/python3
# Reads an SDK report file with struct alone: the 100-byte header (line count at byte 96), 48
# field descriptors of 28 bytes, then the lines (an int64 time stamp and each field's bytes).
# Prints the field names and sizes, then a line per report line: the time stamp and each sized
# field as hexadecimal.
import struct
import sys

data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'JXSDKRPT', 'magic'
version, count = struct.unpack_from('<Ii', data, 8)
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
    values = []
    for name, size in fields:
        if size:
            values.append('%s=%x' % (name, int.from_bytes(data[at:at + size], 'little')))
        at += size
    print(stamp, ' '.join(values))
