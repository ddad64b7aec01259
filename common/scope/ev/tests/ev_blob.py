"""Reads an EV settings blob with struct: every tagged record in order, as JSON.

  records FILE   [[tag, length, payload hex], ...]
"""
import json
import struct
import sys

data = open(sys.argv[2], 'rb').read()
pos, records = 0, []
while pos < len(data):
    tag, length = struct.unpack_from('>ii', data, pos)
    pos += 8
    records.append([tag, length, data[pos:pos + length].hex()])
    pos += length
print(json.dumps(records))
