"""Textbook measurements of one channel's samples, as a second opinion on the measurement worker.

Usage: measure_reference.py SAMPLES.json -> JSON on standard output.
The input holds "rate" (samples per second), "codes" (the samples, ADC codes) and the channel's
calibration: "zero" (the code of 0 V before the offset), "offset" (volts) and "scale" (volts a code).
Levels: the plateaus are the most frequent codes above and below the mean; the middle level is
halfway between them. Crossings of the middle level are found with 5 % hysteresis and placed by
linear interpolation between the two samples around them. Period: the mean time between
consecutive rising crossings; high and low widths: rising to falling and falling to rising.
"""
import json
import sys

import numpy as np


def plateaus(codes):
    mean = codes.mean()
    counts = np.bincount(codes)
    idx = np.arange(len(counts))
    top = int(np.argmax(np.where(idx > mean, counts, -1)))
    base = int(np.argmax(np.where(idx < mean, counts, -1)))
    return top, base


def crossings(x, level, hysteresis):
    """Interpolated crossings of level: (time, rising) at each change of the hysteresis state,
    placed on the last pass of the level between the two band edges."""
    hi, lo = level + hysteresis, level - hysteresis
    out = []
    state = None
    leave = 0  # last sample on the old side before the change
    for i, v in enumerate(x):
        if v >= hi:
            if state == 'low':
                out.append((interpolate(x, leave, i, level), True))
            state, leave = 'high', i
        elif v <= lo:
            if state == 'high':
                out.append((interpolate(x, leave, i, level), False))
            state, leave = 'low', i
    return out


def interpolate(x, a, b, level):
    """The last crossing of level between samples a and b."""
    for k in range(b - 1, a - 1, -1):
        y0, y1 = x[k], x[k + 1]
        if (y0 - level) * (y1 - level) <= 0 and y0 != y1:
            return k + (level - y0) / (y1 - y0)
    return float(b)


def following(times, after):
    """For each time of after, the first of times later than it."""
    out = []
    for t in after:
        later = [u for u in times if u > t]
        if later:
            out.append(later[0] - t)
    return out


def completed(edges, first, second):
    """Pulses: an edge of kind first followed by one of kind second."""
    return sum(1 for (a, b) in zip(edges, edges[1:]) if a[1] == first and b[1] == second)


def shoots(x, edges, top, base):
    """Overshoot after each rising and falling crossing, in percent of the amplitude: the extreme
    up to the next crossing beyond the settled level."""
    amp = top - base
    pos, neg = [], []
    for (t0, r), (t1, _) in zip(edges, edges[1:]):
        seg = x[int(np.ceil(t0)):int(t1) + 1]
        if r:
            pos.append((seg.max() - top) / amp * 100)
        else:
            neg.append((base - seg.min()) / amp * 100)
    return float(np.mean(pos)), float(np.mean(neg))


def transition(x, edges, top, base, rising):
    """10-90 % transition times (samples) of the edges of one direction, interpolated."""
    lo, hi = base + 0.1 * (top - base), base + 0.9 * (top - base)
    first, second = (lo, hi) if rising else (hi, lo)
    out = []
    for t, r in edges:
        if r != rising:
            continue
        k = int(np.floor(t))
        a = k
        while a > 0 and ((x[a] > first) if rising else (x[a] < first)):
            a -= 1
        b = k + 1
        while b < len(x) - 1 and ((x[b] < second) if rising else (x[b] > second)):
            b += 1
        t0 = a + (first - x[a]) / (x[a + 1] - x[a])
        t1 = b - 1 + (second - x[b - 1]) / (x[b] - x[b - 1])
        out.append(t1 - t0)
    return float(np.mean(out)), hi - lo


def main():
    data = json.load(open(sys.argv[1]))
    x = np.asarray(data['codes'], dtype=float)
    rate = float(data['rate'])
    top, base = plateaus(np.asarray(data['codes'], dtype=np.int64))
    mid = (top + base) / 2.0
    edges = crossings(x, mid, 0.05 * (top - base))
    rises = [t for t, r in edges if r]
    falls = [t for t, r in edges if not r]
    period = float(np.mean(np.diff(rises)))
    high = float(np.mean(following(falls, rises)))
    low = float(np.mean(following(rises, falls)))
    rise, step = transition(x, edges, top, base, True)
    fall, _ = transition(x, edges, top, base, False)
    extra = {'rise_ns': rise * 1e9 / rate, 'fall_ns': fall * 1e9 / rate,
             'slew_v_per_us': step * data['scale'] / (rise / rate * 1e6)}
    if 'codes2' in data:
        y = np.asarray(data['codes2'], dtype=float)
        top2, base2 = plateaus(np.asarray(data['codes2'], dtype=np.int64))
        rises2 = [u for u, r in crossings(y, (top2 + base2) / 2.0, 0.05 * (top2 - base2)) if r]
        delays = following(rises2, rises)
        extra['delay_ns'] = float(np.mean(delays)) * 1e9 / rate
        extra['phase_deg'] = float(np.mean(delays)) / period * 360.0
    volts = (x - data['zero']) * data['scale'] + data['offset']
    over, under = shoots(x, edges, top, base)
    json.dump({'rms': float(np.sqrt(np.mean(volts ** 2))), 'mean_volts': float(np.mean(volts)),
               'overshoot': over, 'undershoot': under,
               'pulses_high': completed(edges, True, False), 'pulses_low': completed(edges, False, True),'top': top, 'base': base, 'frequency': rate / period, 'period_ns': period * 1e9 / rate,
               'high_duty': high / period * 100, 'low_duty': low / period * 100,
               **extra, 'high_ns': high * 1e9 / rate, 'low_ns': low * 1e9 / rate, 'rising': len(rises), 'falling': len(falls)},
              sys.stdout)


if __name__ == '__main__':
    main()
