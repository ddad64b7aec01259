#!/usr/bin/env python3
"""Turns a start-up trace file back into its plain records.

Usage: decode_startup_trace.py TRACE_FILE KEY_TEXT CHAIN_START
Each stored byte is the plain byte XOR the next key byte (wrapping) XOR the previous stored
byte (CHAIN_START before the first). The plain bytes go to standard output unchanged.
"""
import sys


def decode(data: bytes, key: bytes, chain: int) -> bytes:
    plain = bytearray()
    for i, stored in enumerate(data):
        plain.append(stored ^ key[i % len(key)] ^ chain)
        chain = stored
    return bytes(plain)


def main() -> int:
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    key = sys.argv[2].encode("ascii")
    chain = int(sys.argv[3], 0)
    sys.stdout.buffer.write(decode(data, key, chain))
    return 0


if __name__ == "__main__":
    sys.exit(main())
