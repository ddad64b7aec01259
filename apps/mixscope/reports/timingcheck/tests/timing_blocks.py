#!/usr/bin/python3
"""Writes the timing-check report's project part the way the analyser's data stream lays it
out (Qt data stream 5.4: big-endian integers and doubles, UTF-16 texts, variants as type,
null flag and value), one file per version.

  timing_blocks.py DIR   writes DIR/v<version>.blk for versions 258, 260, 261 and 262
"""
import os
import struct
import sys


def i32(v):
    return struct.pack('>i', v)


def f64(v):
    return struct.pack('>d', v)


def boolean(v):
    return struct.pack('>b', 1 if v else 0)


def text(s):
    data = s.encode('utf-16-be')
    return struct.pack('>I', len(data)) + data


def variant(v):
    if v is None:
        return struct.pack('>IB', 0, 1)
    if isinstance(v, int):
        return struct.pack('>IB', 2, 0) + i32(v)
    if isinstance(v, float):
        return struct.pack('>IB', 6, 0) + f64(v)
    return struct.pack('>IB', 10, 0) + text(v)


def row(version, spec, label_a, label_b, typ):
    out = text(spec) + text('desc') + text(label_a) + text(label_b) + i32(typ)
    out += f64(10000.0) + f64(30000.0) + boolean(True) + boolean(True) + text('10.000ns') + text('30.000ns')
    out += boolean(True) + boolean(False) + text('kept') + f64(2.5)
    if version >= 260:
        out += i32(2) + i32(1) + f64(1650.0) + f64(0.5) + i32(3) + i32(4)
    if version >= 262:
        out += i32(ord('B')) + i32(ord('C'))
    return out


def section(version, kind, columns, values):
    out = i32(columns) + i32(kind)
    if version >= 259:
        out += i32(len(values))
    return out + b''.join(variant(v) for v in values)


def block(version):
    out = i32(version) + i32(0) + i32(1) + row(version, 'tStored', 'D0', 'D1', 256)
    # A channel section only: the stored rows stay as they were read.
    out += i32(1) + section(version, 4, 2, [0, 'D0'])
    out += text('SN-1') + text('Model A')
    if version >= 261:
        out += text('setup.csv')
    return out


def main(folder):
    for version in (258, 260, 261, 262):
        with open(os.path.join(folder, 'v%d.blk' % version), 'wb') as f:
            f.write(block(version))


if __name__ == '__main__':
    main(sys.argv[1])
