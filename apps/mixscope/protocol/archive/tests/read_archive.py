"""Independent reader of a protocol settings archive written in compress mode: splits the
stream's blocks (each a byte array holding a 4-byte length and a zlib stream), uncompresses them
with zlib and walks the archive form with struct. Prints what each entry holds."""
import struct
import sys
import zlib

data = open(sys.argv[1], 'rb').read()
pos = 0
doc = b''
while pos < len(data):
    (n,) = struct.unpack_from('>I', data, pos)
    (u,) = struct.unpack_from('>I', data, pos + 4)
    body = zlib.decompress(data[pos + 8:pos + 4 + n])
    assert len(body) == u
    doc += body
    pos += 4 + n

p = 0
def i32():
    global p
    (v,) = struct.unpack_from('>i', doc, p)
    p += 4
    return v

def block():
    global p
    n = i32()
    b = doc[p:p + n]
    p += n
    return n, b

count = i32()
print('count', count)
for e in range(count):
    n, b = block()
    ident = struct.unpack_from('<I', b, 4)[0] if n >= 8 else None
    stamp = struct.unpack_from('<I', b, 52)[0] if n >= 56 else None
    print('entry', e, 'param', n, 'id', ident, 'stamp', stamp, 'sum', sum(b) & 0xFFFF)
    print('marker', i32())
    for t in range(2):
        n, b = block()
        print('filter', t, n, b.hex())
print('consumed', p == len(doc))
