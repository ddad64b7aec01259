#!/usr/bin/python3
"""Splits report descriptors into items by the HID 1.11 item format, independently of the
plug-ins' tables: a short item's prefix holds bSize in bits 0-1 (0, 1, 2 or 4 data bytes),
bType in bits 2-3 and bTag in bits 4-7; 0xFE starts a long item (bDataSize, bLongItemTag, data).

Arguments: one hexadecimal byte string per descriptor. Prints one line per item:
"<prefix hex> <item length including the prefix> <data value hex, little-endian>", and an empty
line after each descriptor."""
import sys

SIZES = (0, 1, 2, 4)


def items(data):
    i = 0
    while i < len(data):
        prefix = data[i]
        if prefix == 0xFE and i + 2 < len(data):
            n = data[i + 1]
            length = 3 + n
            payload = data[i + 3:i + 3 + n]
        else:
            n = SIZES[prefix & 3]
            length = 1 + n
            payload = data[i + 1:i + 1 + n]
        value = int.from_bytes(payload, "little") if payload else 0
        yield prefix, length, value
        i += length


for arg in sys.argv[1:]:
    for prefix, length, value in items(bytes.fromhex(arg)):
        print("%02X %d %X" % (prefix, length, value))
    print()
