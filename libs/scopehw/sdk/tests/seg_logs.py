#!/usr/bin/python3
"""An independent reader of the SDK's capture logs.

seg_logs.py U E LOG...   the logs of one capture in writing order; U bytes per acquisition (one
                         device), E acquisitions per log. Each log but the last must hold exactly
                         E; every acquisition must be what the simulated scope sent for two 8-bit
                         channels whose codes are 40 * channel + (k mod 37): the pairs of samples,
                         then the 16-byte trailer ending in the marker 0x55AA00FF.
Prints the number of acquisitions; exits 1 at the first that is not so.
"""
import struct
import sys

import numpy as np

U, E = int(sys.argv[1]), int(sys.argv[2])
logs = sys.argv[3:]
total = 0
for n, path in enumerate(logs):
    data = np.fromfile(path, dtype=np.uint8)
    if data.size % U:
        sys.exit(f"{path}: {data.size} bytes is no whole number of acquisitions")
    count = data.size // U
    if n < len(logs) - 1 and count != E:
        sys.exit(f"{path}: {count} acquisitions, not {E}")
    for a in range(count):
        block = data[a * U:(a + 1) * U]
        (marker,) = struct.unpack("<I", block[-4:].tobytes())
        if marker != 0x55AA00FF:
            sys.exit(f"{path} acquisition {a}: trailer marker {marker:#x}")
        samples = block[:-16].astype(np.int64)
        k0 = int(samples[0]) % 37
        k = k0 + np.arange(samples.size) // 2
        expected = (np.arange(samples.size) % 2) * 40 + k % 37
        if not np.array_equal(samples, expected):
            bad = int(np.argmax(samples != expected))
            sys.exit(f"{path} acquisition {a}: byte {bad} is {samples[bad]}, the scope sent {expected[bad]}")
    total += count
print(total)
