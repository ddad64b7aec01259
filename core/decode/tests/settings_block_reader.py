"""Reads a decode handler's settings block of a project file (Qt data stream, big-endian):
qint16 decoder bits, qint64 sample rate, 32 qint32 settings words, 256 qint32 channel entries,
then qint64 input count (version > 101) and qint32 flags (version > 104). Prints the values."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
version = int(sys.argv[2])
fmt = ">hq32i256i" + ("q" if version > 101 else "") + ("i" if version > 104 else "")
if struct.calcsize(fmt) != len(data):
    sys.exit("block of %d bytes, expected %d" % (len(data), struct.calcsize(fmt)))
print(" ".join(str(v) for v in struct.unpack(fmt, data)))
