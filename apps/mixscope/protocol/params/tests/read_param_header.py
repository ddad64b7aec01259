"""Independent reader of a protocol parameter block's common header: prints each field of the
stored layout by its offset and width, little-endian."""
import struct
import sys

b = open(sys.argv[1], 'rb').read()
fields = [
    ('size', 0, '<i'), ('id', 4, '<I'), ('layout', 9, '<B'), ('thr134', 10, '<H'), ('thr2', 12, '<H'),
    ('selopt', 15, '<B'), ('rate', 16, '<Q'), ('bitrate', 24, '<I'), ('la', 28, '<B'), ('mask', 32, '<Q'),
    ('mask2', 40, '<Q'), ('opt', 48, '<B'), ('mem', 49, '<B'), ('model', 52, '<I'), ('capopt', 56, '<B'),
    ('tuneon', 57, '<B'), ('c268', 268, '<B'), ('mark', 270, '<H'), ('hlen', 272, '<H'), ('c276', 276, '<I'),
    ('c284', 284, '<B'), ('c288', 288, '<I'), ('c292', 292, '<B'), ('c296', 296, '<I'), ('c300', 300, '<B'),
    ('c304', 304, '<I'), ('diff', 308, '<i'), ('c312', 312, '<B'), ('c316', 316, '<I'), ('c320', 320, '<Q'),
    ('c328', 328, '<B'), ('c332', 332, '<B'), ('c336', 336, '<I'), ('c340', 340, '<B'), ('c344', 344, '<I'),
    ('c348', 348, '<I'), ('c352', 352, '<I'), ('schmitt', 357, '<B'),
]
for name, off, fmt in fields:
    (v,) = struct.unpack_from(fmt, b, off)
    print(name, v)
print('tuning-zero', all(x == 0 for x in b[60:240]))
print('thresholds', *struct.unpack_from('<8i', b, 360))
known = set()
for name, off, fmt in fields:
    known.update(range(off, off + struct.calcsize(fmt)))
print('others-zero', all(b[k] == 0 for k in range(408) if k not in known))
print('protocol-zero', all(x == 0 for x in b[408:]))
print('length', len(b))
