"""Reads a binary EV settings file (.MEV) with struct, record by record, and prints it as JSON:

  {"size": n, "order": [[tag, length], ...], "signature": "hex",
   "fields": {"100": value, ...}, "lines": [[source, reserved, threshold, hysteresis, kind, atten], ...],
   "blocks": {"3000": "hex", ...}}

Tag and length are big-endian int32; scalar payloads little-endian; line entries big-endian.
"""
import json
import struct
import sys

SCALARS = {100: '<I', 101: '<I', 102: '<I', 103: '<B', 104: '<Q', 105: '<Q', 106: '<I',
           107: '<Q', 108: '<I', 109: '<I', 110: '<Q', 111: '<d', 112: '<i'}
LINE = '>hbqbbb'

data = open(sys.argv[1], 'rb').read()
pos, order, fields, lines, blocks, signature = 0, [], {}, [], {}, None
while pos < len(data):
    tag, length = struct.unpack_from('>ii', data, pos)
    pos += 8
    payload = data[pos:pos + length]
    pos += length
    order.append([tag, length])
    if tag == 10:
        signature = payload.hex()
    elif tag in SCALARS:
        fields[str(tag)] = struct.unpack(SCALARS[tag], payload)[0]
    elif tag == 2000:
        lines.append(list(struct.unpack(LINE, payload)))
    elif tag in (3000, 4000, 5000):
        blocks[str(tag)] = payload.hex()
print(json.dumps({"size": len(data), "order": order, "signature": signature, "fields": fields,
                  "lines": lines, "blocks": blocks}))
