#!/usr/bin/python3
"""Reads a firmware pack of either layout independently of the C++ store and writes what it
holds into a folder: index.json (uid, type, name and lists per mode) and mode<i>.img/.demo.

    read_pack.py PACK OUTDIR KEYHEX COUNTERHEX NAMECONSTANT
"""

import json
import os
import struct
import sys
import zlib

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes as cipher_modes


def old_name(stored, version, constant):
    if version >= 1004:
        if constant not in stored:
            return ""
        return bytes(b ^ constant for b in stored[:stored.index(constant)]).decode("latin-1")
    s = stored.split(b"\0")[0]
    if len(s) < 2:
        return ""
    chars = [s[0] ^ s[-1]] + [s[k] ^ s[k - 1] for k in range(1, len(s) - 1)]
    return bytes(chars).decode("latin-1")


def read_old(pack, constant):
    inner, version, _, count = struct.unpack_from("<IIBI", pack, 416)
    records = [pack[i * 416:(i + 1) * 416] for i in range(count)]
    fields = [struct.unpack_from("<iiiiiiiBBB", r, 33) for r in records]
    # Blocks in file order: each record without an alias owns its image block, then its demo block.
    position = count * 416
    placed = {}
    for i, f in enumerate(fields):
        start, end, demo_size, code_len, demo_len, code_alias, demo_alias, code_flag, demo_flag, _ = f
        if not code_flag:
            placed[("code", i)] = (position + start, code_len, end - start)
            position += code_len
        if not demo_flag:
            placed[("demo", i)] = (position, demo_len, demo_size)
            position += demo_len
    modes = []
    for i, (r, f) in enumerate(zip(records, fields)):
        code_owner = f[5] if f[7] else i
        demo_owner = f[6] if f[8] else i
        def block(kind, owner):
            offset, length, size = placed[(kind, owner)]
            data = zlib.decompress(pack[offset:offset + length]) if length else b""
            assert len(data) == size, (kind, owner, len(data), size)
            return data
        freq = list(struct.unpack_from("<32I", r, 96))
        tr_freq = list(struct.unpack_from("<32I", r, 256))
        modes.append({
            "uid": struct.unpack_from("<I", r, 13)[0], "type": r[63],
            "name": old_name(r[17:33], version, constant),
            "image": block("code", code_owner), "demo": block("demo", demo_owner),
            "normalFreq": freq[:freq.index(0)] if 0 in freq else freq,
            "trFreq": tr_freq[:tr_freq.index(0)] if 0 in tr_freq else tr_freq,
            "normalChMode": r[224:256].split(b"\0")[0].decode("latin-1"),
            "trChMode": r[384:416].split(b"\0")[0].decode("latin-1"),
            "triggerMask": list(struct.unpack_from("<8I", r, 64)),
        })
    return {"version": version, "innerVersion": inner, "modes": modes}


def read_2000(pack, key, counter):
    count = struct.unpack_from("<I", pack, 12)[0]
    decryptor = Cipher(algorithms.AES(key), cipher_modes.CTR(counter)).decryptor()
    table = decryptor.update(pack[64:64 + count * 256]) + decryptor.finalize()
    modes = []
    blocks = {}  # aliases share their owner's blocks: each is inflated once

    def inflate(offset, length):
        if not length:
            return b""
        if (offset, length) not in blocks:
            blocks[(offset, length)] = zlib.decompress(pack[offset:offset + length])
        return blocks[(offset, length)]

    for i in range(count):
        e = table[i * 256:(i + 1) * 256]
        _, uid, code_offset, demo_offset, code_size, _, code_len, _, demo_size, _, demo_len = \
            struct.unpack_from("<11I", e, 0)
        image = inflate(code_offset, code_len)
        demo = inflate(demo_offset, demo_len)
        assert len(image) == code_size and len(demo) == demo_size
        modes.append({"uid": uid, "type": e[176], "name": e[112:128].split(b"\0")[0].decode("latin-1"),
                      "image": image, "demo": demo})
    return {"version": 2000, "modes": modes}


def main():
    path, out, key, counter, constant = sys.argv[1:6]
    with open(path, "rb") as f:
        pack = f.read()
    version = struct.unpack_from("<I", pack, 4)[0]
    result = read_2000(pack, bytes.fromhex(key), bytes.fromhex(counter)) if version == 2000 \
        else read_old(pack, int(constant))
    # The same bytes (an alias's) are written once and linked under each name; the entries keep
    # their bytes alive, so that an id is never reused for other bytes.
    written = {}
    for i, mode in enumerate(result["modes"]):
        for kind in ("image", "demo"):
            data = mode.pop(kind)
            name = os.path.join(out, "mode%d.%s" % (i, kind))
            first = written.get((id(data), kind)) if data else None
            if first:
                os.link(first[0], name)
                continue
            with open(name, "wb") as f:
                f.write(data)
            if data:
                written[(id(data), kind)] = (name, data)
    with open(os.path.join(out, "index.json"), "w") as f:
        json.dump(result, f)


if __name__ == "__main__":
    main()
