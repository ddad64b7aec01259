"""Independent reader of protocol-logger part files.

A part is the user-parameter block (N bytes), the 160-byte header, then the raw stream.

    read_logger_part.py N|auto PART [EXPECTED_DATA] [PART [EXPECTED_DATA] ...]

N is the parameter block's length, or "auto" to find the header by its size word and magic
text. For each part it prints name=value lines prefixed with the part's index (p0_mark=5894 ...);
with an expected-data file it prints whether the data behind the header is exactly those bytes.
Exits 1 when a part has no header.
"""
import struct
import sys

MAGIC = b"Mirel Logger File V01\n\0"
HEADER = struct.Struct("<I23s9sHHqi4sqiIQIIQ64s")
assert HEADER.size == 160


def find_header(data):
    at = 0
    while True:
        at = data.find(MAGIC, at)
        if at < 4:
            if at < 0:
                return -1
            at += 1
            continue
        if struct.unpack_from("<I", data, at - 4)[0] == 160:
            return at - 4
        at += 1


def main(argv):
    prefix = argv[1]
    args = argv[2:]
    bad = False
    index = 0
    i = 0
    while i < len(args):
        path = args[i]
        expected = None
        if i + 1 < len(args) and args[i + 1].endswith(".expected"):
            expected = args[i + 1]
            i += 1
        i += 1
        with open(path, "rb") as f:
            data = f.read()
        n = find_header(data) if prefix == "auto" else int(prefix)
        p = "p%d_" % index
        index += 1
        if n < 0 or len(data) < n + 160:
            print(p + "header=0")
            bad = True
            continue
        (size, magic, zero27, mark, zero38, end_day, end_ms, zero52, start_day, start_ms, protocol,
         zero72, zero80, part, file_size, zero96) = HEADER.unpack_from(data, n)
        zeros_ok = (zero27 == bytes(9) and zero38 == 0 and zero52 == bytes(4) and zero72 == 0
                    and zero80 == 0 and zero96 == bytes(64))
        print(p + "header=1")
        print(p + "prefix=%d" % n)
        print(p + "size=%d" % size)
        print(p + "magic=%d" % (magic == MAGIC))
        print(p + "zeros=%d" % zeros_ok)
        print(p + "mark=%d" % mark)
        print(p + "start_day=%d" % start_day)
        print(p + "start_ms=%d" % start_ms)
        print(p + "end_day=%d" % end_day)
        print(p + "end_ms=%d" % end_ms)
        print(p + "protocol=%d" % protocol)
        print(p + "part=%d" % part)
        print(p + "file_size=%d" % file_size)
        print(p + "length=%d" % len(data))
        print(p + "data=%d" % (len(data) - n - 160))
        if expected is not None:
            with open(expected, "rb") as f:
                print(p + "data_equal=%d" % (f.read() == data[n + 160:]))
        if mark != 5894 or size != 160 or magic != MAGIC:
            bad = True
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
