#!/usr/bin/python3
"""Writes the beginning of an analyser project file, as the program's writer lays it out, for
the kind check to read: format word and magic big-endian, total length little-endian, then the
type text, file kind and window type through the data stream (plain, or one length-prefixed
zlib block holding a big-endian uncompressed size first).

usage: write_project_header.py out word magic length text kind windowtype [extra_bytes]
  length: 'file' for the real file length, else a number; kind -1: no kind field."""
import struct
import sys
import zlib

out, word, magic, length, text, kind, wtype = sys.argv[1:8]
extra = int(sys.argv[8]) if len(sys.argv) > 8 else 0
word = int(word, 0)
magic = int(magic, 0)
version = word & 0x7FFF
plain = bool(word & 0x8000)

body = struct.pack('>I', len(text.encode('utf-16-be'))) + text.encode('utf-16-be')
if int(kind) >= 0:
    body += struct.pack('>i', int(kind))
body += struct.pack('>i', int(wtype)) + b'\0' * extra
if version >= 5 and not plain:
    packed = struct.pack('>I', len(body)) + zlib.compress(body)
    body = struct.pack('>I', len(packed)) + packed

head = struct.pack('>I', word)
if version >= 7:
    head += struct.pack('>I', magic)
if version >= 11:
    head += b'\0' * 8
data = bytearray(head + body)
if version >= 11:
    total = len(data) if length == 'file' else int(length)
    data[8:16] = struct.pack('<Q', total)
with open(out, 'wb') as f:
    f.write(data)
