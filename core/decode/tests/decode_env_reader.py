"""Reads the decoder catalogue's cache file ("DecodeEnv.kzr"): sections "[key]" CR LF, the
80-byte record as hex byte pairs, ";". Prints one line per section:
key<TAB>size<TAB>decoder name<TAB>display name<TAB>time (ms)."""
import re
import struct
import sys

text = open(sys.argv[1], "rb").read().decode("utf-8")
for key, body in re.findall(r"\[([^\]]*)\]\r\n([^;]*);\r\n", text):
    data = bytes(int(h, 16) for h in body.split())
    if len(data) != 80:
        sys.exit("section %s holds %d bytes" % (key, len(data)))
    size, decoder, display, time = struct.unpack("<q32s32sq", data)
    name = lambda b: b.split(b"\0", 1)[0].decode("utf-8")
    print("%s\t%d\t%s\t%s\t%d" % (key, size, name(decoder), name(display), time))
