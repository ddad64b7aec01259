#!/usr/bin/python3
"""Writes a firmware pack of either layout from a JSON description, independently of the C++
pack builder: zlib from Python's standard library, AES-128-CTR from the cryptography package.

    write_pack.py SPEC.json OUTPUT

SPEC:
  layout        "old" or "2000"
  version       the word at offset 4 (and every old record's format version)
  innerVersion  old layout: every record's inner version
  key, counter  32 hex digits each (format 2000)
  nameConstant  0-255 (old layout, version 1004 and up)
  modes         list of {uid, type, name, image (path), demo (path), alias (index: image and demo
                of that mode), codeAlias (index: image only), rawName (32 hex digits, stored as is),
                normalFreq, trFreq (lists), normalChMode, trChMode (texts), mask (8 words)}
  countOverride entry count (format 2000) or mode count (old) written instead of the real one
  corruptCode   index of a mode whose stored image block gets bytes in its middle inverted
  truncate      cut the finished file to this many bytes
"""

import json
import struct
import sys
import zlib

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes as cipher_modes

RECORD = 416
ENTRY = 256
HEADER = 64


def read(path):
    if not path:
        return b""
    with open(path, "rb") as f:
        return f.read()


def old_name(name, version, constant):
    raw = name.encode("latin-1")
    if version >= 1004:
        stored = bytes(c ^ constant for c in raw) + bytes([constant]) * (16 - len(raw))
        return stored[:16]
    if not raw:
        return bytes(16)
    # s[L-1] is free; choose it so that no stored byte is zero.
    for last in range(1, 256):
        s = [0] * (len(raw) + 1)
        s[-1] = last
        s[0] = raw[0] ^ last
        for k in range(1, len(raw)):
            s[k] = raw[k] ^ s[k - 1]
        if all(s):
            return bytes(s) + bytes(16 - len(s))
    raise ValueError("name cannot be stored")


def words(values, count):
    values = list(values or [])
    return struct.pack("<%dI" % count, *(values + [0] * (count - len(values))))


def text(value, size):
    raw = (value or "").encode("latin-1")
    return raw + bytes(size - len(raw))


def blocks_of(spec):
    out = []
    for mode in spec["modes"]:
        image = read(mode.get("image"))
        demo = read(mode.get("demo"))
        out.append({
            "image": image, "demo": demo,
            "code": zlib.compress(image, 9) if image else b"",
            "demoBlock": zlib.compress(demo, 9) if demo else b"",
        })
    return out


def corrupt(block):
    if len(block) < 8:
        return block
    middle = len(block) // 2
    return block[:middle] + bytes(b ^ 0xFF for b in block[middle:middle + 4]) + block[middle + 4:]


def write_old(spec):
    modes = spec["modes"]
    blocks = blocks_of(spec)
    count = spec.get("countOverride", len(modes))
    records = b""
    data = b""
    for i, mode in enumerate(modes):
        alias = mode.get("alias")
        code_alias = mode.get("codeAlias", alias)
        demo_alias = alias
        code_owner = blocks[code_alias if code_alias is not None else i]
        demo_owner = blocks[demo_alias if demo_alias is not None else i]
        own = blocks[i]
        code = own["code"] if code_alias is None else b""
        demo = own["demoBlock"] if demo_alias is None else b""
        if spec.get("corruptCode") == i:
            code = corrupt(code)
        if code_alias is None:
            data += code
        if demo_alias is None:
            data += demo
        stored_name = bytes.fromhex(mode["rawName"]) if "rawName" in mode else \
            old_name(mode.get("name", ""), spec["version"], spec.get("nameConstant", 0))
        record = struct.pack("<IIBI", spec.get("innerVersion", 2000), spec["version"], 0, count)
        record += struct.pack("<I", mode["uid"]) + stored_name
        record += struct.pack("<iiiiiii",
                              0, len(own["image"] or code_owner["image"]), len(demo_owner["demo"]),
                              len(code), len(demo),
                              code_alias if code_alias is not None else i,
                              demo_alias if demo_alias is not None else i)
        record += struct.pack("<BBB", 1 if code_alias is not None else 0, 1 if demo_alias is not None else 0,
                              mode.get("type", 1))
        record += words(mode.get("mask"), 8) + words(mode.get("normalFreq"), 32)
        record += text(mode.get("normalChMode"), 32) + words(mode.get("trFreq"), 32)
        record += text(mode.get("trChMode"), 32)
        assert len(record) == RECORD
        records += record
    return records + data


def write_2000(spec):
    modes = spec["modes"]
    blocks = blocks_of(spec)
    count = len(modes)
    offset = HEADER + count * ENTRY
    placed = []
    data = b""
    for i, mode in enumerate(modes):
        if mode.get("alias") is not None:
            placed.append(placed[mode["alias"]])
            continue
        code = blocks[i]["code"]
        if spec.get("corruptCode") == i:
            code = corrupt(code)
        demo = blocks[i]["demoBlock"]
        placed.append((offset, len(blocks[i]["image"]), len(code),
                       offset + len(code), len(blocks[i]["demo"]), len(demo)))
        data += code + demo
        offset += len(code) + len(demo)
    table = b""
    for i, mode in enumerate(modes):
        code_offset, code_size, code_stored, demo_offset, demo_size, demo_stored = placed[i]
        entry = struct.pack("<IIIIIIIIIII", 0, mode["uid"], code_offset, demo_offset, code_size, 0,
                            code_stored, 0, demo_size, 0, demo_stored)
        entry += bytes(68) + text(mode.get("name", ""), 16)[:16] + bytes(48)
        entry += struct.pack("<B", mode.get("type", 1)) + bytes(79)
        assert len(entry) == ENTRY
        table += entry
    encryptor = Cipher(algorithms.AES(bytes.fromhex(spec["key"])),
                       cipher_modes.CTR(bytes.fromhex(spec["counter"]))).encryptor()
    table = encryptor.update(table) + encryptor.finalize()
    header = struct.pack("<IIII", 0, spec["version"], count, spec.get("countOverride", count)) + bytes(48)
    return header + table + data


def main():
    with open(sys.argv[1]) as f:
        spec = json.load(f)
    pack = write_old(spec) if spec["layout"] == "old" else write_2000(spec)
    if "truncate" in spec:
        pack = pack[:spec["truncate"]]
    with open(sys.argv[2], "wb") as f:
        f.write(pack)


if __name__ == "__main__":
    main()
