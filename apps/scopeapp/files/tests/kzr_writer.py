#!/usr/bin/python3
"""Writes a .kzr settings file from the command line, byte by byte as the format lays it out.

kzr_writer.py FILE KIND:KEY=VALUE ...   KIND: i integer, s text, b bytes (hex pairs, "" none)
"""
import sys


def section(kind, key, value):
    head = b'[' + key.encode('utf-8') + b']'
    if kind in ('i', 's'):
        return head + b'\r\n' + value.encode('utf-8') + b';\r\n'
    data = bytes.fromhex(value)
    if not data:
        return head + b';\r\n'
    body = b''
    for i, byte in enumerate(data):
        if i % 16 == 0:
            body += b'\r\n'
        body += ('%2x ' % byte).encode('ascii')
    return head + body + b';\r\n'


out = b''
for arg in sys.argv[2:]:
    kind, rest = arg.split(':', 1)
    key, value = rest.split('=', 1)
    out += section(kind, key, value)
open(sys.argv[1], 'wb').write(out)
