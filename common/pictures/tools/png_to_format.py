#!/usr/bin/python3
"""Turns a PNG that rsvg-convert rendered into the BMP or ICO file a resource name asks for.

    png_to_format.py in.png out.bmp|out.ico|out.cur

BMP: 24 bits per pixel, bottom-up, the picture laid over white (a BMP carries no transparency,
and the programs read these as opaque pictures). ICO: one 32-bit image with its alpha channel
and the AND mask the format requires. CUR: the same image in a cursor file, whose entry carries
the hot spot instead of the colour planes and depth: the picture's centre (the pointers drawn
here are symmetric about it). Only the PNGs rsvg-convert writes are read: 8-bit RGBA or
RGB, not interlaced.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SystemExit(f'{path}: not a PNG')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f'{path}: only 8-bit RGB/RGBA, non-interlaced PNGs are handled')
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * bpp:x * bpp + bpp]) + ((255,) if bpp == 3 else ())
                     for x in range(width)])
        prev = line
    return width, height, rows


def bmp_bytes(width, height, rows):
    pad = (4 - (width * 3) % 4) % 4
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            # over white
            pixels += bytes((255 - (255 - b) * a // 255, 255 - (255 - g) * a // 255,
                             255 - (255 - r) * a // 255))
        pixels += b'\0' * pad
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def ico_bytes(width, height, rows, hotspot=None):
    colour = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, px in enumerate(row):
            if px[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    info = struct.pack('<IiiHHIIiiII', 40, width, height * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = info + colour + mask
    # An icon entry holds its colour planes and depth where a cursor entry holds the hot spot.
    planes, depth = hotspot if hotspot else (1, 32)
    entry = struct.pack('<BBBBHHII', width % 256, height % 256, 0, 0, planes, depth, len(image), 6 + 16)
    return struct.pack('<HHH', 0, 2 if hotspot else 1, 1) + entry + image


def main():
    if len(sys.argv) != 3:
        raise SystemExit('usage: png_to_format.py in.png out.bmp|out.ico|out.cur')
    width, height, rows = read_png(sys.argv[1])
    out = sys.argv[2]
    kind = out.rsplit('.', 1)[-1].lower()
    if kind == 'bmp':
        data = bmp_bytes(width, height, rows)
    elif kind == 'ico':
        data = ico_bytes(width, height, rows)
    elif kind == 'cur':
        data = ico_bytes(width, height, rows, hotspot=(width // 2, height // 2))
    else:
        raise SystemExit(f'{out}: only .bmp, .ico and .cur are made here')
    with open(out, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    main()
