#!/usr/bin/python3
"""Writes EDIDs that exercise the description tables, for the walk and edid-decode to read.

Usage: make_edids.py OUTDIR   (writes digital.bin, analog.bin, badsum.bin, vtb.bin, ls.bin)
"""
import os
import sys


def name(letters):
    a, b, c = (ord(x) - 64 for x in letters)
    v = (a << 10) | (b << 5) | c
    return [v >> 8, v & 0xFF]


def dtd(clock_khz10, ha, hb, va, vb, hfp, hsw, vfp, vsw, hmm, vmm, flags):
    return [clock_khz10 & 0xFF, clock_khz10 >> 8, ha & 0xFF, hb & 0xFF, ((ha >> 8) << 4) | (hb >> 8),
            va & 0xFF, vb & 0xFF, ((va >> 8) << 4) | (vb >> 8), hfp & 0xFF, hsw & 0xFF,
            ((vfp & 15) << 4) | (vsw & 15), ((hfp >> 8) << 6) | ((hsw >> 8) << 4) | ((vfp >> 4) << 2) | (vsw >> 4),
            hmm & 0xFF, vmm & 0xFF, ((hmm >> 8) << 4) | (vmm >> 8), 0, 0, flags]


def text(tag, s):
    body = list(s.encode("ascii"))[:13]
    if len(body) < 13:
        body += [0x0A] + [0x20] * (12 - len(body))
    return [0, 0, 0, tag, 0] + body


def block0(video, features, descriptors, extensions=0, version=(1, 4)):
    b = [0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0] + name("JXT") + [0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 12, 30]
    b += list(version) + [video, 52, 32, 120, features]
    b += [0xEE, 0x95, 0xA3, 0x54, 0x4C, 0x99, 0x26, 0x0F, 0x50, 0x54]
    b += [0x21, 0x08, 0x00]
    b += [0xD1, 0xC0, 0x81, 0x80] + [0x01] * 12
    for d in descriptors:
        assert len(d) == 18
        b += d
    b += [extensions, 0]
    assert len(b) == 128
    return b


def checksum(b):
    b[127] = (256 - sum(b[:127]) % 256) % 256
    return b


def main(out):
    timing = dtd(14850, 1920, 280, 1080, 45, 88, 44, 4, 5, 518, 324, 0x1E)
    gtf = [0, 0, 0, 0xFD, 0, 50, 75, 30, 81, 17, 0x02, 0x00, 0x40, 0x50, 0x58, 0x02, 0x80, 0x28]
    digital = block0(0xA5, 0x2B, [timing, gtf, text(0xFC, "TEST PANEL"), text(0xFF, "SN12345")])
    cvt_range = [0, 0, 0, 0xFD, 0, 50, 75, 30, 81, 17, 0x04, 0x11, 0x18, 0xC8, 0xF8, 0x48, 0xF0, 0x3C]
    cvt3 = [0, 0, 0, 0xF8, 0, 0x01, 0x1C, 0x28, 0x0A, 0, 0, 0, 0x50, 0x28, 0x14, 0, 0, 0]
    est3 = [0, 0, 0, 0xF7, 0, 0x0A, 0x80, 0x41, 0x02, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0]
    analog = block0(0x0E, 0x2B, [cvt_range, cvt3, est3, [0, 0, 0, 0x12, 0] + [0x55] * 13])
    badsum = checksum(list(digital))
    badsum[127] ^= 0x5A
    vtb = [0x10, 0x01, 1, 0, 2] + dtd(7425, 1280, 370, 720, 30, 110, 40, 5, 5, 0, 0, 0x1E) + [0xD1, 0xC0, 0x81, 0x80]
    vtb += [0] * (127 - len(vtb)) + [0]
    ls = [0x50, 0x01, 0x00, 0x32, 0x01, 12, 0x01, 0x00, 0x00, 0x00, 0x00, 3] + list(b"ABC") + [2] + list(b"XY") + [4] + list(b"1234")
    ls += [0] * (128 - len(ls))
    files = {"digital.bin": checksum(digital), "analog.bin": checksum(analog), "badsum.bin": badsum,
             "vtb.bin": checksum(block0(0xA5, 0x2B, [timing, gtf, text(0xFC, "VTB"), text(0xFE, "X")], 1)) + checksum(vtb),
             "ls.bin": checksum(block0(0xA5, 0x2B, [timing, gtf, text(0xFC, "LS"), text(0xFE, "Y")], 1)) + checksum(ls)}
    for f, data in files.items():
        with open(os.path.join(out, f), "wb") as h:
            h.write(bytes(data))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
