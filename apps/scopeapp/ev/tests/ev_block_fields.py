"""Reads an EV_SETTINGS record (10,328 bytes) that was filled with one byte before a bus stored
itself into it, and a layout of the fields the bus may write: one line per field,
"name offset format [mask]" with the offset counted from the start of the record, a Python
struct format (little-endian) and, for fields that own only some bits, the mask of those bits.
Prints "name=value" per field (the whole stored value, foreign bits included) and
"outside=N": the number of bytes that changed from the fill byte in bits no field owns.
"""
import struct
import sys

with open(sys.argv[1], encoding='ascii') as f:
    layout = [line.split() for line in f if line.strip() and not line.startswith('#')]
with open(sys.argv[2], 'rb') as f:
    record = f.read()
fill = int(sys.argv[3], 0) if len(sys.argv) > 3 else 0xAA
assert len(record) == 10328, len(record)

owned = [0] * len(record)
for field in layout:
    name, offset, fmt = field[0], int(field[1], 0), '<' + field[2]
    size = struct.calcsize(fmt)
    mask = int(field[3], 0) if len(field) > 3 else (1 << (8 * size)) - 1
    value = struct.unpack_from(fmt, record, offset)
    print('%s=%s' % (name, ','.join(str(v) for v in value)))
    for i in range(size):
        owned[offset + i] |= (mask >> (8 * i)) & 0xFF

outside = sum(1 for i, b in enumerate(record) if (b ^ fill) & ~owned[i] & 0xFF)
print('outside=%d' % outside)
