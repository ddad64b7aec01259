"""Writes the EEPROM images of series calibration records (a length word, then the zlib stream
of the 11832-byte record) and prints the conversion values the capture engine must derive.

usage: series_cal_image.py OUT_PREFIX INSTRUMENTS TEMPERATURE CH:UV_PER_DIV:PROBE:OFFSET_DIV:BYTE ...
Writes OUT_PREFIX<d>.bin per instrument; prints "ch gain zero offset probe byte" per channel.
"""
import struct
import sys
import zlib

RECORD = 11832
STEPS = [10000000, 5000000, 2000000, 1000000, 500000, 200000, 100000, 50000, 20000, 10000, 5000, 2000]


def entry(d, g):
    # gain, offset gain, offset code, compensation, calibration temperature, zero level, coefficient
    return (0.001 * (g + 1) + d, 0.5 + g, 1000 + g, (g + d) % 2, 2500 + g, 100.25 + g + d, 0.0001 * (g + 1))


def record(d):
    out = bytearray(b"\x11" * 48)
    for g in range(144):
        out += struct.pack("<ddihhdd", *entry(d, g))
    out += bytes(RECORD - len(out))
    return bytes(out)


def main():
    prefix, instruments, temperature = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    for d in range(instruments):
        data = zlib.compress(record(d))
        image = struct.pack("<I", len(data)) + data
        image += bytes(6144 - len(image))
        with open("%s%d.bin" % (prefix, d), "wb") as f:
            f.write(image)
    for spec in sys.argv[4:]:
        ch, uv, probe, offset_div, byte = spec.split(":")
        ch, uv, probe, offset_div, byte = int(ch), int(uv), float(probe), float(offset_div), int(byte)
        d, c = ch // 4, ch % 4
        r = int(uv / probe)
        if r not in STEPS:
            print(ch, repr(1.0), repr(0.0), repr(0.0), repr(probe), byte & 0xFF)
            continue
        s = STEPS.index(r)
        g = 48 * 2 + 12 * c + s  # analog rate at or below 250 MHz: arrangement 2
        gain, _, _, comp, cal_t, zero, coef = struct.unpack_from("<ddihhdd", record(d), 48 + 40 * g)
        h = gain
        if 0 < temperature < 100:
            h = h * ((cal_t / 100 - temperature) * coef + 1) if comp else h * ((49 - temperature) * 0.001 + 1)
        print(ch, repr(r * h / 1000000), repr(zero + 128), repr(-r * offset_div / 1000000), repr(probe), byte & 0xFF)


main()
