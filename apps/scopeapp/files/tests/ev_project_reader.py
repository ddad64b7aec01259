"""Walks an EV or power-sequence project file as an independent reader.

Usage: ev_project_reader.py PROJECT
Prints name=value lines (decimal unless said): the identification text (text=...), the header
fields, each section's tag and offset, the uncompressed size of each payload (Python's zlib
behind Qt's 4-byte big-endian length), the wave-buffer items, and from section E the mark block
and the result blob (blob=hex). Exits 1 on anything that does not frame.
"""
import struct
import sys
import zlib


def payload(data, at):
    n, = struct.unpack_from("<Q", data, at)
    body = data[at + 8:at + 8 + n]
    if len(body) != n:
        raise ValueError("cut payload at %d" % at)
    claimed, = struct.unpack_from(">I", body, 0)
    raw = zlib.decompress(body[4:]) if claimed else b""
    if len(raw) != claimed:
        raise ValueError("length %d, zlib gave %d" % (claimed, len(raw)))
    return raw, at + 8 + n


def main():
    data = open(sys.argv[1], "rb").read()
    out = []
    text = data[:64].split(b"\0", 1)[0].decode("latin-1")
    print("text=" + text)
    magic1, magic2, size, tested, failed, version, a, b, c, d, e = struct.unpack_from("<11Q", data, 64)
    out += [("magic1", magic1), ("magic2", magic2), ("size", size), ("tested", tested), ("failed", failed),
            ("version", version), ("offA", a), ("offB", b), ("offC", c), ("offD", d), ("offE", e)]
    ident_len, = struct.unpack_from("<Q", data, 152)
    out.append(("ident", ident_len))
    if a != 152 + 8 + ident_len:
        raise ValueError("section A is not behind the identification section")
    for name, off in (("A", a), ("B", b), ("D", d), ("E", e)):
        tag, = struct.unpack_from("<I", data, off)
        out.append(("tag" + name, tag))
        if name == "D" and tag == 0x0321ED6D:
            out.append(("sizeD", -1))
            continue
        raw, _ = payload(data, off + 4)
        out.append(("size" + name, len(raw)))
        if name == "E":
            mark_tag, block_version, enabled, count = struct.unpack_from(">iibi", raw, 0)
            out += [("markTag", mark_tag), ("markVersion", block_version), ("markEnabled", enabled),
                    ("markCount", count)]
            for k in range(count):
                marks = struct.unpack_from(">4i", raw, 13 + 16 * k)
                out += [("mark%d_%d" % (k, j), v) for j, v in enumerate(marks)]
            print("blob=" + raw[13 + 16 * count:].hex())
    tag, count = struct.unpack_from("<II", data, c)
    out += [("tagC", tag), ("waveFiles", count)]
    at = c + 8
    for k in range(count):
        raw, at = payload(data, at)
        out.append(("wave%d" % k, len(raw)))
        print("wave%dcrc=%d" % (k, zlib.crc32(raw)))
    if at != d:
        raise ValueError("section C does not end where D begins")
    for name, value in out:
        print("%s=%d" % (name, value))


if __name__ == "__main__":
    main()
