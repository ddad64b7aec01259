"""Checks a restored frame bitmap against the bytes that were fed to it.

Arguments: the .bmp path, the pixel format (888, 565 or 666), the colour order (RGB, RBG, GRB,
GBR, BRG, BGR), width, height and the fed bytes in hexadecimal. Reads the headers and the rows
with struct, builds each pixel's expected blue, green and red bytes from the fed bytes, and
prints "ok" or what differs (exit code 1).
"""
import struct
import sys

path, fmt, order, w, h, fed = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), bytes.fromhex(sys.argv[6])
data = open(path, 'rb').read()
errors = []
magic, size, r1, r2, offset = struct.unpack_from('<2sIHHI', data, 0)
hsize, width, height, planes, bpp, comp, isize, xppm, yppm, used, important = struct.unpack_from('<IiiHHIIiiII', data, 14)
pad = (4 - (3 * w) % 4) % 4
row = 3 * w + pad
checks = [('magic', magic, b'BM'), ('size', size, 54 + row * h), ('offset', offset, 54), ('header', hsize, 40),
          ('width', width, w), ('height', height, -h), ('planes', planes, 1), ('bits', bpp, 24), ('compression', comp, 0),
          ('image size', isize, row * h), ('x ppm', xppm, 2834), ('y ppm', yppm, 2834), ('file length', len(data), size)]
for name, got, want in checks:
    if got != want:
        errors.append('%s %r != %r' % (name, got, want))
# Where the picture's red, green and blue come from for each order (the written triple's sources).
pick = {'RGB': (0, 1, 2), 'RBG': (0, 2, 1), 'GRB': (1, 0, 2), 'GBR': (1, 2, 0), 'BRG': (2, 0, 1), 'BGR': (2, 1, 0)}[order]
step = 2 if fmt == '565' else 3
for y in range(h):
    for x in range(w):
        i = (y * w + x) * step
        if fmt == '565':
            v = fed[i] << 8 | fed[i + 1]
            c = [(v >> 8) & 0xF8, (v >> 3) & 0xFC, (v << 3) & 0xF8]
            want = bytes([c[pick[2]], c[pick[1]], c[pick[0]]])
        else:
            mask = 0xFC if fmt == '666' else 0xFF
            c = [b & mask for b in fed[i:i + 3]]
            want = bytes([c[pick[0]], c[pick[1]], c[pick[2]]])
        at = 54 + y * row + 3 * x
        if data[at:at + 3] != want:
            errors.append('pixel %d,%d %s != %s' % (x, y, data[at:at + 3].hex(), want.hex()))
    tail = data[54 + y * row + 3 * w:54 + (y + 1) * row]
    if tail != b'\0' * pad:
        errors.append('row %d padding %s' % (y, tail.hex()))
print('\n'.join(errors) if errors else 'ok')
sys.exit(1 if errors else 0)
