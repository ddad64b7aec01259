"""Reads the head of a wave-buffer file independently: the acquisition as the stream writes it,
big-endian as a Qt data stream of version 16 lays it out: the flag word (bit 0x8000: a version
follows), the version, then the six 64-bit head values. Prints name=value lines."""
import struct
import sys

with open(sys.argv[1], 'rb') as f:
    data = f.read()
flags, version = struct.unpack_from('>Ii', data, 0)
assert flags & 0x8000, 'no version mark'
names = ['recordLength', 'memoryLength', 'sampleRate', 'digitalRate', 'timePerDiv', 'horzPos']
values = struct.unpack_from('>6q', data, 8)
print('flags=%d' % (flags & ~0x8000))
print('version=%d' % version)
for name, value in zip(names, values):
    print('%s=%d' % (name, value))
print('size=%d' % len(data))
