#!/usr/bin/python3
"""Generates 12-bit code arrays of known analog signals and computes the standard quantities
of each with numpy, independently of the measurement engine.

Usage: analog_reference.py OUTDIR
Writes OUTDIR/a.i16 and OUTDIR/b.i16 (little-endian int16 codes) and OUTDIR/expected.json.
Codes run opposite to the voltage: code = 2048 - millivolts (2048 is 0 V, -1 mV per code).
"""
import json
import os
import sys

import numpy as np

N = 3000          # samples
P = 200.37        # period, samples
T0 = 10.4         # first rising voltage edge starts here
TR, TF = 16.0, 16.0   # ramp lengths, samples
HIGH_END = 60.0   # the falling ramp starts this long after the rising ramp starts
TOP, BASE = 1000.0, 3000.0   # high and low voltage plateaus (codes)
OVER, UNDER = 80.0, 60.0     # overshoot after the rising ramp, undershoot after the falling one
PRE_RISE, PRE_FALL = 40.0, 30.0  # preshoot bumps in the three samples before each ramp
DELAY = 17.3      # channel B lags A by this many samples
NOISE = 2         # uniform integer noise, +-codes


def clean(t):
    """The noise-free code of the signal at time t (samples)."""
    p = np.mod(t - T0, P)
    v = np.full_like(p, BASE)
    rise = p < TR
    v[rise] = BASE + (TOP - BASE) * p[rise] / TR
    over = (p >= TR + 1) & (p < TR + 7)
    v[(p >= TR) & (p < HIGH_END)] = TOP
    v[over] = TOP - OVER * np.sin(np.pi * (p[over] - TR - 1) / 6)
    pre_f = (p >= HIGH_END - 3) & (p < HIGH_END)
    v[pre_f] = TOP - PRE_FALL * np.sin(np.pi * (p[pre_f] - HIGH_END + 3) / 3)
    fall = (p >= HIGH_END) & (p < HIGH_END + TF)
    v[fall] = TOP + (BASE - TOP) * (p[fall] - HIGH_END) / TF
    under = (p >= HIGH_END + TF + 1) & (p < HIGH_END + TF + 7)
    v[under] = BASE + UNDER * np.sin(np.pi * (p[under] - HIGH_END - TF - 1) / 6)
    pre_r = p >= P - 3
    v[pre_r] = BASE + PRE_RISE * np.sin(np.pi * (p[pre_r] - P + 3) / 3)
    return v


def codes_of(t, rng):
    c = np.rint(clean(t)) + rng.integers(-NOISE, NOISE + 1, size=t.shape)
    return np.clip(c, 0, 4095).astype(np.int16)


def modes(c):
    """Plateau levels: the most frequent code below the mean (lowest on a tie) and above it
    (highest on a tie)."""
    mean = c.mean()
    n = int(mean)
    counts = np.bincount(c, minlength=4096)
    below = counts[:n]
    top = int(np.flatnonzero(below == below.max())[0])
    above = counts[n + 1:]
    base = n + 1 + int(np.flatnonzero(above == above.max())[-1])
    return top, base


def crossings(c, level, falling_codes):
    """Interpolated times where the codes pass level, in one direction."""
    x = c.astype(float)
    a, b = x[:-1], x[1:]
    if falling_codes:
        idx = np.flatnonzero((a > level) & (b <= level))
    else:
        idx = np.flatnonzero((a < level) & (b >= level))
    return idx + (level - x[idx]) / (x[idx + 1] - x[idx])


def to_uv(code):
    return (2048.0 - code) * 1000.0  # microvolts


def main():
    out = sys.argv[1]
    rng = np.random.default_rng(20260627)
    t = np.arange(N, dtype=float)
    a = codes_of(t, rng)
    b = codes_of(t - DELAY, rng)
    a.astype('<i2').tofile(os.path.join(out, 'a.i16'))
    b.astype('<i2').tofile(os.path.join(out, 'b.i16'))

    # The range measured: all samples but the last (the engine leaves the end sample out).
    ca, cb = a[:-1].astype(int), b[:-1].astype(int)
    top, base = modes(ca)
    swing = top - base
    mid = base + 0.5 * swing
    level = lambda f: base + f * swing

    rise_mid = crossings(ca, mid, True)
    fall_mid = crossings(ca, mid, False)
    period = np.mean(np.concatenate([np.diff(rise_mid), np.diff(fall_mid)]))
    # Pulse widths between the hysteresis band's edges (45 % and 55 % of the swing).
    r55, f45 = crossings(ca, level(0.55), True), crossings(ca, level(0.45), False)
    f45_after = [f for f in f45 if f > r55[0]]
    n = min(len(r55), len(f45_after))
    high = np.mean(np.array(f45_after[:n]) - r55[:n])
    f45b, r55b = crossings(ca, level(0.45), False), crossings(ca, level(0.55), True)
    r55_after = [r for r in r55b if r > f45b[0]]
    n = min(len(f45b), len(r55_after))
    low = np.mean(np.array(r55_after[:n]) - f45b[:n])

    def transition(levels_from, levels_to, falling_codes):
        start = crossings(ca, levels_from, falling_codes)
        end = crossings(ca, levels_to, falling_codes)
        d = [e - s for s in start for e in end[end > s][:1]]
        return np.array(d)

    rise = transition(level(0.1), level(0.9), True)
    fall = transition(level(0.9), level(0.1), False)
    rise2080 = transition(level(0.2), level(0.8), True)
    fall8020 = transition(level(0.8), level(0.2), False)

    # Excursions per edge, as shares of the swing (positive beyond the plateau).
    p = np.mod(np.arange(len(ca)) - T0, P)
    k = np.floor((np.arange(len(ca)) - T0) / P).astype(int)

    def shoot(window, extreme, ref):
        vals = []
        for edge in np.unique(k[window]):
            sel = window & (k == edge)
            x = extreme(ca[sel])
            vals.append(abs(x - ref) / abs(swing))
        return np.array(vals)

    pos_over = shoot((p >= TR) & (p < TR + 10), np.min, top)
    neg_over = shoot((p >= HIGH_END + TF) & (p < HIGH_END + TF + 10), np.max, base)
    # Preshoot bumps of complete edges only (the first may lie before the range).
    rise_pre = shoot((p >= P - 3) & (k >= 0) & (np.arange(len(ca)) + 3 < len(ca)), np.max, base)
    fall_pre = shoot((p >= HIGH_END - 3) & (p < HIGH_END), np.min, top)

    # Channel B's delays at the middle level: A's edge paired with the next B edge.
    topb, baseb = modes(cb)
    midb = baseb + 0.5 * (topb - baseb)
    b_rise, b_fall = crossings(cb, midb, True), crossings(cb, midb, False)

    def pair(a_edges, b_edges):
        d = []
        for i, a0 in enumerate(a_edges):
            a1 = a_edges[i + 1] if i + 1 < len(a_edges) else len(ca) + 1
            later = b_edges[(b_edges >= a0) & (b_edges <= a1)]
            if len(later):
                d.append(later[0] - a0)
        return np.array(d)

    d_rr, d_ff = pair(rise_mid, b_rise), pair(fall_mid, b_fall)
    d_rf, d_fr = pair(rise_mid, b_fall), pair(fall_mid, b_rise)

    r95 = crossings(ca, level(0.95), True)
    f85_after = crossings(ca, level(0.85), False)
    f85_after = f85_after[f85_after > r95[0]]
    b_rise90 = crossings(cb, baseb + 0.9 * (topb - baseb), True)

    z0 = 2048.0
    expected = {
        'n': N, 'top': top, 'base': base, 'minCode': int(ca.min()), 'maxCode': int(ca.max()),
        'mean': float(ca.mean()), 'rmsVolts': float(np.sqrt(np.mean((ca - z0) ** 2)) * 0.001),
        'period': float(period), 'modelPeriod': P, 'high': float(high), 'low': float(low),
        'rise': float(rise.mean()), 'riseMax': float(rise.max()), 'riseMin': float(rise.min()),
        'fall': float(fall.mean()),
        'rise2080First': float(rise2080[0]), 'fall8020First': float(fall8020[0]),
        'posOver': float(pos_over.mean()), 'negOver': float(neg_over.mean()),
        'risePre': float(rise_pre.mean()), 'fallPre': float(fall_pre.mean()),
        'risingEdges': int(len(crossings(ca, mid, True))), 'fallingEdges': int(len(crossings(ca, mid, False))),
        'delayRR': float(d_rr.mean()), 'delayFF': float(d_ff.mean()),
        'delayRF': float(d_rf.mean()), 'delayFR': float(d_fr.mean()),
        'phase': float(d_rr.mean() / period),
        'firstRiseA': float(crossings(ca, level(0.9), True)[0]),
        'firstRiseB': float(crossings(cb, baseb + 0.9 * (topb - baseb), True)[0]),
        'vMaxUv': to_uv(ca.min()), 'vMinUv': to_uv(ca.max()),
        # The timing check's segments around the 90 % level with its +-5 % band: the first
        # high-voltage segment, and the low one the range begins in (counted from sample 0).
        'highTimeFirst': float(f85_after[0] - r95[0]), 'lowTimeFirst': float(r95[0]),
        'lastRiseB': float(np.floor(b_rise90[-1])),
        'slewRise': float(abs(0.6 * swing) * 1.0 / (rise2080[0] * 1000 / 1e6)),
    }
    with open(os.path.join(out, 'expected.json'), 'w') as f:
        json.dump(expected, f, indent=1)


main()
