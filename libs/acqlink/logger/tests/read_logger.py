#!/usr/bin/python3
"""Independent reader of logger files: prints the header fields, the user parameters, a digest
of the raw data and the split entries, one "key=value" per line."""
import hashlib
import struct
import sys

HEADER = struct.Struct("<I24sBB6sH2sQQIII4sQH2sIQI48sI")
SPLIT = struct.Struct("<QQQQ")


def main(path):
    f = open(path, "rb")
    f.seek(0, 2)
    file_size = f.tell()
    f.seek(0)
    blob = f.read(HEADER.size)
    if len(blob) < HEADER.size:
        print("error=short")
        return 1
    (size, sig, lf, z29, z30, verify, z38, end, start, proto, model, rate, z68, raw, progress, z82,
     part_no, part_size, count, z100, user_len) = HEADER.unpack_from(blob, 0)
    zeros = z29 == 0 and z30 == bytes(6) and z38 == bytes(2) and z68 == bytes(4) and z82 == bytes(2) and z100 == bytes(48)
    print("headerSize=%d" % size)
    print("signature=%s" % sig.decode("latin-1"))
    print("lineFeed=%d" % lf)
    print("zeros=%d" % (1 if zeros else 0))
    print("verify=%d" % verify)
    print("endTime=%d" % end)
    print("startTime=%d" % start)
    print("protocolId=%d" % proto)
    print("modelId=%d" % model)
    print("averageRate=%d" % rate)
    print("rawLength=%d" % raw)
    print("progress=%d" % progress)
    print("partNumber=%d" % part_no)
    print("partSize=%d" % part_size)
    print("splitCount=%d" % count)
    print("userLength=%d" % user_len)
    user = f.read(min(user_len, max(file_size - HEADER.size, 0)))
    print("user=%s" % user.hex())
    pos = HEADER.size + user_len
    present = max(min(raw, file_size - pos), 0)
    print("dataBytes=%d" % present)
    # Sparse multi-gigabyte files are measured, not digested.
    if present <= (1 << 30):
        f.seek(pos)
        digest = hashlib.sha256()
        left = present
        while left:
            chunk = f.read(min(left, 1 << 22))
            if not chunk:
                break
            digest.update(chunk)
            left -= len(chunk)
        print("dataSha256=%s" % digest.hexdigest())
    pos += raw
    f.seek(min(pos, file_size))
    entries = f.read(min(max(file_size - pos, 0), count * SPLIT.size + SPLIT.size)) if pos < file_size else b""
    print("splitBytes=%d" % max(file_size - pos, 0))
    for i in range(min(count, len(entries) // SPLIT.size)):
        e_end, e_start, e_size, e_off = SPLIT.unpack_from(entries, i * SPLIT.size)
        print("split%d=%d,%d,%d,%d" % (i, e_end, e_start, e_size, e_off))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
