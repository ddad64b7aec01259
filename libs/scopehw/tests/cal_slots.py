#!/usr/bin/python3
# An independent writer and reader of the oscilloscope's calibration slots: a cache file of three
# 6144-byte slots, each an i32 compressed length L and a zlib stream of the 11,828-byte record.
#   cal_slots.py write <out> <plan.json>   plan: [{"revision": 2, "gain": 0.05, "bad_checksum": false, "length": n}, ...]
#       optional per slot: "channels": [{"gain": g, "residual": e}, ...] (one per channel, every row and
#       block), "centre": a DAC centre for every row (else 8192 + row), "previous_temp": degrees x 100
#       (0 = none: the reader applies its default temperature slope)
#   cal_slots.py read <file>               prints per slot: L, inflated size, text, revision, checksum ok, gain[0]
import json
import struct
import sys
import zlib

RECORD = 11828
SLOT = 6144


def record(revision, gain, bad_checksum, bad_gain_at, plan={}):
    entries = bytearray()
    for block in range(4):
        for ch in range(4):
            for row in range(12):
                if block == 3:
                    entries += b"\xfe" * 40
                    continue
                att = 2 if row < 3 else 1 if row < 6 else 0
                g, residual = gain, 0.0
                if "channels" in plan:
                    g = plan["channels"][ch]["gain"]
                    residual = plan["channels"][ch].get("residual", 0.0)
                centre = plan.get("centre", 8192 + row)
                if bad_gain_at is not None and (block * 48 + ch * 12 + row) == bad_gain_at:
                    g = 0.0
                entries += struct.pack("<ddihhdd", g, [0.25, 2.5, 25.0][att], centre, plan.get("previous_temp", 0), 0,
                                       residual, 0.0)
    tail = struct.pack("<i", 32) + b"\0" * (512 * 3) + b"\0" * (256 * 3) + struct.pack("<32d", *([1.0] * 32)) \
        + struct.pack("<64d", *([1.0] * 64)) + struct.pack("<128d", *([1.0] * 128))
    body = struct.pack("<Q", 1700000000000) + bytes(entries) + tail
    text = b"ZD5T H/W Calibration".ljust(32, b"\0")
    check = sum(body) + (1 if bad_checksum else 0)
    rec = text + struct.pack("<ii", revision, check) + body
    assert len(rec) == RECORD, len(rec)
    return rec


def slot(plan):
    z = zlib.compress(record(plan.get("revision", 2), plan.get("gain", 0.05), plan.get("bad_checksum", False),
                             plan.get("bad_gain_at"), plan))
    length = plan.get("length", len(z))
    out = struct.pack("<i", length) + z
    return out.ljust(SLOT, b"\0")[:SLOT]


def main():
    if sys.argv[1] == "write":
        plans = json.load(open(sys.argv[3]))
        open(sys.argv[2], "wb").write(b"".join(slot(s) for s in plans).ljust(3 * SLOT, b"\0"))
        return
    data = open(sys.argv[2], "rb").read()
    print(len(data))
    for k in range(3):
        s = data[k * SLOT:(k + 1) * SLOT]
        (L,) = struct.unpack("<i", s[:4])
        if L <= 0:
            print(L)
            continue
        rec = zlib.decompress(s[4:4 + L])
        text = rec[:32].split(b"\0")[0].decode("latin-1")
        rev, check = struct.unpack("<ii", rec[32:40])
        (g,) = struct.unpack("<d", rec[48:56])
        print(L, len(rec), text, rev, "ok" if check == sum(rec[40:]) else "bad", repr(g))


if __name__ == "__main__":
    main()
