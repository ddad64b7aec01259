"""The block framing of the compressing data stream, read independently: after a plain head,
blocks of [big-endian u32 n][big-endian u32 plain length][n - 4 bytes of zlib stream]. Also a
cursor over the joined plain document with the stream's typed reads (big-endian, as QDataStream
writes them; raw parts as written)."""
import struct
import zlib


def split_blocks(data, plain_len):
    """The plain blocks after plain_len bytes of head; raises on a broken frame."""
    pos = plain_len
    blocks = []
    while pos < len(data):
        (n,) = struct.unpack_from('>I', data, pos)
        (u,) = struct.unpack_from('>I', data, pos + 4)
        body = zlib.decompress(data[pos + 8:pos + 4 + n])
        assert len(body) == u, (len(body), u)
        blocks.append(body)
        pos += 4 + n
    assert pos == len(data), (pos, len(data))
    return blocks


class Doc:
    """Typed reads over a plain document."""

    def __init__(self, data, pos=0):
        self.data = data
        self.pos = pos

    def take(self, fmt):
        v = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return v if len(v) > 1 else v[0]

    def i8(self):
        return self.take('>b')

    def i16(self):
        return self.take('>h')

    def i32(self):
        return self.take('>i')

    def i64(self):
        return self.take('>q')

    def rect(self):
        return self.take('>4i')

    def string(self):
        (n,) = struct.unpack_from('>I', self.data, self.pos)
        self.pos += 4
        if n == 0xFFFFFFFF:
            return None
        s = self.data[self.pos:self.pos + n].decode('utf-16-be')
        self.pos += n
        return s

    def bytearray(self):
        (n,) = struct.unpack_from('>I', self.data, self.pos)
        self.pos += 4
        if n == 0xFFFFFFFF:
            return b''
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def raw(self, n):
        b = self.data[self.pos:self.pos + n]
        assert len(b) == n, ('raw part ends early', n, len(b))
        self.pos += n
        return b

    def at_end(self):
        return self.pos == len(self.data)
