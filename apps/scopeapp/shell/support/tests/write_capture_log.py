#!/usr/bin/python3
"""Writes capture-log records as the EV test framework lays them out (big-endian 48-byte header,
then the extra, settings and waveform blocks), independently of the reader under test.

usage: write_capture_log.py OUT RECORD...
RECORD: "stamp,type,reserved,extra,settings,waveform[,declared]" -- block lengths in bytes;
"declared" replaces the waveform length written in the header (its bytes are not written)."""
import struct
import sys


def block(length, seed):
    return bytes((seed + i * 7) % 251 for i in range(length))


def main():
    out = sys.argv[1]
    with open(out, "wb") as f:
        for n, spec in enumerate(sys.argv[2:]):
            fields = [int(v) for v in spec.split(",")]
            stamp, rtype, reserved, extra, settings, waveform = fields[:6]
            declared = fields[6] if len(fields) > 6 else waveform
            total = 48 + extra + settings + declared
            f.write(struct.pack(">qqIIIII12x", total, stamp, rtype, reserved, extra, settings, declared))
            f.write(block(extra, 1 + n))
            f.write(block(settings, 2 + n))
            if declared == waveform:
                f.write(block(waveform, 3 + n))


if __name__ == "__main__":
    main()
