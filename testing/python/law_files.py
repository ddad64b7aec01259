"""Older LAW waveform files written from their published layout (struct, zlib), and reference
decoders of their five sample encodings, for tests of the converter. Nothing here shares code
with the program: the layout is typed again from the file description.

A file: 1024-byte header, the settings block, the channel list, the decoder parameter blocks
(3.02), the definition chunk, the sample block."""
import struct
import zlib

SIGNATURES = {
    2: 'Mirel Instruments Co.  LAW 2.00', 4: 'Mirel Instruments Co.  LAW 2.01',
    8: 'Mirel Instruments Co.  LAW 2.02', 16: 'Mirel Instruments Co.  LAW 2.03',
    32: 'Mirel Instruments Co.  LAW 3.00', 64: 'Mirel Instruments Co.  LAW 3.01',
    128: 'Mirel Instruments Co.  LAW 3.02',
}
HEADER = 1024
MASK64 = (1 << 64) - 1


def settings_size(code):
    return 272 + 7 * 2288 + 7616 if code == 2 else 272 + 20 * 2288 + 21760


def entry(ch, name, kind, text='LA', colour=0, flags=0, radix=0, params=(0, 0, 0), v74=0, height=0):
    """A 100-byte channel-list entry; kind 0 ends the list, 1 single, 2 bus member, 9999 last."""
    e = bytearray(100)
    struct.pack_into('<ii', e, 0, ch, 0)
    struct.pack_into('<i', e, 8, radix)
    nb = name.encode('latin-1')
    e[12:12 + len(nb)] = nb
    tb = text.encode('latin-1')
    e[44:44 + len(tb)] = tb
    struct.pack_into('<iii', e, 60, *params)
    struct.pack_into('<H', e, 74, v74)
    struct.pack_into('<i', e, 76, colour)
    struct.pack_into('<i', e, 84, kind)
    struct.pack_into('<I', e, 88, flags)
    struct.pack_into('<h', e, 94, height)
    return bytes(e)


END = entry(0, '', 0, text='')


def settings_block(code, rate, a=0, b=0, t=0, start=0, c=0, d=0, e=0, state=2, kind=0, word_size=64,
                   word_bits=64, sample_bits=16, s1=0, s2=0, defaults32=False, size=None):
    blk = bytearray(settings_size(code) if size is None else size)
    if code >= 32:
        struct.pack_into('<qqq', blk, 52, a, b, t)
        struct.pack_into('<q', blk, 88, start)
        struct.pack_into('<qqq', blk, 96, c, d, e)
    else:
        for off, v in ((52, a), (60, b), (68, t)):
            struct.pack_into('<i', blk, off, v)
        struct.pack_into('<i', blk, 16, start)
        struct.pack_into('<i', blk, 100, c)
        struct.pack_into('<i', blk, 108, d)
        struct.pack_into('<i', blk, 116, e)
    struct.pack_into('<ii', blk, 24, s1, s2)
    struct.pack_into('<i', blk, 120, state)
    struct.pack_into('<iiii', blk, 128, kind, word_size, word_bits, sample_bits)
    blk[272] = 1 if defaults32 else 0
    struct.pack_into('<I', blk, 296, rate & 0xFFFFFFFF)
    struct.pack_into('<I', blk, 316, rate >> 32)
    return blk


def law_file(code, settings, entries, samples, plain_len=None, blocks=None, definition=None, def_plain=0,
             def_count=0, trigger_pos=0, w32=0, header=None, signature=None, sample_packed=None):
    """The whole file. samples: the plain sample bytes (compressed here) unless sample_packed
    gives the stored bytes. header: {offset: (fmt, value)} written last, to damage a field."""
    packed = zlib.compress(samples) if sample_packed is None else sample_packed
    listing = b''.join(entries)
    out = bytearray(HEADER)
    sig = (SIGNATURES[code].encode() + b'\0') if signature is None else signature
    out[0:32] = sig[:32].ljust(32, b'\0')
    settings_at = HEADER
    list_at = settings_at + len(settings)
    blocks_at = list_at + len(listing)
    if blocks is None and code == 128:
        blocks = [bytes(116)] * len(entries)  # a 3.02 file carries a block per entry
    blob = b''.join(blocks) if blocks else b''
    def_at = blocks_at + len(blob)
    dfn = definition or b''
    sample_at = def_at + len(dfn)
    struct.pack_into('<i', out, 32, w32)
    struct.pack_into('<iii', out, 40, settings_at, len(settings), list_at)
    struct.pack_into('<i', out, 52, blocks_at - list_at)
    struct.pack_into('<ii', out, 56, sample_at, len(samples) if plain_len is None else plain_len)
    struct.pack_into('<iii', out, 324, def_at, def_plain, len(dfn))
    struct.pack_into('<i', out, 392, def_count)
    struct.pack_into('<q', out, 532, trigger_pos)
    for off, (fmt, v) in (header or {}).items():
        struct.pack_into(fmt, out, off, v)
    return bytes(out) + bytes(settings) + listing + blob + dfn + struct.pack('<i', len(packed)) + packed


def dfnt_chunk(parts, flag=0):
    """The lettered definition chunk: "DFNT", a byte, then {plain length, packed length, bytes}."""
    body = b'DFNT' + bytes([flag])
    total = 0
    for p in parts:
        z = zlib.compress(p)
        body += struct.pack('<ii', len(p), len(z)) + z
        total += len(p)
    return body, total


# ---- sample encodings -------------------------------------------------------------------------

def pack_samples(values, word_bits, sample_bits):
    k = word_bits // sample_bits
    out = b''
    for i in range(0, len(values), k):
        w = 0
        for j, v in enumerate(values[i:i + k]):
            w |= (v & ((1 << sample_bits) - 1)) << (j * sample_bits)
        out += struct.pack('<Q', w & MASK64)
    return out


def run36(value, count18, mid14=0, top27=None):
    q0 = (1 << 34) | (value & 0xFFFF) | ((count18 & 0x3FFFF) << 16)
    q1 = ((value >> 16) & 0xFFFFF) | ((mid14 & 0x3FFF) << 20)
    if top27 is None:
        return struct.pack('<QQ', q0, q1)
    return struct.pack('<QQQ', q0, q1 | (1 << 35), top27 & 0x7FFFFFF)


def run8(value, n):
    """An encoding-3 record of a run of n + 1 samples (extension words as needed)."""
    words = [(value & 0xFF) | ((n & 0xFF) << 8)]
    rest = n >> 8
    if rest:
        d1 = (1 << 17) | (rest & 0xFFFF)
        rest2 = n >> 24
        if rest2:
            d1 |= 1 << 16
        words.append(d1)
        if rest2:
            d2 = (1 << 17) | (rest2 & 0xFFFF)
            rest3 = n >> 40
            if rest3:
                d2 |= 1 << 16
            words.append(d2)
            if rest3:
                words.append((1 << 17) | (rest3 & 0xFFFF))
    return struct.pack('<%dI' % len(words), *words)


RUN8_END = struct.pack('<I', 1 << 17)


def run32(value, n):
    words = [(value & 0xFFFFFFFF) | ((n & 3) << 32)]
    if n >> 2:
        words.append((2 << 34) | ((n >> 2) & 0x3FFFFFFFF))
        if n >> 36:
            words.append((3 << 34) | ((n >> 36) & 0x1FFFFFF))
    return struct.pack('<%dQ' % len(words), *words)


RUN32_END = struct.pack('<Q', 1 << 35)


def run16(a, b=0, c=0, n=None):
    """Encoding 5: one word (values a, b and the 2-bit count c), or with n a long run of a."""
    if n is None:
        return struct.pack('<Q', (a & 0xFFFF) | ((b & 0xFFFF) << 16) | ((c & 3) << 32))
    words = [(a & 0xFFFF) | ((n & 3) << 32), (2 << 34) | ((n >> 2) & 0x3FFFFFFFF)]
    if n >> 36:
        words.append((3 << 34) | ((n >> 36) & 0xFFFFFF))
    return struct.pack('<%dQ' % len(words), *words)


# ---- reference decoders -------------------------------------------------------------------------

class _Lists:
    def __init__(self):
        self.items = []

    def append(self, t, v):
        t &= MASK64
        if not self.items or t > self.items[-1][0]:
            self.items.append((t, v))


def _q(b, r):
    return int.from_bytes(b[r:r + 8].ljust(8, b'\0'), 'little') if r < len(b) else 0


def _d(b, r):
    return int.from_bytes(b[r:r + 4].ljust(4, b'\0'), 'little') if r < len(b) else 0


def _bit(w, n):
    return (w >> n) & 1


def _ext(chunk, r, S, top_mask):
    """Kinds 4 and 5: count bits from word 1 (marker 2) and word 2 (marker 3); (bits, size)."""
    q1, q2 = _q(chunk, r + 8), _q(chunk, r + 16)
    if S - r >= 16 and (q1 >> 34) & 3 == 2:
        n = (q1 & 0x3FFFFFFFF) << 2
        if S - r >= 24 and (q2 >> 34) & 3 == 3:
            return n | ((q2 & top_mask) << 36), 24
        return n, 16
    return 0, 8


def decode(kind, chunk, rate, word_bits=64, sample_bits=64):
    """The transitions (time ps, value) of an inflated chunk, from the encodings' description."""
    P = int(1e12 / rate)
    out = _Lists()
    S = len(chunk)
    if kind == 0:
        k = word_bits // sample_bits
        mask = MASK64 if sample_bits == 64 else (1 << sample_bits) - 1
        v = _q(chunk, 0) & mask
        out.append(0, v)
        t = 0
        for i in range(S // 8):
            w = _q(chunk, 8 * i)
            for _ in range(k):
                s = w & mask
                if s != v:
                    out.append(t, s)
                    v = s
                t += P
                w >>= sample_bits
        out.append(t, v)
    elif kind == 2:
        def valid(r):
            return _bit(_q(chunk, r), 34) == 1 and _bit(_q(chunk, r + 8), 34) == 0
        if S == 0 or not valid(0):
            return []
        val = lambda r: ((_q(chunk, r + 8) & 0xFFFFF) << 16) | (_q(chunk, r) & 0xFFFF)  # noqa: E731
        v = val(0)
        out.append(0, v)
        t = 0
        r = 0
        while r < S and valid(r):
            q0, q1 = _q(chunk, r), _q(chunk, r + 8)
            run = ((q1 >> 2) & 0xFFFC0000) | (((q0 >> 16) & 0x3FFFF) + 1)
            if _bit(q1, 35):
                run |= (_d(chunk, r + 16) & 0x7FFFFFF) << 32
            if val(r) != v:
                v = val(r)
                out.append(t, v)
            t += run * P
            r += 24 if _bit(q1, 35) else 16
        out.append(t, v)
    elif kind == 3:
        if S < 8 or _bit(_d(chunk, 0), 17):
            return []
        v = _d(chunk, 0) & 0xFF
        out.append(0, v)
        t = 0
        r = 0
        while r < S:
            d0 = _d(chunk, r)
            if _bit(d0, 17):
                break
            n = (d0 >> 8) & 0xFF
            size = 4
            d1, d2, d3 = _d(chunk, r + 4), _d(chunk, r + 8), _d(chunk, r + 12)
            if _bit(d1, 17):
                n |= (d1 & 0xFFFF) << 8
                size = 8
                if _bit(d1, 16) and _bit(d2, 17):
                    n |= (d2 & 0xFFFF) << 24
                    size = 12
                    if _bit(d2, 16) and _bit(d3, 17):
                        n |= (d3 & 0xFFFF) << 40
                        size = 16
            if (d0 & 0xFF) != v:
                v = d0 & 0xFF
                out.append(t, v)
            t += (n + 1) * P
            r += size
        out.append(t, v)
    elif kind == 4:
        if S == 0 or _bit(_q(chunk, 0), 35):
            return []
        v = _q(chunk, 0) & 0xFFFFFFFF
        out.append(0, v)
        t = 0
        r = 0
        while r < S:
            q0 = _q(chunk, r)
            if _bit(q0, 35):
                break
            ext, size = _ext(chunk, r, S, 0x1FFFFFF)
            n = ((q0 >> 32) & 3) | ext
            if (q0 & 0xFFFFFFFF) != v:
                v = q0 & 0xFFFFFFFF
                out.append(t, v)
            t += (n + 1) * P
            r += size
        out.append(t, v)
    elif kind == 5:
        if S == 0:
            return []

        def rec(r):
            q0 = _q(chunk, r)
            c = (q0 >> 32) & 3
            ext, size = _ext(chunk, r, S, 0xFFFFFF)
            if size > 8:
                return q0 & 0xFFFF, q0 & 0xFFFF, 2 * (ext | c) + 2, size
            return q0 & 0xFFFF, (q0 >> 16) & 0xFFFF, 1 if c == 0 else 2 * c + 2, 8
        a0, _, l0, _ = rec(0)
        out.append(0, a0)
        Z = l0 * P
        v = a0
        t = 0
        r = 0
        while r < S:
            a, b, length, size = rec(r)
            if a != v:
                out.append(t - Z, a)
                v = a
            t += length * P
            if a != b:
                if b != v:
                    out.append(t - Z, b)
                    v = b
                t += P
            r += size
        out.append(t - Z, v)
    return out.items
