"""Acquisitions for the measurement tests: a small signal model (noisy squares, ramps, steps)
packed into the instrument's device layouts by the wave tests' packer, with a calibration
record per channel, and numpy's plateau levels of each channel as the oracle for top and base.

Usage: scope_signals.py  -> one JSON list of cases on standard output.
"""
import json
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', '..', 'common', 'scope', 'wave', 'tests'))
import wave_packer  # noqa: E402  (its tables and its frame writer)

rng = np.random.default_rng(20261227)


def noisy_square(n, width, period, duty=0.5, ramp=6):
    """Two plateaus with small integer noise, joined by linear ramps."""
    full = (1 << width) - 1
    base, top = int(full * 0.22), int(full * 0.78)
    t = np.arange(n) % period
    high_len = int(period * duty)
    level = np.where(t < high_len, top, base).astype(float)
    # ramps at both transitions
    for k in range(ramp):
        f = (k + 1) / (ramp + 1)
        level[t == high_len + k] = top + (base - top) * f
        level[t == (period - ramp + k) % period] = base + (top - base) * f
    noise = rng.choice([-2, -1, 0, 1, 2], size=n, p=[0.05, 0.2, 0.5, 0.2, 0.05])
    return np.clip(np.rint(level) + noise, 0, full).astype(np.int64)


def plateaus(codes):
    """numpy's top and base: the most frequent code above and below the mean."""
    mean = codes.mean()
    counts = np.bincount(codes, minlength=int(codes.max()) + 1)
    idx = np.arange(len(counts))
    above = np.where(idx > mean, counts, -1)
    below = np.where(idx < mean, counts, -1)
    return int(np.argmax(above)), int(np.argmax(below))


def pack(code, channels, devices=1):
    """Device buffers of one layout code carrying the given channels (lists of codes)."""
    frame_bytes, spf, step, kind, width = wave_packer.ANALOG[code]
    per_device = wave_packer.CHANNELS[code]
    n = len(channels[0])
    frames = (n + spf - 1) // spf
    buffers = []
    for d in range(devices):
        buf = bytearray(frames * frame_bytes)
        for p in range(per_device):
            channel = d * per_device + p
            offset = {'0': 0, 'e': channel, 'p': p}[kind] * (width // 8)
            for j, v in enumerate(channels[channel]):
                wave_packer.put(buf, (j // spf) * frame_bytes + (j % spf) * step + offset, int(v), width // 8)
        buffers.append(bytes(buf).hex())
    return buffers, frames * spf


def case(name, code, samples, devices=1, rate=100000000):
    _, _, _, _, width = wave_packer.ANALOG[code]
    per_device = wave_packer.CHANNELS[code]
    total = per_device * devices
    channels = []
    for c in range(total):
        period = 200 + 40 * (c % 4)
        channels.append(noisy_square(samples, width, period, duty=0.3 + 0.1 * (c % 4)))
    buffers, length = pack(code, channels, devices)
    full = (1 << width) - 1
    cal = [{'zeroCode': full / 2.0, 'offset': 0.01 * c, 'voltsPerCode': 0.004 * (c + 1), 'probeFactor': 10.0}
           for c in range(total)]
    levels = []
    for ch in channels:
        top, base = plateaus(ch)
        levels.append({'top': top, 'base': base, 'min': int(ch.min()), 'max': int(ch.max()),
                       'mean': int(ch.sum() // len(ch))})
    return {'name': name, 'code': code, 'width': width, 'channelsPerDevice': per_device,
            'analogCodes': [code] * total, 'recordLength': length, 'analogRate': rate, 'buffers': buffers,
            'scale': cal, 'samples': [ch.tolist() for ch in channels], 'levels': levels}


def main():
    cases = []
    for code in list(range(50, 56)) + list(range(68, 80)):
        cases.append(case('layout %d' % code, code, 2400))
    # 36 channels over nine devices: channel 32 shares its mask bit with channel 0
    cases.append(case('36 channels', 52, 400, devices=9))
    json.dump(cases, sys.stdout)


if __name__ == '__main__':
    main()
