"""Reads a protocol record-list file on its own: pages of length-prefixed record images back to
back (little-endian length N, then N bytes: big-endian time, flags, table, items, 255). Prints one
line per record: time flags table, then type:index:value per item (bytes in hex)."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
pos = 0
out = []
while pos < len(data):
    (n,) = struct.unpack_from("<I", data, pos)
    image = data[pos + 4:pos + 4 + n]
    pos += 4 + n
    time, flags, table = struct.unpack_from(">QBB", image, 0)
    p = 10
    items = []
    while image[p] != 255:
        v, i = image[p], image[p + 1]
        p += 2
        if v in (2, 3, 12, 16):  # 16: a text kept in a column of numbers
            (count,) = struct.unpack_from(">I", image, p)
            value = image[p + 4:p + 4 + count].hex().upper()
            p += 4 + count
        elif v in (6, 13):
            (value,) = struct.unpack_from(">H", image, p)
            p += 2
        else:
            (value,) = struct.unpack_from(">Q", image, p)
            p += 8
        items.append("%d:%d:%s" % (v, i, value))
    out.append(" ".join(["%d %d %d" % (time, flags, table)] + items))
sys.stdout.write("\n".join(out) + "\n")
