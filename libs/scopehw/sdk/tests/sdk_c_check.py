#!/usr/bin/python3
"""Checks what the C client read against numpy's rendering of the simulated scope's inputs.

sdk_c_check.py ROUND_FILE...   each file as sdk_c_client writes it; exits 1 when a sample is more
                               than one code away from the input (10 MS/s; 0.3 V at 10 kHz on
                               channel 0, 0.15 V at 20 kHz on channel 1), or when the rising
                               crossing of the trigger level (160 mV on channel 0) lies more than
                               three samples from the trigger position the SDK reported.

Where the record starts in the signal is the host's business (its trigger offset): the record is
placed at the one sample shift, within a period of channel 0, that fits both channels best.
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "sim", "scope",
                                "tests"))
import scope_reference  # noqa: E402

RATE = 10e6
PERIOD_PS = 1e12 / RATE
LEVEL_MV = 160.0
INPUTS = [{"kind": 1, "amplitude": 0.3, "offset": 0.0, "frequency": 10e3, "phase": 0.0, "riseTime": 0.0, "ringing": 0.0},
          {"kind": 1, "amplitude": 0.15, "offset": 0.0, "frequency": 20e3, "phase": 0.0, "riseTime": 0.0, "ringing": 0.0}]


def expected(shift, n):
    t = (shift + np.arange(n)) / RATE
    return [scope_reference.signal(c, t) * 1000.0 for c in INPUTS]


failed = False
for path in sys.argv[1:]:
    with open(path) as f:
        trigger_ps = int(f.readline().split()[1])
        gains = [float(v) for v in f.readline().split()[1:]]
        mv = np.loadtxt(f)
    n = len(mv)
    worst = lambda s: max(np.max(np.abs(mv[:, k] - e)) for k, e in enumerate(expected(s, n)))
    shift = min(range(int(RATE / INPUTS[0]["frequency"])), key=worst)
    for k, e in enumerate(expected(shift, n)):
        off = np.max(np.abs(mv[:, k] - e))
        code = gains[k] * 1000.0
        print(f"{path} channel {k}: within {off:.3f} mV of the input (one code {code:.3f} mV)")
        failed |= off > code
    x = mv[:, 0]
    crossings = np.where((x[:-1] < LEVEL_MV) & (x[1:] >= LEVEL_MV))[0] + 0.5
    at = n / 2 + trigger_ps / PERIOD_PS
    nearest = crossings[np.argmin(np.abs(crossings - at))]
    print(f"{path} trigger: reported at sample {at:.2f}, the level is crossed at {nearest:.1f}")
    failed |= abs(nearest - at) > 3
sys.exit(1 if failed else 0)
