#!/usr/bin/python3
# Averaging and the high-resolution boxcar written again with numpy from their rules.
# Arguments: mode (avg|hires), parameter (average count | window), width (8|16), samples per
# frame, frames file (the frames' samples, little-endian). Prints the last frame's result as
# comma-separated integers.
import sys

import numpy as np

mode, param, width, length, path = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
dtype = np.uint8 if width == 8 else np.dtype("<u2")
frames = np.fromfile(path, dtype=dtype).astype(np.int64).reshape(-1, length)

if mode == "avg":
    count = max(param, 1)
    avg = None
    out = None
    for i, raw in enumerate(frames):
        if avg is None:
            avg = raw.astype(np.float64)
            out = raw.copy()
            continue
        n = float(min(i, count))
        avg = avg + (raw - avg) / n
        out = np.floor(avg + 0.5).astype(np.int64)
else:
    raw = frames[-1]
    n = param
    sums = np.convolve(raw, np.ones(n, dtype=np.int64), mode="valid")   # windows 0..n-1, 1..n, ...
    out = raw.copy()
    out[n // 2:n // 2 + len(sums)] = np.floor(sums / float(n) + 0.5).astype(np.int64)
print(",".join(str(int(v)) for v in out))
