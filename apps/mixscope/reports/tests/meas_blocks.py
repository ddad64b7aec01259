#!/usr/bin/python3
"""Writes measurement-report project blocks the way the analyser's data stream lays them out
(Qt data stream 5.4, big-endian integers, UTF-16 texts), and checks the report's CSV file.

  meas_blocks.py write DIR   writes DIR/<name>.blk, each block followed by the marker 0x5A5A5A5A
  meas_blocks.py csv FILE    reads FILE with Python's csv module and prints what it found as JSON
"""
import csv
import json
import os
import struct
import sys

MARKER = 0x5A5A5A5A


def qint32(v):
    return struct.pack('>i', v)


def qstring(s):
    data = s.encode('utf-16-be')
    return struct.pack('>I', len(data)) + data


def key(mtype, frm, to, bit_a, bit_b, label_a, label_b):
    return struct.pack('<5i32s32s', mtype, frm, to, bit_a, bit_b, label_a.encode(), label_b.encode())


def slot(mtype, frm=0, to=0, bit_a=0, bit_b=0, label_a='', label_b='',
         use_a=0, thres_a=0.0, mode_a=0, use_b=0, thres_b=0.0, mode_b=0, calculated=0):
    rec = key(mtype, frm, to, bit_a, bit_b, label_a, label_b) + bytes(4)
    rec += struct.pack('<B7xdi', use_a, thres_a, mode_a)
    rec += struct.pack('<B3xdi4x', use_b, thres_b, mode_b)
    rec += struct.pack('<B7x', calculated)
    assert len(rec) == 136
    return rec


def old_slot(mtype, label_a, label_b, calculated=1):
    rec = key(mtype, 0, 0, 0, 0, label_a, label_b) + struct.pack('<B3x', calculated)
    assert len(rec) == 88
    return rec


def write(folder):
    blocks = {
        'current': qint32(0x230620) + qint32(3)
        + slot(1280, label_a='A1', label_b='A1', use_a=1, thres_a=1.5, mode_a=2, calculated=1)
        + slot(2, frm=1, to=3, label_a='D0', label_b='D1')
        + slot(1295, label_a='A1', label_b='A1', use_a=1, thres_a=0.8, mode_a=1, use_b=1, thres_b=0.2, mode_b=1)
        + qint32(3) + qstring('probe 1') + qstring('clock, main') + qstring(' '),
        'levels': qint32(0x220629) + qint32(2)
        + slot(1288, label_a='A1', label_b='A1') + slot(3, label_a='D1', label_b='D1'),
        'old': qint32(0x160419) + qint32(2) + old_slot(1280, 'A1', 'A1') + old_slot(1301, 'A1', 'A1'),
        'toomany': qint32(0x230620) + qint32(250)
        + b''.join(slot(3, label_a='D%d' % (i % 2), label_b='D0') for i in range(250))
        + qint32(250) + b''.join(qstring('row %d' % i) for i in range(250)),
        'negative': qint32(0x230620) + qint32(-1) + qint32(-1),
        'unknown': qint32(0x123456),
    }
    for name, data in blocks.items():
        with open(os.path.join(folder, name + '.blk'), 'wb') as f:
            f.write(data + qint32(MARKER))


def read_csv(path):
    with open(path, 'rb') as f:
        raw = f.read()
    with open(path, newline='', encoding='latin-1') as f:
        rows = list(csv.reader(f))
    print(json.dumps({
        'lines': len(rows),
        'endsWithLineBreak': raw.endswith(b'\n') or raw.endswith(b'\r'),
        'cellCounts': sorted(set(len(r) for r in rows)),
        'header': rows[0],
        'rows': rows[1:4],
    }))


if sys.argv[1] == 'write':
    write(sys.argv[2])
else:
    read_csv(sys.argv[2])
