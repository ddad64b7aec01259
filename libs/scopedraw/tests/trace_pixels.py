"""Expected analog trace pixels, computed from the written rules of the trace builder (sample
index and screen x of the normal time base, min/max decimation at four points a column, the
vertical mapping, sin(x)/x interpolation) and never from a painter.

Reads a JSON list of cases from the file named by the first argument and prints, per case, the
channels' sample bytes (format 50: one byte a sample) and per channel the branch taken, the
points (x, y) in drawing order and, where the rule fixes them, the pixels that must be lit."""
import base64
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_reference = {}
with open(os.path.join(HERE, '..', '..', '..', 'common', 'scope', 'wave', 'tests', 'sinx_reference.py')) as f:
    # only the kernel and filter definitions; the file's command line part is left out
    exec(f.read().split('\nif sys.argv')[0], _reference)
interpolate = _reference['interpolate']


def trunc(v):
    return math.trunc(v)


def samples_of(spec):
    rng = random.Random(spec.get('seed', 1))
    n = spec['count']
    kind = spec['kind']
    if kind == 'noise':
        return [rng.randrange(spec['low'], spec['high']) for _ in range(n)]
    if kind == 'square':
        return [spec['high'] if (j // spec.get('period', 1)) % 2 else spec['low'] for j in range(n)]
    if kind == 'ramp':
        return [spec['low'] + (j * (spec['high'] - spec['low'])) // max(1, n - 1) for j in range(n)]
    raise ValueError(kind)


class Timebase:
    def __init__(self, rate, record_length, time_div, horz_pos):
        self.p = 10 ** 12 // rate
        self.origin = record_length // 2
        self.span = 10 * time_div
        self.start = -5 * time_div - horz_pos

    def pixel_to_index(self, x, width, length):
        if width == 1:
            t = self.start + self.span if x else self.start
        else:
            t = trunc(float(x) / float(width) * float(self.span) + float(self.start))
        index = float(t) / float(self.p) + float(self.origin)
        if not index >= 0.0:
            return 0.0
        if index >= float(length):
            return float(length - 1)
        return index

    def index_to_pixel(self, index, width):
        t = trunc((index - float(self.origin)) * float(self.p))
        return float(t) / float(self.span) * width - trunc(float(self.start) / float(self.span) * width)


def row(v, ch, h):
    vd, pos = ch['voltDiv'], ch['position']
    n = float(vd) * pos / 1e6 * (h + 1)
    s = float(8 * vd) / 1e6
    return trunc(h * 0.5) - trunc(((h + 1) * v + n) / s)


def trace(case, ch, samples):
    w, h = case['w'], case['h']
    k = 0.01            # volts per code x probe factor 1
    b = 0.01 * 128.0    # the code of 0 V is 128
    value = lambda s: s * k - b
    tb = Timebase(case['rate'], len(samples), case['timeDiv'], case['horzPos'])
    length = len(samples)
    cap = 4 * w + 40
    points = []

    if case.get('zoom'):
        first, last, x = 0, length - 1, 0.0
        step = float(w) / float(length)
        interp = not case.get('roll') and (ch['word'] & 0x1000) and length <= 100
        count = max(length - 3, 50)
        interp_first = 0
    else:
        i0 = trunc(tb.pixel_to_index(0, w, length))
        i1 = trunc(tb.pixel_to_index(w, w, length))
        first = i0 - 1 if i0 >= 1 else 0
        last = i1 + 1 if i1 < length - 1 else i1
        x = tb.index_to_pixel(float(first), w)
        step = float(w) / float(tb.span) * float(tb.p)
        interp = not case.get('roll') and (ch['word'] & 0x1000) and tb.span // tb.p <= 100
        count = max(last - first - 2, 50)
        interp_first = max(0, first - count)

    if interp:
        values = interpolate(samples, interp_first, count) + [0] * (4096 - 900)
        step /= float(400 // count)
        kk = 200
        while kk < 4096 and len(points) < cap:
            column = trunc(x)
            points.append((column, value(values[kk] / 1000.0)))
            if column >= w:
                break
            x += step
            kk += 1
        branch = 'interp'
    elif w < last - first + 1:
        column = trunc(x) - 1
        opening = largest = smallest = samples[first]
        for j in range(first, last + 1):
            s = samples[j]
            at = trunc(x)
            if at == column:
                largest = max(largest, s)
                smallest = min(smallest, s)
            else:
                for code in (opening, largest, smallest, s):
                    points.append((column, value(code)))
                column = at
                opening = largest = smallest = s
            x += step
        branch = 'decim'
    else:
        for j in range(first, last + 1):
            if len(points) >= cap:
                break
            points.append((trunc(x), value(samples[j])))
            x += step
        branch = 'every'

    xy = [(px, row(v, ch, h)) for px, v in points]
    inside = lambda p: 0 <= p[0] < w and 0 <= p[1] < h
    lit = None
    if branch == 'decim':
        spans = set()
        for i in range(0, len(xy), 4):
            column = xy[i][0]
            rows = [p[1] for p in xy[i:i + 4]]
            for y in range(min(rows), max(rows) + 1):
                spans.add((column, y))
        lit = sorted(p for p in spans if inside(p))
    elif branch == 'every' and (ch['word'] & 0x2000):
        lit = sorted(set(p for p in xy if inside(p)))
    return {'branch': branch, 'points': xy, 'lit': lit}


def zoom_shading(case, samples):
    """Columns of the grey areas left and right of the main screen in the zoom strip."""
    w = case['w']
    length = len(samples)
    tb = Timebase(case['rate'], length, case['timeDiv'], case['horzPos'])
    xl = min(max(trunc(tb.pixel_to_index(0, w, length)), 0), length - 1)
    xr = min(max(trunc(tb.pixel_to_index(w, w, length)), 0), length - 1)
    return [trunc(float(w * xl) / float(length)), trunc(float(w * xr) / float(length))]


def main():
    with open(sys.argv[1]) as f:
        cases = json.load(f)
    out = []
    for case in cases:
        channels = [samples_of(ch['samples']) for ch in case['channels']]
        order = [c for c in range(255, -1, -1) if c != case['selected']] + [case['selected']]
        drawn = [c for c in order[:256] if c < len(channels)]
        result = {
            'bytes': [base64.b64encode(bytes(s)).decode() for s in channels],
            'order': drawn,
            'traces': {str(c): trace(case, case['channels'][c], channels[c]) for c in drawn},
        }
        if case.get('zoom'):
            result['shading'] = zoom_shading(case, channels[0])
        out.append(result)
    json.dump(out, sys.stdout)


if __name__ == '__main__':
    main()
