"""Independent reader and writer of the waveform view's part of a logic-analyser section, as a
compressed data stream: blocks of a 4-byte big-endian length and a Qt-compressed body (a 4-byte
big-endian length and a zlib stream); values big-endian as Qt's data stream writes them; raw
blocks little-endian.

  read FILE           prints the part item by item
  write FILE CASE VERSION DECODER   writes a part of VERSION for CASE (see CASES)
  swap FILE N W       writes swap data of N elements of W bytes (N 0: nothing at all)
"""
import struct
import sys
import zlib

MARKER = 1645713044


def blocks_of(data):
    pos, out = 0, []
    while pos < len(data):
        (n,) = struct.unpack_from('>I', data, pos)
        (u,) = struct.unpack_from('>I', data, pos + 4)
        body = zlib.decompress(data[pos + 8:pos + 4 + n])
        assert len(body) == u
        out.append(body)
        pos += 4 + n
    assert pos == len(data)
    return b''.join(out)


def compress(doc):
    body = struct.pack('>I', len(doc)) + zlib.compress(doc)
    return struct.pack('>I', len(body)) + body


class Reader:
    def __init__(self, doc):
        self.doc, self.p = doc, 0

    def take(self, fmt):
        v = struct.unpack_from(fmt, self.doc, self.p)
        self.p += struct.calcsize(fmt)
        return v if len(v) > 1 else v[0]

    def raw(self, n):
        b = self.doc[self.p:self.p + n]
        assert len(b) == n, 'raw block ends early'
        self.p += n
        return b


def cstr(b):
    return b.split(b'\0', 1)[0].decode('latin-1')


def read(path):
    r = Reader(blocks_of(open(path, 'rb').read()))
    marker, version = r.take('>ii')
    settings_only = r.take('>b')
    start, end, span = r.take('>qqq')
    timediv, word, L = r.take('>iii')
    print('header', marker, version, settings_only, start, end, span, timediv, word, L)
    print('rects', *r.take('>iiii'), '/', *r.take('>iiii'))
    trig, delay = r.take('>qq')
    valid = r.take('>b')
    scroll = r.take('>i') if version > 102 else 0
    report = r.take('>i') if version > 106 else -1
    print('trig', trig, delay, valid, scroll, report)
    labels = []
    for i in range(L):
        rec = r.raw(96)
        t, n, colour, height, dec, vt, flags, zero = struct.unpack_from('<8i', rec, 0)
        volt, off, zero2 = struct.unpack_from('<qii', rec, 32)
        labels.append([i, t, n, colour, height, dec, vt, flags, volt, off, cstr(rec[48:64]), cstr(rec[64:96])])
    for lab in labels:
        chans = struct.unpack('<%di' % lab[2], r.raw(4 * lab[2]))
        print('label', *lab, *chans)
    cur = r.raw(240)
    shown = ''.join(str(b) for b in cur[:26])
    print('cursor', shown, *struct.unpack_from('<26q', cur, 32))
    if not settings_only:
        n = r.take('>i')
        w = r.take('>i') if version > 105 else 2
        if version > 105:
            ts = struct.unpack('<%dQ' % n, r.raw(8 * n))
            samples = r.raw(w * n)
        else:
            ts, samples = [], b''
            for _ in range(n):
                ts.append(struct.unpack('<Q', r.raw(8))[0])
                samples += r.raw(2)
        print('data', n, w)
        print('ts', *ts)
        print('samples', samples.hex())
    print('zero', r.take('>i'))
    for i in range(L):
        has = r.take('>b')
        if not has:
            print('decoder', i, 0)
            continue
        bits, rate = r.take('>hq')
        words = r.take('>32i')
        cmap = r.take('>256i')
        inputs = r.take('>q') if version > 101 else 0
        flags = r.take('>i') if version > 104 else 0
        print('decoder', i, 1, bits, rate, inputs, flags, words[0], words[31], cmap[0], cmap[1], cmap[255])
    if version > 103:
        c = r.take('>i')
        print('comments', c)
        for i in range(c):
            rec = r.raw(136)
            ctype, colour, show = struct.unpack_from('<3i', rec, 56)
            (dlen,) = struct.unpack_from('<i', rec, 120)
            data = r.raw(dlen)
            print('comment', i, ctype, colour, show, cstr(rec[72:104]), dlen, data[:8].hex(), data.rstrip(b'\0')[-4:].hex())
    print('consumed', r.p == len(r.doc))


# ---- Writer ------------------------------------------------------------------------------------

def label_record(t, chans, colour, height, dec_index, dec_name, name, flags=0):
    rec = struct.pack('<8i', t, len(chans), colour, height, dec_index, 0, flags, 0)
    rec += struct.pack('<qii', 0, 0, 0)
    rec += dec_name.encode('latin-1').ljust(16, b'\0')[:16] + name.encode().ljust(32, b'\0')[:32]
    return rec


def comment_record(ctype, colour, title, dlen, title_bytes=None):
    rec = bytearray(136)
    struct.pack_into('<I i Q Q i i q i i i i i i i', rec, 0, 136, 0, 1000, 2000, 10, 40, 500, 20, 30, 250, 200,
                     ctype, colour, 100)
    t = title_bytes if title_bytes is not None else title.encode().ljust(32, b'\0')
    rec[72:104] = t
    struct.pack_into('<i', rec, 120, dlen)
    return bytes(rec)


def write(path, case, version, decoder):
    open(path, 'wb').write(compress(view_part(case, version, decoder)))


def view_part(case, version, decoder):
    """The view's part of a section of version for case, uncompressed."""
    d = b''
    labels = [label_record(0, [0], 1, 40, 0, '', 'CLK'),
              label_record(2, [0, 1], 2, 45, 99, decoder, 'BUS'),
              label_record(2, [2, 3], 3, 45, 7, 'NoSuchDec', 'GONE')]
    chans = [[0], [0, 1], [2, 3]]
    if case.startswith('labels'):
        count = int(case[6:])
        labels = [label_record(0, [0], 1, 40, 0, '', 'L%d' % i) for i in range(count)]
        chans = [[0]] * count
    area = (0, 0, 49, 200) if case == 'narrow' else (0, 0, 119, 200)
    d += struct.pack('>iib', MARKER, version, 0)
    d += struct.pack('>qqqiii', 1000, 40000, 20000, 12, 100, len(labels))
    d += struct.pack('>iiii', *area) + struct.pack('>iiii', 120, 0, 199, 200)
    d += struct.pack('>qq', 30000, 555)
    if version > 100:
        d += struct.pack('>b', 1)
    if version > 102:
        d += struct.pack('>i', 3)
    if version > 106:
        d += struct.pack('>i', 1)
    if case == 'channels_negative':
        labels[0] = labels[0][:4] + struct.pack('<i', -1) + labels[0][8:]
    d += b''.join(labels)
    d += b''.join(struct.pack('<%di' % len(c), *c) for c in chans if not (case == 'channels_negative' and c == [0]))
    cur = bytes([1, 1, 1, 0] + [0] * 22) + bytes(6) + struct.pack('<26q', *[k * 1000 for k in range(26)])
    d += cur
    ts = [0, 10000, 20000, 40000]
    vals = [0x0001, 0x0003, 0x0002, 0x0000]
    n = 100000000 if case == 'count_over' else len(ts)
    width = {'width0': 0, 'width3': 3}.get(case, 2)
    d += struct.pack('>i', n)
    if version > 105:
        d += struct.pack('>i', width)
        d += struct.pack('<%dQ' % len(ts), *ts)
        d += b''.join(struct.pack('<H', v) for v in vals)
    else:
        d += b''.join(struct.pack('<QH', t, v) for t, v in zip(ts, vals))
    if case == 'count_over':
        return d
    d += struct.pack('>i', 0)
    for i in range(len(labels)):
        present = 1 if i == 1 else 0
        d += struct.pack('>b', present)
        if present:
            d += struct.pack('>hq', 1, 100000000)
            d += struct.pack('>32i', *range(100, 132))
            d += struct.pack('>256i', *([5, 6] + [0] * 254))
            if version > 101:
                d += struct.pack('>q', 2)
            if version > 104:
                d += struct.pack('>i', 0x55)
    if version > 103:
        comments = [(comment_record(0, 4, 'Note 1', 5), b'hello'),
                    (comment_record(1, 5, 'Picture 2', 8), bytes(range(8)))]
        if case == 'comments11':
            comments = comments * 6
        elif case == 'colour16':
            comments[0] = (comment_record(0, 16, 'Note 1', 5), b'hello')
        elif case == 'title_unterminated':
            comments[0] = (comment_record(0, 4, '', 5, b'T' * 32), b'hello')
        elif case == 'long_text':
            comments[0] = (comment_record(0, 4, 'Note 1', 1500), bytes([0x41 + k % 26 for k in range(1500)]))
        elif case == 'comment_short':
            comments = [(comment_record(1, 5, 'Picture 2', 4000), bytes(10))]
        d += struct.pack('>i', len(comments))
        for rec, data in comments:
            d += rec + data
    return d


def swap(path, n, w):
    if n == 0:
        open(path, 'wb').write(b'')
        return
    d = struct.pack('>ii', n, w)
    d += struct.pack('<%dQ' % n, *[k * 1000 for k in range(n)])
    d += bytes((k * 7) & 0xFF for k in range(n * w))
    open(path, 'wb').write(compress(d))


if __name__ == '__main__':
    if sys.argv[1] == 'read':
        read(sys.argv[2])
    elif sys.argv[1] == 'write':
        write(sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5])
    elif sys.argv[1] == 'swap':
        swap(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
