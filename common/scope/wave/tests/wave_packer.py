"""Device buffers packed from the sample-format tables, with the values each view must read.

Written from the tables alone (frame bytes, samples per frame, step, offset, width; the
digital half of mixed frames; the roll frames), so that it checks the views' address
arithmetic independently. Run as a script, it prints one JSON list of cases; other tests import
its tables and packers.
"""
import json
import random
import sys

rng = random.Random(20261227)

# code -> (frame bytes, samples per frame, step, offset kind, width); offset kind e, p or 0.
ANALOG = {}
for code, row in {50: (4, 4, 1, '0', 8), 51: (4, 2, 2, 'e', 8), 52: (4, 1, 4, 'p', 8),
                  53: (8, 4, 2, '0', 16), 54: (8, 2, 4, 'e', 16), 55: (8, 1, 8, 'p', 16)}.items():
    ANALOG[code] = row
for first, row in ((56, (8, 4, 1, '0', 8)), (60, (8, 2, 2, 'e', 8)), (64, (8, 1, 4, 'p', 8)),
                   (68, (16, 4, 2, '0', 16)), (72, (16, 2, 4, 'e', 16)), (76, (16, 1, 8, 'p', 16))):
    for code in range(first, first + 4):
        ANALOG[code] = row
OTHER = (4, 4, 1, '0', 8)
# channels a device of the code carries (frame bytes / samples / step / width decide)
CHANNELS = {50: 1, 51: 2, 52: 4, 53: 1, 54: 2, 55: 4}
for first, n in ((56, 1), (60, 2), (64, 4), (68, 1), (72, 2), (76, 4)):
    for code in range(first, first + 4):
        CHANNELS[code] = n

ROLL = {50: (8, 1, 8), 51: (8, 2, 16), 86: (8, 3, 24), 52: (8, 4, 32), 92: (8, 3, 24),
        53: (12, 1, 12), 54: (12, 2, 24), 55: (12, 4, 48), 87: (12, 3, 36), 93: (12, 3, 52),
        88: (16, 1, 16), 89: (16, 2, 32), 90: (16, 3, 48), 91: (16, 4, 64)}
for first, row in ((56, (8, 1, 24)), (60, (8, 2, 32)), (64, (8, 4, 48)), (68, (12, 1, 28)),
                   (72, (12, 2, 40)), (76, (12, 4, 64))):
    for code in range(first, first + 4):
        ROLL[code] = row


def digital_layout(code, digital_rate):
    """(frame bits, digital offset bytes, s) of the mixed frames."""
    if 56 <= code <= 67:
        return 64, 4, (code - 56) % 4
    if 68 <= code <= 79:
        k = (code - 68) % 4
        return 128, 8, (1 if digital_rate >= 250000000 else 0) if k == 0 else k + 1
    return 0, 0, 0


def put(buf, address, value, nbytes):
    for i in range(nbytes):
        buf[address + i] = (value >> (8 * i)) & 0xFF


def base_case(name, kind):
    return {'name': name, 'kind': kind, 'flags': 0, 'channelsPerDevice': 1, 'analogRate': 100000000,
            'digitalRate': 100000000, 'digitalBase': 0, 'analogCodes': [], 'digitalCodes': [],
            'buffers': [], 'recordLength': 0}


def analog_case(code, frames, devices=1, with_digital=None, digital_rate=None, digital_base=0):
    """One device layout per code; every channel of every device enabled with the same code."""
    frame_bytes, spf, step, kind, width = ANALOG.get(code, OTHER)
    per_device = CHANNELS.get(code, 1)
    case = base_case('analog %d x%d' % (code, devices), 'analog')
    case['channelsPerDevice'] = per_device
    case['analogCodes'] = [code] * (per_device * devices)
    case['recordLength'] = frames * spf
    expected = []
    for d in range(devices):
        buf = bytearray(frames * frame_bytes)
        for p in range(per_device):
            channel = d * per_device + p
            e = channel  # every lower channel is enabled
            offset = {'0': 0, 'e': e, 'p': p}[kind] * (width // 8)
            values = [rng.randrange(1 << width) for _ in range(frames * spf)]
            for j, v in enumerate(values):
                put(buf, (j // spf) * frame_bytes + (j % spf) * step + offset, v, width // 8)
            expected.append(values)
        case['buffers'].append(buf)
    if with_digital is not None:
        fbits, doff, s = digital_layout(code, digital_rate)
        c = 1 << s
        sub_bits = fbits // 2 // c
        case['digitalRate'] = digital_rate
        case['digitalBase'] = digital_base
        case['digitalCodes'] = [code] * with_digital
        bits = [[rng.randrange(2) for _ in range(with_digital)] for _ in range(frames * c)]
        buf = case['buffers'][0]
        for i, row in enumerate(bits):
            f, k = i // c, i % c
            word_at = f * (fbits // 8) + doff
            for n, b in enumerate(row):
                if b:
                    bit = k * sub_bits + n
                    buf[word_at + bit // 8] |= 1 << (bit % 8)
        first = (digital_base // c) * c  # whole frames are skipped
        case['digital'] = bits[first:]
        case['subBits'] = sub_bits
        case['subSamples'] = c
    case['expected'] = expected
    return case


def roll_case(code, frames, digital_bits_used=0):
    b, m, fbits = ROLL[code]
    case = base_case('roll %d' % code, 'roll')
    case['flags'] = 0x100
    case['channelsPerDevice'] = m
    case['analogCodes'] = [code] * m
    case['digitalCodes'] = [code] * digital_bits_used
    total_bits = frames * fbits
    value = 0
    expected = [[] for _ in range(m)]
    digital = []
    for i in range(frames):
        for ch in range(m):
            v = rng.randrange(1 << b)
            value |= v << (i * fbits + ch * b)
            expected[ch].append(v << 4 if b == 12 else v)
        row = [rng.randrange(2) for _ in range(digital_bits_used)]
        for n, bit in enumerate(row):
            value |= bit << (i * fbits + m * b + n)
        digital.append(row)
    nbytes = (total_bits + 7) // 8
    case['buffers'].append(bytearray(value.to_bytes(nbytes, 'little')))
    case['recordLength'] = frames
    case['expected'] = expected
    case['digital'] = digital
    return case


def std16_case(code, samples, per_device):
    case = base_case('std16 %d' % code, 'analog')
    case['channelsPerDevice'] = per_device
    case['analogCodes'] = [code] * per_device
    values = [[rng.randrange(-32768, 32768) for _ in range(samples)] for _ in range(per_device)]
    buf = bytearray()
    for ch in values:
        for v in ch:
            buf += (v & 0xFFFF).to_bytes(2, 'little')
    case['buffers'].append(buf)
    case['recordLength'] = samples
    case['expected'] = values
    return case


def main():
    cases = []
    for code in list(range(50, 80)) + [86, 88, 89, 90, 91]:
        cases.append(analog_case(code, 37))
    cases.append(analog_case(52, 21, devices=2))
    cases.append(analog_case(55, 21, devices=2))
    for code in range(56, 80):
        fbits, _, s = digital_layout(code, 0)
        spf = ANALOG[code][1]
        analog_rate = 100000000
        if code == 68:
            analog_rate, s = 500000000, 1  # 250 MS/s digital: two sub-samples
        # the digital rate that gives c sub-samples beside spf analog samples in each frame
        c = 1 << s
        rate = analog_rate * c // spf if c <= spf else analog_rate * (c // spf)
        assert digital_layout(code, rate)[2] == s
        case = analog_case(code, 29, with_digital=min(8, fbits // 2 // c), digital_rate=rate)
        case['analogRate'] = analog_rate
        cases.append(case)
    c = analog_case(68, 29, with_digital=8, digital_rate=200000000)
    c['analogRate'] = 800000000  # one sub-sample at 200 MS/s beside four analog samples
    cases.append(c)
    c = analog_case(57, 29, with_digital=8, digital_rate=50000000, digital_base=5)
    cases.append(c)
    for code in sorted(ROLL):
        b, m, fbits = ROLL[code]
        cases.append(roll_case(code, 23, min(16, fbits - m * b)))
    for code in (1, 2):
        cases.append(std16_case(code, 19, 2))

    for case in cases:
        case['buffers'] = [bytes(b).hex() for b in case['buffers']]
    json.dump(cases, sys.stdout)


if __name__ == '__main__':
    main()
