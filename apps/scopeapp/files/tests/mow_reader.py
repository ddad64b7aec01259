"""Walks a waveform file (.MOW) independently of the program: a Qt data stream of version 16,
big-endian, with null arrays and strings as FF FF FF FF, strings in UTF-16BE, except the file
size at offset 8, which is little-endian. Prints name=value lines and fails on any layout fault.
"""
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        assert self.pos + n <= len(self.data), 'read past the end at %d (+%d)' % (self.pos, n)
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def fmt(self, f):
        size = struct.calcsize(f)
        return struct.unpack(f, self.take(size))[0]

    def i8(self): return self.fmt('>b')
    def i32(self): return self.fmt('>i')
    def u32(self): return self.fmt('>I')
    def i64(self): return self.fmt('>q')
    def boolean(self):
        v = self.fmt('>B')
        assert v in (0, 1), 'bool byte %d' % v
        return v == 1

    def array(self):
        n = self.u32()
        if n == 0xFFFFFFFF:
            return None
        return self.take(n)

    def string(self):
        n = self.u32()
        if n == 0xFFFFFFFF:
            return None
        assert n % 2 == 0
        return self.take(n).decode('utf-16-be')


def skip_wave(r):
    """The acquisition as its stream writes it; returns (record length, codes, buffer bytes)."""
    flags = r.u32()
    assert flags & 0x8000
    r.i32()
    record_length = r.i64()
    for _ in range(5):
        r.i64()
    r.i32(); r.take(64); r.take(64); r.i32(); r.i32(); r.take(8); r.i64()
    r.take(512); r.take(512)
    for _ in range(5):
        r.i64()
    r.i32(); r.take(256)
    n = r.i32(); r.take(32 * n)
    r.i32()
    n = r.i32(); sizes = [struct.unpack('<q', r.take(8))[0] for _ in range(n)]
    n = r.i32(); r.take(40 * n)
    n = r.i32(); codes = [struct.unpack('<i', r.take(4))[0] for _ in range(n)]
    n = r.i32(); r.take(4 * n)
    r.i64(); r.i64(); r.i8(); r.i8()
    buffers = r.i32()
    total = 0
    for i in range(buffers):
        r.take(sizes[i])
        total += sizes[i]
    return record_length, codes, total


def main(path):
    with open(path, 'rb') as f:
        data = f.read()
    r = Reader(data)
    out = {}
    out['version'] = r.i32()
    out['magic'] = r.u32()
    r.take(8)
    out['size_field'] = struct.unpack_from('<q', data, 8)[0]
    out['file_size'] = len(data)
    out['software'] = r.u32()
    devices = r.i32()
    out['devices'] = devices
    for i in range(devices):
        out['serial%d' % i] = r.string()
        out['param%d' % i] = r.i64()
    windows = r.i32()
    out['windows'] = windows
    for w in range(windows):
        settings = r.array()
        out['settings_bytes'] = len(settings) if settings is not None else -1
        reserved_at = r.pos
        reserved = r.array()
        out['reserved_null'] = int(reserved is None and data[reserved_at:reserved_at + 4] == b'\xff' * 4)
        t = r.i32()
        out['trig_pairs'] = t
        ids = []
        for _ in range(t):
            ids.append(r.i32())
            b = r.array()
            assert b is not None
        out['trig_ids'] = ','.join(str(i) for i in ids)
    settings_only = r.boolean()
    out['settings_only'] = int(settings_only)
    if not settings_only:
        for w in range(windows):
            has = r.boolean()
            out['has_wave'] = int(has)
            if has:
                length, codes, total = skip_wave(r)
                out['record_length'] = length
                out['codes'] = ','.join(str(c) for c in codes)
                out['buffer_bytes'] = total
    has_table = r.boolean()
    out['table'] = int(has_table)
    if has_table:
        rows = r.i32() - 1
        cols = r.i32()
        out['rows'] = rows
        out['cols'] = cols
        out['headers'] = '|'.join(r.string() or '' for _ in range(cols))
        cells = [r.string() for _ in range(rows * cols)]
        out['cells'] = '|'.join('<null>' if c is None else c for c in cells)
        keys = [r.array() for _ in range(rows)]
        out['keys'] = '|'.join('<null>' if k is None else k.hex() for k in keys)
    result_at = r.pos
    result = r.array()
    out['result_null'] = int(result is None and data[result_at:result_at + 4] == b'\xff' * 4)
    out['result_bytes'] = -1 if result is None else len(result)
    out['width'] = r.i32()
    out['height'] = r.i32()
    for name in ('split1', 'split2', 'wndsplit'):
        n = r.i32()
        out[name] = ','.join(str(r.i32()) for _ in range(n))
    out['meas_panel'] = r.i8()
    state = r.array()
    out['renderer_bytes'] = -1 if state is None else len(state)
    out['mark_flag'] = r.i8()
    out['test_count'] = r.i64()
    out['trailing'] = len(data) - r.pos
    for k, v in out.items():
        print('%s=%s' % (k, v))


if __name__ == '__main__':
    main(sys.argv[1])
