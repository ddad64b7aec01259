"""An independent writer and reader of the waveform-set stream (big-endian numbers, raw memory
images little-endian), item by item as the format lists them.

  write FILE [old] [rate0] [big]   the pattern record (see pattern()) into FILE; `old` writes
                                   the older form (no version, four device entries), `rate0`
                                   zero rates and item 7, `big` a 3 MiB first buffer
  read FILE                        prints the items of a stream as JSON
"""
import json
import struct
import sys


def pattern(big=False):
    sizes = [3 * 1048576 if big else 10, 0]
    return {
        'flags': 0x123, 'recordLength': 1000, 'item4': -4, 'analogRate': 250000000,
        'digitalRate': 125000000, 'item7': 7, 'acqHorz': -88888, 'item9': 9,
        'block10': bytes((i + 10) & 255 for i in range(64)), 'block11': bytes(255 - i for i in range(64)),
        'item12': -12, 'item13': 13, 'raw14': bytes(range(14, 22)), 'item15': 1 << 40,
        'deviceOffset': [d * 3 - 5 for d in range(64)], 'deviceStart': [d * 1000 for d in range(64)],
        'fine': -1800, 'digitalBase': 19, 'digitalStart': 20, 'skew': 1000, 'item22': 22, 'item23': 23,
        'block24': bytes(i % 251 for i in range(256)),
        'records32': [bytes((r * 32 + i) & 255 for i in range(32)) for r in range(2)],
        'cpd': 2, 'sizes': sizes,
        'scales': [(128.0 + k, 0.5 * k, 0.001 * (k + 1), 0.0, 10.0) for k in range(3)],
        'analogCodes': [52, 52, 0], 'digitalCodes': [56, 56, 56], 'item31': 31, 'item32': -32,
        'flag33': 1, 'flag34': 0,
        'buffers': [bytes((i * 7) & 255 for i in range(s)) for s in sizes],
    }


def write(path, old=False, rate0=False, big=False):
    p = pattern(big)
    if rate0:
        p['analogRate'] = p['digitalRate'] = p['item7'] = 0
    out = bytearray()
    be = lambda fmt, *v: out.extend(struct.pack('>' + fmt, *v))
    if old:
        be('I', p['flags'])
    else:
        be('II', p['flags'] | 0x8000, 0x20230831)
    be('qqqqqq', p['recordLength'], p['item4'], p['analogRate'], p['digitalRate'], p['item7'], p['acqHorz'])
    be('i', p['item9'])
    out += p['block10'] + p['block11']
    be('ii', p['item12'], p['item13'])
    out += p['raw14']
    be('q', p['item15'])
    devices = 4 if old else 64
    out += struct.pack('<%dq' % devices, *p['deviceOffset'][:devices])
    out += struct.pack('<%dq' % devices, *p['deviceStart'][:devices])
    be('qqqqq', p['fine'], p['digitalBase'], p['digitalStart'], p['skew'], p['item22'])
    be('i', p['item23'])
    out += p['block24']
    be('i', len(p['records32']))
    for r in p['records32']:
        out += r
    be('i', p['cpd'])
    be('i', len(p['sizes']))
    out += struct.pack('<%dq' % len(p['sizes']), *p['sizes'])
    be('i', len(p['scales']))
    for s in p['scales']:
        out += struct.pack('<5d', *s)
    for codes in (p['analogCodes'], p['digitalCodes']):
        be('i', len(codes))
        out += struct.pack('<%di' % len(codes), *codes)
    be('qq', p['item31'], p['item32'])
    be('BB', p['flag33'], p['flag34'])
    be('i', len(p['buffers']))
    for b in p['buffers']:
        out += b
    with open(path, 'wb') as f:
        f.write(out)


def read(path):
    data = open(path, 'rb').read()
    pos = 0

    def take(fmt):
        nonlocal pos
        v = struct.unpack_from(fmt, data, pos)
        pos += struct.calcsize(fmt)
        return v

    first, = take('>I')
    r = {'flags': first & ~0x8000, 'version': take('>I')[0] if first & 0x8000 else 0}
    (r['recordLength'], r['item4'], r['analogRate'], r['digitalRate'], r['item7'],
     r['acqHorz']) = take('>qqqqqq')
    r['item9'], = take('>i')
    pos += 128
    r['item12'], r['item13'] = take('>ii')
    pos += 8
    r['item15'], = take('>q')
    devices = 64 if r['version'] >= 0x20230831 else 4
    r['deviceOffset'] = list(take('<%dq' % devices))
    r['deviceStart'] = list(take('<%dq' % devices))
    r['fine'], r['digitalBase'], r['digitalStart'], r['skew'], r['item22'] = take('>qqqqq')
    r['item23'], = take('>i')
    pos += 256
    n, = take('>i')
    pos += 32 * n
    r['records32'] = n
    r['cpd'], = take('>i')
    n, = take('>i')
    r['sizes'] = list(take('<%dq' % n))
    n, = take('>i')
    r['scales'] = [list(take('<5d')) for _ in range(n)]
    n, = take('>i')
    r['analogCodes'] = list(take('<%di' % n))
    n, = take('>i')
    r['digitalCodes'] = list(take('<%di' % n))
    r['item31'], r['item32'] = take('>qq')
    r['flag33'], r['flag34'] = take('>BB')
    r['buffers'], = take('>i')
    r['dataBytes'] = len(data) - pos
    r['dataSum'] = sum(data[pos:]) & 0xFFFFFFFF
    print(json.dumps(r))


if sys.argv[1] == 'write':
    write(sys.argv[2], 'old' in sys.argv[3:], 'rate0' in sys.argv[3:], 'big' in sys.argv[3:])
else:
    read(sys.argv[2])
