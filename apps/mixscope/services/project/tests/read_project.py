#!/usr/bin/python3
"""Independent reader of a project file (.MSW): the 16-byte head, then the body, which is either
plain or a sequence of blocks (a 4-byte big-endian length, then qCompress output: a 4-byte
big-endian size before a zlib stream). Prints the head, the type text, the window record and the
section as JSON. Written from the byte layout alone."""
import json
import struct
import sys
import zlib


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("read past the end at %d (+%d of %d)" % (self.pos, n, len(self.data)))
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def i32(self):
        return struct.unpack(">i", self.take(4))[0]

    def u32(self):
        return struct.unpack(">I", self.take(4))[0]

    def text(self):
        n = self.u32()
        if n == 0xFFFFFFFF:
            return None
        return self.take(n).decode("utf-16-be")

    def rest(self):
        return self.data[self.pos:]


def body_bytes(raw, compressed):
    if not compressed:
        return raw
    out = bytearray()
    r = Reader(raw)
    blocks = 0
    while r.pos < len(raw):
        n = r.u32()
        block = r.take(n)
        size = struct.unpack(">I", block[:4])[0]
        plain = zlib.decompress(block[4:])
        if len(plain) != size:
            raise ValueError("block %d: %d bytes, size says %d" % (blocks, len(plain), size))
        out += plain
        blocks += 1
    return bytes(out)


def main(path):
    data = open(path, "rb").read()
    word, magic = struct.unpack(">II", data[:8])
    length = struct.unpack("<Q", data[8:16])[0]
    version = word & 0x7FFF
    compressed = not (word & 0x8000)
    body = Reader(body_bytes(data[16:], compressed))
    result = {
        "head_hex": data[:8].hex(),
        "version": version,
        "compressed": compressed,
        "magic": magic,
        "length": length,
        "size": len(data),
        "type": body.text(),
        "kind": body.i32(),
        "window_type": body.i32(),
    }
    serials = [body.text()]
    result["protocol"] = body.i32()
    result["device_word"] = body.i32()
    result["model"] = body.i32()
    result["program_version"] = body.u32()
    count = body.i32()
    result["device_count"] = count
    for _ in range(count - 1):
        serials.append(body.text())
    result["serials"] = serials
    section = body.rest()
    result["section_hex"] = section.hex()
    s = Reader(section)
    result["section_magic"] = s.u32()
    result["section_text"] = s.text()
    print(json.dumps(result))


if __name__ == "__main__":
    main(sys.argv[1])
