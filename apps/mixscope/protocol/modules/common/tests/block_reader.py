"""What the protocol modules' block readers share, each reader keeping only its blocks' layouts.

Readers that print fields: the files named on the command line, typed fields at offsets, the sum
(or count) of the bytes no field names, and the name=value lines (decimal).
Readers that check fields: the list of wrong fields, a block of a folder read with its size
checked, the offsets of bytes that should be zero, and the report of every wrong field."""
import struct
import sys


def read_arg(k):
    """The bytes of the file named by command-line argument k."""
    with open(sys.argv[k], "rb") as f:
        return f.read()


def firmware_head(fw):
    """The firmware block's first fields: its length and the sum of its 8-byte head."""
    return {"fw_length": len(fw), "fw_head_sum": sum(fw[0:8])}


def param_head(b, channel_word="channel_bits"):
    """The head of a parameter block as the MIPI-family readers name it: its length, size and
    protocol id, layout byte, two thresholds, sample rate, waveform flag, channel word, the two
    channel masks, bit 1 of byte 56 and the Schmitt trigger byte."""
    out = {"param_length": len(b)}
    out["size"], out["protocol_id"] = struct.unpack_from("<iI", b, 0)
    out["layout"] = b[9]
    out["threshold1"], out["threshold2"] = struct.unpack_from("<HH", b, 10)
    out["rate"] = struct.unpack_from("<Q", b, 16)[0]
    out["waveform"] = b[28]
    out[channel_word] = struct.unpack_from("<H", b, 30)[0]
    out["mask_low"], out["mask_high"] = struct.unpack_from("<QQ", b, 32)
    out["byte56_bit1"] = (b[56] >> 1) & 1
    out["schmitt"] = b[357]
    return out


def filter_head(f):
    """The head of a filter block as the MIPI-family readers name it: its length and size, the
    on byte, the mode byte and the count of conditions."""
    return {"filter_length": len(f), "filter_size": struct.unpack_from("<i", f, 0)[0], "filter_on": f[4],
            "filter_mode": f[40], "filter_count": struct.unpack_from("<i", f, 44)[0]}


def u8(b, o):
    return b[o]


def u16(b, o):
    return struct.unpack_from("<H", b, o)[0]


def i32(b, o):
    return struct.unpack_from("<i", b, o)[0]


def u32(b, o):
    return struct.unpack_from("<I", b, o)[0]


def sum_except(data, named, start=0):
    """The sum of the bytes from start on whose offsets are not named."""
    return sum(v for i, v in enumerate(data) if i >= start and i not in named)


def nonzero_except(data, named, start=0, end=None):
    """The offsets from start to end (the block's end) not named whose bytes are not zero."""
    return [i for i in range(start, len(data) if end is None else end) if i not in named and data[i]]


def print_fields(out):
    for name, value in out.items():
        print("%s=%d" % (name, value))


wrong = []


def check(name, got, want):
    if got != want:
        wrong.append(f"{name}: {got!r}, expected {want!r}")


def read(folder, name, size=None):
    """The block folder/name; its size is checked when given."""
    with open(f"{folder}/{name}", "rb") as f:
        data = f.read()
    if size is not None:
        check(f"{name} size", len(data), size)
    return data


def report():
    """Prints each wrong field; 0 when there is none, else 1."""
    for w in wrong:
        print(w)
    return 1 if wrong else 0
