#!/usr/bin/env python3
"""Writes DUZ3 capture words from the packet layouts, one case a line, with the records the
module is to list for them:

    name options words expected

options: the decode-options byte in hexadecimal; words: comma-separated hexadecimal data words,
a "t" after a word marks the trigger, a "=" before it gives it the previous word's time;
expected: the records, " / "-separated (or "none"), each
dir|type|addr|cmd|vidpsi|offset|data|ack|crc|error|info|flags with "-" for an empty cell.

A word: bit 16 the line (1 SVD, 0 SVT), 15..11 the error code, 10..8 the kind (1 end, 2 start,
4 byte, 5 slave count, 6 CRC, 7 acknowledge-only end), 7..0 the byte."""

SVD, SVT = 1, 0


def w(line, kind, data=0, error=0):
    return line << 16 | error << 11 | kind << 8 | data


def svd_frame(*data, crc=None, error_on_start=0, start_byte=0):
    words = [w(SVD, 2, start_byte, error_on_start)] + [w(SVD, 4, b) for b in data]
    if crc is not None:
        words.append(w(SVD, 6, crc))
    return words + [w(SVD, 1)]


def svt_start(byte=0):
    return [w(SVT, 2, byte)]


def svt_bytes(*data):
    return [w(SVT, 4, b) for b in data]


def svt_end():
    return [w(SVT, 1)]


def header(address):
    return 0xC0 | address


def tlm10(index, value):
    # 10 index(3) data(10): first byte 10 0 iii dd, second dddddddd
    v = 2 << 22 | index << 18 | value << 8
    return [v >> 16 & 0xFF, v >> 8 & 0xFF]


cases = []


def case(name, words, expected, options=5):
    cases.append((name, options, words, expected))


def rec(dir_, type_, addr="-", cmd="-", vidpsi="-", offset="-", data="-", ack="-", crc="-", error="-", info="-",
        flags=0):
    return "|".join(str(x) for x in (dir_, type_, addr, cmd, vidpsi, offset, data, ack, crc, error, info, flags))


# VID packet of address 32 (bit 23 VIDSEL, 22..17 address, 16..8 VID 0x064).
vid = 1 << 23 | 32 << 17 | 0x064 << 8
case("vid_at_32", svd_frame(vid >> 16, vid >> 8 & 0xFF, crc=5), [rec(18, 8, 32, vidpsi="064", crc=5, flags=8)])
case("undefined_command", svd_frame(), [rec(18, 0, flags=7)])
case("nack_invalid", svt_start() + svt_bytes(0x20) + svt_end(), [rec(19, 11, ack=22, flags=7)])
case("complete_ack", svt_start() + svt_bytes(0x10) + svt_end(), [rec(19, 11, ack=21, flags=9)])
words = svt_start()
expected = []
for a in (3, 2, 1, 0):
    words += svt_bytes(header(a)) + svt_bytes(*tlm10(1, 0x155))
    expected.append(rec(19, 14, a, info="Completed Telemetry Stream" if a == 0 else "-", flags=8))
    expected.append(rec(19, 13, a, 15, offset="Output Voltage (1)", data="155",
                        info="Completed Telemetry Stream" if a == 0 else "-", flags=2))
case("stream_3210", words + svt_end(), expected)
words = svt_start() + svt_bytes(header(3)) + svt_bytes(*tlm10(0, 1)) + svt_bytes(header(1)) + svt_bytes(*tlm10(0, 2))
case("order_error", words + svt_end(),
     [rec(19, 14, 3, flags=8), rec(19, 13, 3, 15, offset="Output Current (0)", data="001", flags=2),
      rec(19, 14, 1, info="Stop analyzing due to address order error.", flags=7)])
# Error 14 on the start word: the clock count from bits 7..4 of its byte, only with option bit 3.
case("error14_unchecked", svd_frame(0x08, error_on_start=14, start_byte=0x50), [rec(18, 1, 1, vidpsi="0", flags=4)])
case("error14_checked", svd_frame(0x08, error_on_start=14, start_byte=0x50),
     [rec(18, 1, 1, vidpsi="0", error=38, flags=0)], options=0x0D)
# SVD and SVT frames starting at the same time: the SVD record first.
words = ["%X" % w(SVT, 2), "%X" % w(SVD, 2), "=%X" % w(SVT, 4, 0x10), "%X" % w(SVD, 4, 0x4A), "%X" % w(SVD, 1),
         "%X" % w(SVT, 1)]
case("equal_times", words, [rec(18, 9, 10, flags=4), rec(19, 11, ack=21, flags=9)])
# Register write of 0x5A to offset 0x22; the trigger mark on its data byte.
reg = 2 << 19 | 0x22 << 8 | 0x5A
case("register_write_trigger", ["%X" % x for x in [w(SVD, 2), w(SVD, 4, reg >> 16)]]
     + ["%Xt" % w(SVD, 4, reg >> 8 & 0xFF)] + ["%X" % x for x in [w(SVD, 4, reg & 0xFF), w(SVD, 1)]],
     [rec(18, 2, 1, offset="Reg. Offset (22)", data="5A", flags=0x84)])
case("global_enable_crc", svd_frame(7 << 3 | 2), [rec(18, 7, cmd=44, info="Enable CRC Verification", flags=4)])
case("slave_count", svt_start() + [w(SVT, 5, 3)], [rec(19, 10, data="03", info="3 Slave Device(s)", flags=13)])
case("readback", svt_start() + svt_bytes(header(2), 0xB8, 0x10, 0x7F) + svt_end(),
     [rec(19, 14, 2, flags=8), rec(19, 13, 2, 17, offset="Reg. Offset (10)", data="7F", flags=2)])

for name, options, words, expected in cases:
    text = ",".join(x if isinstance(x, str) else "%X" % x for x in words)
    print("%s %X %s %s" % (name, options, text, " / ".join(expected) if expected else "none"))
