"""Independent reader and writer of the capture controller's file section.

read FILE [compressed]   prints the section item by item as JSON; with "compressed" the file
                         is a sequence of stream blocks (length, qCompress output) first joined.
write FILE CASE          writes a section of an older or damaged layout (cases below).
default FILE [compressed] reads a default section (settings block S1 to S24 only).
"""
import array
import json
import struct
import sys
import zlib

TRIG = 2288
CHCFG = 1152


def join_blocks(data):
    pos, doc, sizes = 0, b'', []
    while pos < len(data):
        (n,) = struct.unpack_from('>I', data, pos)
        (u,) = struct.unpack_from('>I', data, pos + 4)
        body = zlib.decompress(data[pos + 8:pos + 4 + n])
        assert len(body) == u
        sizes.append(u)
        doc += body
        pos += 4 + n
    return doc, sizes


class Reader:
    def __init__(self, data):
        self.d, self.p = data, 0

    def left(self):
        return len(self.d) - self.p

    def take(self, fmt):
        (v,) = struct.unpack_from('>' + fmt, self.d, self.p)
        self.p += struct.calcsize('>' + fmt)
        return v

    def raw(self, n):
        b = self.d[self.p:self.p + n]
        assert len(b) == n, 'short raw block'
        self.p += n
        return b

    def bytes_(self):
        n = self.take('I')
        return b'' if n == 0xFFFFFFFF else self.raw(n)


def trig_fields(b):
    flags, = struct.unpack_from('<I', b, 4)
    ttype, = struct.unpack_from('<I', b, 28)
    rate, pos = struct.unpack_from('<QQ', b, 32)
    return {'flags': flags, 'type': ttype, 'rate': rate, 'position': pos}


def settings(block, full):
    r = Reader(block)
    s = {'S1': r.take('I'), 'S2_5': [r.take('i') for _ in range(4)], 'S6': r.take('q'), 'S7': r.take('q'),
         'S8': r.take('H'), 'S9': r.take('H'), 'S10': r.take('I'), 'S11': r.take('q'), 'S12': r.take('i'),
         'S13': r.take('d'), 'S14': r.take('i'), 'S15': trig_fields(r.raw(TRIG)), 'S16': r.raw(24).hex()}
    n = r.take('i')
    recs = [r.raw(TRIG) for _ in range(n)]
    s['S17'] = {'count': n, 'types': [trig_fields(x)['type'] for x in recs]}
    s.update({'S18': r.take('q'), 'S19': r.take('b'), 'S20': r.take('i'), 'S21': r.take('q'), 'S22': r.take('i'),
              'S23': r.take('q'), 'S24': r.take('q')})
    if full:
        n = r.take('i')
        s['S25'] = [r.take('i') for _ in range(n)]
        s['S26'] = r.raw(160).hex()
        s['S27'], s['S28'] = r.take('I'), r.take('I')
        cfg = r.raw(CHCFG)
        s['S29'] = {'offsetDiv0': struct.unpack_from('<d', cfg, 0)[0],
                    'voltDiv1': struct.unpack_from('<q', cfg, 256 + 8)[0]}
    s['left'] = r.left()
    return s


def record(r):
    names = ['reserved', 'scale', 'zero', 'offset', 'probe', 'trigSample', 'count', 'period', 'input', 'channel',
             'source', 'flags']
    vals = [r.take('d'), r.take('d'), r.take('d'), r.take('d'), r.take('i'), r.take('i'), r.take('q'), r.take('q'),
            r.take('h'), r.take('h'), r.take('i'), r.take('i')]
    return dict(zip(names, vals))


def samples(r, nbytes):
    b = r.raw(nbytes)
    a = array.array('h')
    a.frombytes(b[:nbytes - nbytes % 2])
    if sys.byteorder != 'little':
        a.byteswap()
    return {'bytes': nbytes, 'first': list(a[:4]), 'sum': sum(a)}


def read_section(doc, full):
    r = Reader(doc)
    out = {'tag': r.take('i'), 'version': r.take('i')}
    out['settings'] = settings(r.bytes_(), full)
    n = r.take('i')
    out['series'] = [record(r) for _ in range(n)]
    out['seriesAt'] = r.p
    out['seriesSamples'] = [samples(r, x['count'] * 2) for x in out['series'] if x['count'] > 0]
    out['stackRate'], out['marker'] = r.take('q'), r.take('i')
    n = r.take('i')
    out['stack'] = [record(r) for _ in range(n)]
    out['stackSamples'] = [samples(r, x['count'] * (2 if x['source'] == 3 else 1)) for x in out['stack']]
    text = r.bytes_()
    assert text.endswith(b'\0')
    out['text'] = text[:-1].decode('latin-1')
    out['consumed'] = r.left() == 0
    return out


class Writer:
    def __init__(self):
        self.b = bytearray()

    def put(self, fmt, *v):
        self.b += struct.pack('>' + fmt, *v)
        return self

    def raw(self, data):
        self.b += data
        return self

    def samples(self, *v):
        # Samples are the controller's memory as it is: little-endian 16-bit words.
        return self.raw(struct.pack('<%dh' % len(v), *v))

    def bytes_(self, data):
        return self.put('I', len(data)).raw(data)


def trig_record(ttype, rate, pos):
    b = bytearray(TRIG)
    struct.pack_into('<HH', b, 0, TRIG, 101)
    struct.pack_into('<I', b, 28, ttype)
    struct.pack_into('<QQ', b, 32, rate, pos)
    return bytes(b)


def old_settings(w, version, block_items):
    """Items S1 to S24 (or the older direct layout), S25 onwards for version 105."""
    if version < 102:
        w.put('I', 2740).put('i', 1200).put('i', 1300)
    else:
        w.put('I', 2740).put('iiii', 1200, 1300, 1400, 1500)
    w.put('q', 100000000).put('q', 100000000).put('H', 0x00FF).put('H', 0x0001).put('I', 0x100).put('q', 1 << 27)
    w.put('i', 0).put('d', 150.0).put('i', 1)
    w.raw(trig_record(5, 100000000, 30)).raw(bytes(range(24)))
    w.put('i', 1).raw(trig_record(5, 0, 10))
    w.put('q', 1700000000000).put('b', 1).put('i', 2500).put('q', 25000000).put('i', 0)
    if version >= 102:
        w.put('q', 1700000000500).put('q', 1700000001000)
    if block_items > 24:
        w.put('i', 16).put('16i', *[900 + k for k in range(16)]).raw(bytes([7]) * 160).put('I', 0x0FFF).put('I', 0x3)
        w.raw(bytes(CHCFG))


def old_record(w, version, count, source, flags):
    w.put('dddd', 0.0, 0.5, 128.0, -1.0).put('i', 10).put('i', count // 2)
    w.put('i', count) if version < 106 else w.put('q', count)
    w.put('q', 20000).put('h', 6).put('h', 0).put('i', source)
    if version >= 105:
        w.put('i', flags)


def write_case(path, case):
    w = Writer()
    if case.startswith('v'):
        version = int(case[1:])
        w.put('i', 257).put('i', version)
        if version < 102:
            old_settings(w, version, 24)
        else:
            inner = Writer()
            old_settings(inner, version, 29 if version >= 105 else 24)
            w.bytes_(bytes(inner.b))
        w.put('i', 1)
        old_record(w, version, 6, 0, 4)
        w.samples(1, -2, 3, -4, 5, -6)
        w.put('q', 500000000).put('i', 1).put('i', 1)
        old_record(w, version, 4, 3, 8)
        w.samples(100, 200, 300, 400)
        w.bytes_(b'SIM-SCOPE\0')
    elif case == 'truncated':
        inner = Writer().put('I', 2740).put('iiii', 1200, 1300, 1400, 1500).put('q', 100000000).put('q', 100000000)
        inner.put('H', 0x00F0).put('H', 0).put('I', 0x100)
        w.put('i', 257).put('i', 106).bytes_(bytes(inner.b)).put('i', 0).put('q', 0).put('i', 1).put('i', 0)
        w.bytes_(b'\0')
    elif case in ('records2g', 'samples2g'):
        inner = Writer()
        old_settings(inner, 106, 24)
        w.put('i', 257).put('i', 106).bytes_(bytes(inner.b))
        if case == 'records2g':
            w.put('I', 0x80000000)
            old_record(w, 106, 2, 0, 0)
        else:
            w.put('i', 1)
            old_record(w, 106, 1 << 31, 0, 0)
            w.samples(1, 2, 3, 4)
        w.put('q', 0).put('i', 1).put('i', 0).bytes_(b'\0')
    else:
        raise SystemExit('unknown case ' + case)
    open(path, 'wb').write(w.b)


def main():
    mode, path = sys.argv[1], sys.argv[2]
    if mode == 'write':
        write_case(path, sys.argv[3])
        return
    data = open(path, 'rb').read()
    sizes = []
    if len(sys.argv) > 3 and sys.argv[3] == 'compressed':
        data, sizes = join_blocks(data)
    out = read_section(data, mode == 'read')
    out['blocks'] = sizes
    print(json.dumps(out))


if __name__ == '__main__':
    main()
