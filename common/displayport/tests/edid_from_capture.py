#!/usr/bin/python3
"""Writes the EDID blocks that a recorded DDC capture reads from I2C address 0x50, as one
binary file, from sigrok-cli's I2C decode (an independent decoder of the bus).

Usage: edid_from_capture.py CAPTURE.sr SCL_NAME SDA_NAME OUT.bin

The reads are gathered in order; the EDID starts at the first 00 FF FF FF FF FF FF 00 header
and takes 128 bytes, and 128 more for every extension block the first block announces (byte
126), read from the bytes that follow.
"""
import subprocess
import sys

HEADER = bytes([0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0])


def main(capture, scl, sda, out):
    run = subprocess.run(["sigrok-cli", "-i", capture, "-P", "i2c:scl=%s:sda=%s" % (scl, sda),
                          "-A", "i2c=address-read:address-write:data-read"],
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        sys.stderr.write(run.stderr)
        return 1
    data = bytearray()
    reading = False
    for line in run.stdout.splitlines():
        text = line.split(": ", 1)[1] if ": " in line else ""
        if text.startswith("Address read: "):
            reading = int(text.split(": ")[1], 16) == 0x50
        elif text.startswith("Address write: "):
            reading = False
        elif text.startswith("Data read: ") and reading:
            data.append(int(text.split(": ")[1], 16))
    start = bytes(data).find(HEADER)
    if start < 0 or len(data) < start + 128:
        sys.stderr.write("%s: no EDID block read\n" % capture)
        return 1
    size = 128 * (1 + data[start + 126])
    # An extension block may be read again from its start: take the first full run.
    edid = bytes(data[start:start + size])
    if len(edid) < size:
        edid = edid[:128]
    with open(out, "wb") as f:
        f.write(edid)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
