#!/usr/bin/env python3
"""Reads a label slot file ("FileChInfo.bin" or "FileDecodeInfo.bin") from its documented layout
and prints it as JSON: the format mark, the directory entries, the free entry and, for the label
file, each set's labels (name, kind, channels)."""
import json
import struct
import sys

RECORD = 160   # a label record
SETTINGS = 1952  # a decoder settings block
SETTINGS_WORDS = 1688  # its 32 decoder settings words


def main(path, kind):
    data = open(path, "rb").read()
    mark = data[0]
    (n,) = struct.unpack_from("<i", data, 1)
    entries = []
    for k in range(n):
        offset, name, count = struct.unpack_from("<i32si", data, 5 + 40 * k)
        entries.append({"offset": offset, "name": name.split(b"\0")[0].decode("utf-8"), "count": count})
    (free,) = struct.unpack_from("<i", data, 5 + 40 * n)
    out = {"mark": mark, "size": len(data), "entries": entries, "free": free}
    if kind == "labels":
        sets = []
        for e in entries:
            at, labels = e["offset"], []
            for _ in range(e["count"]):
                name = data[at:at + 32].split(b"\0")[0].decode("utf-8")
                kind_, channels = struct.unpack_from("<ii", data, at + 32)
                chans = list(struct.unpack_from("<%di" % channels, data, at + RECORD))
                labels.append({"name": name, "type": kind_, "channels": chans})
                at += RECORD + 4 * channels
            sets.append({"name": e["name"], "labels": labels, "end": at})
        out["sets"] = sets
    else:
        out["blocks"] = [{"name": e["name"], "label": e["count"],
                          "word3": struct.unpack_from("<I", data, e["offset"] + SETTINGS_WORDS + 4 * 3)[0],
                          "whole": e["offset"] + SETTINGS <= len(data)} for e in entries]
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
