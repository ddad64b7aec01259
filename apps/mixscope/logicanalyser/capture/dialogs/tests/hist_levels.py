#!/usr/bin/python3
"""Independent computation of the automatic threshold from level histograms.

Reads JSON {"n": channels, "mask": checked channels, "set1": {ch: {bin: count}}, "set2": ...}
from the file named first and prints JSON {"channels": [{"found", "active", "pk", "amp"}],
"groups": [{"found", "mv", "text"}]}. Bins become volts with the default calibration in 32-bit
float arithmetic (through struct), the volts become texts rounded to 10 mV.
"""
import json
import struct
import sys


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


GAIN = f32(-0.0124726547)
OFFSET = f32(-2039.85486)


def volts(k):
    # (float(8k) + offset) * gain, each step rounded to float32.
    return f32(f32(f32(8 * k) + OFFSET) * GAIN)


def volts_text(v):
    uv = v * 1000000.0
    step = 10000
    uv = step * int((step / 2 + uv) / step)
    t = '%.3f' % (uv / 1000000.0)
    t = t.rstrip('0').rstrip('.')
    return t + 'V'


def levels(sets):
    lo = hi = qlo = qhi = 0
    found = False
    for h in sets:
        total = sum(h)
        if total == 0:
            continue
        nz = [k for k in range(512) if h[k]]
        lo, hi = nz[0], nz[-1]
        qlo, qhi, found = lo, hi, True
        x = int(total * 0.05)
        run = 0
        for k in range(512):
            run += h[k]
            if run >= x:
                qlo = k
                break
        run = 0
        for k in range(511, -1, -1):
            run += h[k]
            if run >= x:
                qhi = k
                break
        if qhi - qlo < 11:
            qlo, qhi = lo, hi
        if hi - lo > 11:
            break
    return lo, hi, qlo, qhi, found


def main():
    request = json.load(open(sys.argv[1]))
    n, mask = request['n'], request['mask']

    def hist(name, c):
        h = [0] * 512
        for b, count in request[name].get(str(c), {}).items():
            h[int(b)] = count
        return h

    groups = n // 8
    hmin = [-100.0] * groups
    lmax = [100.0] * groups
    channels = []
    for c in range(n):
        lo, hi, qlo, qhi, found = levels([hist('set2', c), hist('set1', c)])
        a, b, q1, q2 = volts(lo), volts(hi), volts(qlo), volts(qhi)
        entry = {'found': found, 'active': qhi - qlo >= 11,
                 'pk': '%s\t(%s, %s)' % (volts_text(a - b), volts_text(b), volts_text(a)) if found else '---',
                 'amp': '%s\t(%s, %s)' % (volts_text(q1 - q2), volts_text(q2), volts_text(q1)) if found else '---'}
        if entry['active'] and (mask >> c) & 1 and c // 8 < groups:
            j = c // 8
            if q1 < hmin[j] or hmin[j] == -100.0:
                hmin[j] = q1
            if q2 > lmax[j] or lmax[j] == 100.0:
                lmax[j] = q2
        channels.append(entry)
    out_groups = []
    for j in range(groups):
        if hmin[j] - lmax[j] < 0.3:
            out_groups.append({'found': False, 'mv': 0, 'text': '---'})
        else:
            t = (hmin[j] + lmax[j]) * 0.5
            out_groups.append({'found': True, 'mv': int(t * 1000.0), 'text': volts_text(t)})
    print(json.dumps({'channels': channels, 'groups': out_groups}))


main()
