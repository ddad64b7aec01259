#!/usr/bin/env python3
"""The I3C tests' records read by their documented layouts, independently of the library.

Usage: i3c_layouts.py <def> <result> <stats> <key> <names>
  def     one 112-byte measurement definition; result one 104-byte measurement record; stats
          one 24-byte packet statistics record; key one 8-byte parameter key (all little-endian)
  names   the packet-state names, one a line
Prints the fields as name=value lines and exits 1 when a file has the wrong size or a name
differs from the 22 of the table.
"""
import struct
import sys

DEF = struct.Struct("<iii7iIiiiB3xiiiiiiiBB6xqq")
RESULT = struct.Struct("<ddqiii4xdddddddB7x")
STATS = struct.Struct("<qqq")
KEY = struct.Struct("<ii")
NAMES = ["UNKNOWN", "IDLE", "EVP_I3C_I2C_START", "I3C START", "RESTART", "STOP", "BOARDCAST ADDRESS",
         "BOARDCAST ADDRESS_1", "COMMAND", "ADDRESS", "DATA", "HDR CMD", "HDR DATA", "HDR CRC", "HDR RESTART",
         "HDR EXIT", "ENTDAA DATA", "T", "RDWR", "HDR CMD TSPL", "HDR DAT TSPL", "ACK"]


def show(prefix, names, values):
    for n, v in zip(names, values):
        print("%s.%s=%s" % (prefix, n, v))


def main():
    files = [open(p, "rb").read() for p in sys.argv[1:5]]
    for data, layout, size in zip(files, (DEF, RESULT, STATS, KEY), (112, 104, 24, 8)):
        if len(data) != size or layout.size != size:
            print("size", len(data), "is not", size, file=sys.stderr)
            return 1
    d = DEF.unpack(files[0])
    show("def", ["class", "param", "states", "s0", "s1", "s2", "s3", "s4", "s5", "s6", "mask", "aux1", "aux2",
                 "aux3", "strict", "reserved60", "startLine", "startDir", "startLevel", "endLine", "endDir",
                 "endLevel", "minOn", "maxOn", "min", "max"], d)
    if files[0][57:60] != b"\0\0\0" or files[0][90:96] != b"\0" * 6:
        print("reserved bytes of the definition are not zero", file=sys.stderr)
        return 1
    show("result", ["ref", "value", "acq", "transfer", "startCh", "endCh", "startPos", "endPos", "startLevel",
                    "endLevel", "min", "mean", "max", "pass"], RESULT.unpack(files[1]))
    if files[1][36:40] != b"\0" * 4 or files[1][97:104] != b"\0" * 7:
        print("reserved bytes of the record are not zero", file=sys.stderr)
        return 1
    show("stats", ["min", "mean", "max"], STATS.unpack(files[2]))
    show("key", ["class", "param"], KEY.unpack(files[3]))
    names = open(sys.argv[5], encoding="ascii").read().split("\n")[:-1]
    if names != NAMES:
        print("names", names, file=sys.stderr)
        return 1
    print("names=%d" % len(names))
    return 0


if __name__ == "__main__":
    sys.exit(main())
