"""Independent reader of a compressed data-stream document: splits the blocks, uncompresses
each with zlib and parses the test document with struct. Prints one line per finding."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'testing', 'python'))
from stream_blocks import split_blocks  # noqa: E402

data = open(sys.argv[1], 'rb').read()
plain_len = int(sys.argv[2])
blocks = split_blocks(data, plain_len)
print('blocks', ' '.join(str(len(b)) for b in blocks))

(magic,) = struct.unpack_from('>I', data, 0)
print('plain', hex(magic))

doc = b''.join(blocks)
p = 0
(i32,) = struct.unpack_from('>i', doc, p); p += 4
(slen,) = struct.unpack_from('>I', doc, p); p += 4
s = doc[p:p + slen].decode('utf-16-be'); p += slen
(d,) = struct.unpack_from('>d', doc, p); p += 8
raw = doc[p:p + 10485730]; p += 10485730
ok = all(raw[k] == (k * 7) & 0xFF for k in range(0, len(raw), 4099)) and len(raw) == 10485730
(q,) = struct.unpack_from('>q', doc, p); p += 8
(blen,) = struct.unpack_from('>I', doc, p); p += 4
b = doc[p:p + blen]; p += blen
(flag,) = struct.unpack_from('>b', doc, p); p += 1
(clen,) = struct.unpack_from('>I', doc, p); p += 4
c = doc[p:p + clen]; p += clen
print('values', i32, s, d, 'raw-ok' if ok else 'raw-bad', q, b.decode(), flag, c.hex())
print('consumed', p == len(doc))
