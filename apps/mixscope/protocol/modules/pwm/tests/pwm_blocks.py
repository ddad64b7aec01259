#!/usr/bin/env python3
"""Reads the blocks the PWM module writes, by the offsets of their layouts.

pwm_blocks.py FOLDER: pwm_param.bin (688, the defaults); pwm_fw_<mode>.bin (1180) for three
mode words, each equal to la_reset.bin (the trigger record reset for type 0) and holding the
reset fields; pwm_hw.bin (3120) for channel 1 on input 0 and channel 2 on input 4 with its
direction on input 9, with pwm_names.bin and pwm_labels.bin (two 32-byte slots each). Exits 0
when every field holds what it should; prints each wrong field otherwise."""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import check, nonzero_except, read, report  # noqa: E402



def param(p):
    check("size", struct.unpack_from("<i", p, 0)[0], 688)
    check("protocol id", struct.unpack_from("<I", p, 4)[0], 2370)
    check("port", p[8], 0)
    check("threshold", struct.unpack_from("<H", p, 10)[0], 1600)
    check("sample rate", struct.unpack_from("<Q", p, 16)[0], 1000000)
    check("waveform flag", p[28], 1)
    check("masks", struct.unpack_from("<qq", p, 32), (-1, -1))
    check("chart display", p[50], 1)
    check("line channels", struct.unpack_from("<12i", p, 408), tuple(range(12)))
    check("lines in use", p[456:468], bytes(12))
    check("enabled", tuple(p[468:474]), (1, 0, 0, 0, 0, 0))
    check("directions", p[474:480], bytes(6))
    check("bit indexes", p[480:492], bytes(12))
    check("polarities", struct.unpack_from("<6i", p, 492), (0,) * 6)
    check("display", tuple(p[516:519]), (1, 0, 0))
    check("counts", struct.unpack_from("<ii", p, 524), (0, 0))
    check("rate choice", struct.unpack_from("<i", p, 676)[0], 3)
    check("RS-485", tuple(p[680:682]), (0, 0))
    check("unused tail", p[682:688], bytes(6))
    check("between the counts and the rate choice", p[532:676], bytes(144))


def fw(f, reset, name):
    check(f"{name} equals the reset record", f, reset)
    check(f"{name} +32", struct.unpack_from("<Q", f, 32)[0], 1 << 63)
    check(f"{name} +48", struct.unpack_from("<16H", f, 48), tuple(1 << i for i in range(16)))
    check(f"{name} +80", struct.unpack_from("<8Q", f, 80), ((1 << 64) - 1,) * 8)
    check(f"{name} +146", struct.unpack_from("<H", f, 146)[0], 1)
    check(f"{name} +150", struct.unpack_from("<H", f, 150)[0], 0xFFFF)
    named = set(range(32, 40)) | set(range(48, 144)) | {146, 147, 150, 151}
    check(f"{name} other bytes", nonzero_except(f, named), [])


def record(h, n, first, second):
    r = h[n * 390:(n + 1) * 390]
    check(f"record {n} present", r[0], 1)
    check(f"record {n} words", struct.unpack_from("<3I", r, 1), (908800, 28040276, 8302))
    check(f"record {n} +129", r[129], 1)
    check(f"record {n} +130", struct.unpack_from("<H", r, 130)[0], 1)
    check(f"record {n} channels", struct.unpack_from("<2H", r, 132), (first, second))
    check(f"record {n} +388", struct.unpack_from("<H", r, 388)[0], 1)
    named = {0, 129, 388, 389} | set(range(1, 13)) | set(range(130, 136))
    check(f"record {n} other bytes", nonzero_except(r, named, end=390), [])


def text(slot):
    return slot.split(b"\0", 1)[0].decode("ascii")


def main(folder):
    param(read(folder, "pwm_param.bin", 688))
    reset = read(folder, "la_reset.bin", 1180)
    for mode in ("12349878", "12349876", "12349877"):
        fw(read(folder, f"pwm_fw_{mode}.bin", 1180), reset, mode)
    h = read(folder, "pwm_hw.bin", 3120)
    record(h, 0, 0, 0)
    record(h, 1, 4, 9)
    check("records 2-7", h[780:], bytes(3120 - 780))
    names = read(folder, "pwm_names.bin", 64)
    labels = read(folder, "pwm_labels.bin", 64)
    check("names", (text(names[:32]), text(names[32:])), ("PWM", "PWM"))
    check("labels", (text(labels[:32]), text(labels[32:])), ("Decode-PWM #1", "Decode-PWM #2"))
    return report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
