#!/usr/bin/python3
# An independent writer and reader of the oscilloscope's FPGA image pack: 88-byte directory
# records (scrambled name, offset, length, check), payloads as a 4-byte big-endian size and a
# zlib stream. The name scrambler is written again here from its description.
#   cab_pack.py write <out> <plan.json>   plan: {"entries": [...], "trailing": n}
#   cab_pack.py list <pack>               prints "name length" per valid record
import json
import struct
import sys
import zlib

KEY = b"Jx-ZD5T/cab:names#2026"
KEY_START = 7
FIRST_PREVIOUS = 0x5A


def scramble(name):
    out = bytearray()
    prev = FIRST_PREVIOUS
    for i in range(64):
        b = name[i] if i < len(name) else 0
        prev = b ^ KEY[(KEY_START + i) % len(KEY)] ^ prev
        out.append(prev)
    return bytes(out)


def unscramble(field):
    out = bytearray()
    prev = FIRST_PREVIOUS
    for i, c in enumerate(field):
        out.append(c ^ KEY[(KEY_START + i) % len(KEY)] ^ prev)
        prev = c
    return bytes(out).split(b"\0")[0]


def check(first80):
    return 82 + sum(struct.unpack("<20i", first80))


def payload_of(e):
    if "hex" in e:
        return bytes.fromhex(e["hex"])
    seed = e.get("seed", 1)
    return bytes((seed * 31 + i * 7 + (i >> 5)) & 0xFF for i in range(e.get("size", 0)))


def write(out, plan):
    entries = plan["entries"]
    blobs = []
    for e in entries:
        raw = payload_of(e)
        blob = struct.pack(">I", e.get("stated", len(raw))) + zlib.compress(raw) if raw or e.get("stated") else b""
        blobs.append(blob)
    at = 88 * len(entries)
    records = []
    for e, blob in zip(entries, blobs):
        head = scramble(e["name"].encode("latin-1")) + struct.pack("<qq", e.get("offset", at), e.get("length", len(blob)))
        c = check(head) + (1 if e.get("bad_check") else 0)
        records.append(head + struct.pack("<q", c))
        at += len(blob)
    with open(out, "wb") as f:
        f.write(b"".join(records))
        f.write(b"".join(blobs))
        f.write(b"\x55" * plan.get("trailing", 0))


def list_pack(path):
    data = open(path, "rb").read()
    at = 0
    while at + 88 <= len(data):
        rec = data[at:at + 88]
        if struct.unpack("<q", rec[80:88])[0] != check(rec[:80]):
            break
        off, length = struct.unpack("<qq", rec[64:80])
        blob = data[off:off + length]
        size = struct.unpack(">I", blob[:4])[0]
        raw = zlib.decompress(blob[4:])
        assert len(raw) == size
        print(unscramble(rec[:64]).decode("latin-1"), len(raw), raw[40:56].split(b"\0")[0].decode("latin-1"))
        at += 88


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], json.load(open(sys.argv[3])))
    else:
        list_pack(sys.argv[2])
