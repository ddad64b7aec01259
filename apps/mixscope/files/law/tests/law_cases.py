"""Writes the LAW fixtures of the converter's tests into a folder, with manifest.json: per case
the file, the status the conversion must give and, for converted cases, what the project must
hold (transitions from the reference decoders, labels typed from the channel-list rules,
cursors, scale). Usage: law_cases.py <folder>"""
import json
import os
import random
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', '..', '..',
                                'testing', 'python'))
import law_files as L  # noqa: E402

SCREEN = 1920
RATE = 100_000_000
PS = 10_000


def scale_of(s1=0, s2=0):
    threshold = ((250000 << s2) >> s1) * 4
    series = [m * 10 ** e for e in range(17) for m in (1, 2, 5)]
    for i, g in enumerate(series):
        if g > threshold:
            return int(g * (SCREEN - 300) / 100), i
    return 50, 5


def label(kind, channels, name, colour, flags=0, height=None, value_type=0, decode='', volt=0, offset=0,
          decoder=None):
    return dict(type=kind, channels=channels, name=name, colour=colour, flags=flags, height=height,
                value_type=value_type, decode=decode, volt=volt, offset=offset, decoder=decoder)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    cases = {}

    def put(name, data, status, **expect):
        path = os.path.join(folder, name + '.law')
        with open(path, 'wb') as f:
            f.write(data)
        expect.update(file=name + '.law', status=status)
        cases[name] = expect

    # ---- the full 3.02 file: every kind of channel entry, decoder blocks, a lettered chunk ----
    block = [struct.pack('<29i', *[100 * i + k for k in range(29)]) for i in range(10)]
    entries = [
        L.entry(0, 'CLK', 1, colour=3, flags=1 << 13, height=25),
        L.entry(1, 'DATA', 2, colour=20, height=30),
        L.entry(2, 'DATA', 2, colour=20, height=30),
        L.entry(3, 'DATA', 9999, colour=20, radix=1, height=30),
        L.entry(4, 'RX', 1, text='UART ', colour=5, flags=0x1234 << 16, params=(9600, 8, 1), v74=0x55, height=40),
        L.entry(5, 'BUS', 2, text='SPI', colour=6, height=40),
        L.entry(6, 'BUS', 9999, text='SPI', colour=6, params=(1, 2, 3), v74=7, height=40),
        L.entry(2, 'AN2', 1, text='DSO', colour=0, flags=(1 << 22) | (3 << 16), params=(4, 0, 0), height=50),
        L.entry(7, 'LATE', 1, text='LA', colour=15, height=0),
        L.END,
    ]
    labels = [
        label(0, [0], 'CLK', 9, flags=2, height=25),
        label(1, [3, 2, 1], 'DATA', 4, height=30, value_type=1),
        label(2, [4], 'RX', 8, height=40, decode='UART',
              decoder=dict(settings=0x1234, words=[9600, 8, 1] + [400 + k for k in range(29)], channels=[4],
                           inputs=0, flags=0x55)),
        label(2, [5, 6], 'BUS', 10, height=40, decode='SPI',
              decoder=dict(settings=0, words=[1, 2, 3] + [600 + k for k in range(29)], channels=[5, 6], inputs=2,
                           flags=7)),
        label(4, [2 + 4096], 'AN2', 15, height=50, volt=10_000_000, offset=-10),
        label(4, [7 + 4096], 'LATE', 0, height=None),
    ]
    values = [0, 0, 1, 1, 1, 0xFFFF, 0xFFFF, 2, 2, 2, 2, 2, 3, 0, 0, 0] * 3
    samples = L.pack_samples(values, 64, 16)
    dfn, dfn_plain = L.dfnt_chunk([b'\x11' * 200, b'\x22' * 90])
    settings = L.settings_block(128, RATE, a=5, b=10, t=20, start=2, c=12, d=14, e=16, kind=0, word_bits=64,
                                sample_bits=16)
    scale, index = scale_of()
    full = dict(transitions=L.decode(0, samples, RATE, 64, 16), labels=labels,
                cursors=dict(A=5 * PS, B=10 * PS, C=12 * PS, D=14 * PS, E=16 * PS, T=20 * PS), start=2 * PS,
                trigger=20 * PS, scale=scale, scale_index=index, definitions=3, rate=RATE)
    put('full302', L.law_file(128, settings, entries, samples, blocks=block, definition=dfn, def_plain=dfn_plain,
                              def_count=3, trigger_pos=20), 0, **full)

    # ---- 2.00: cursors from the 32-bit fields, W32 at the limit, encoding 4 with a short record ----
    one = [L.entry(0, 'S0', 1, colour=1, height=20), L.END]
    one_labels = [label(0, [0], 'S0', 14, height=20)]
    # Word 1 carries marker 1, not 2: the first record is 8 bytes and word 1 the next record.
    k4 = L.run32(0xA5, 3) + struct.pack('<Q', 0x5A | (1 << 32) | (1 << 34)) + L.run32(0x77, 1000) + L.RUN32_END
    s200 = L.settings_block(2, RATE, a=5, b=6, t=3, start=1, c=7, d=8, e=9, kind=4, s1=2, s2=5)
    scale, index = scale_of(2, 5)
    put('v200', L.law_file(2, s200, one, k4, w32=514), 0, transitions=L.decode(4, k4, RATE), labels=one_labels,
        cursors=dict(A=50_000, B=60_000, C=70_000, D=80_000, E=90_000, T=30_000), start=PS, trigger=30_000,
        scale=scale, scale_index=index, definitions=0, rate=RATE)
    put('v200_w515', L.law_file(2, s200, one, k4, w32=515), 4)

    # ---- one file per remaining encoding, each through another version ----
    def simple(name, code, kind, chunk, status=0, rate=RATE, **kw):
        s = L.settings_block(code, rate, kind=kind, **kw)
        wb, sb = kw.get('word_bits', 64), kw.get('sample_bits', 16)
        if not wb or not sb:
            wb = sb = 32 if kw.get('defaults32') else 64  # the file's defaults for missing widths
        tr = L.decode(kind, chunk, rate, wb, sb)
        scale, index = scale_of()
        put(name, L.law_file(code, s, one, chunk), status, transitions=tr, labels=one_labels,
            cursors=dict(A=0, B=0, C=0, D=0, E=0, T=0), start=0, trigger=0, scale=scale, scale_index=index,
            definitions=0, rate=rate)

    k2 = (L.run36(0x123456789, 4) + L.run36(0x123456789, 2) + L.run36(0xFFFF0000F, 0, 1, 3)
          + L.run36(7, 0x3FFFF) + struct.pack('<QQ', 0, 0))
    simple('k2_v300', 32, 2, k2)
    k3 = L.run8(0x10, 0) + L.run8(0x10, 5) + L.run8(0x20, 300) + L.run8(0x30, 1 << 30) + L.RUN8_END + L.run8(1, 1)
    # An end mark right after a one-word record is that record's extension word.
    k3b = L.run8(0x40, 3) + L.RUN8_END + L.run8(0x50, 0)
    simple('k3_v301', 64, 3, k3)
    k5 = L.run16(0x1111, 0x2222, 1) + L.run16(0x3333, n=9) + L.run16(0x3333, 0x4444, 0) + L.run16(5, 5, 2)
    simple('k3_ext_v202', 8, 3, k3b)
    simple('k5_v201', 4, 5, k5)
    simple('k0_const', 8, 0, L.pack_samples([0xBEEF] * 64, 64, 16), word_bits=64, sample_bits=16)
    simple('k0_12bytes', 128, 0, L.pack_samples([1, 2, 3, 4], 64, 16) + b'\x09\x09\x09\x09', word_bits=64,
           sample_bits=16)
    simple('k0_64bit', 32, 0, struct.pack('<3Q', 1 << 63, 1 << 63, 5), word_bits=64, sample_bits=64)
    simple('k0_32defaults', 32, 0, struct.pack('<4Q', 1, 1 << 32, 7, 7), word_bits=0, sample_bits=0, word_size=0,
           defaults32=True)

    # The plain (unlettered) definition chunk of a 2.03 file.
    s203 = L.settings_block(16, RATE, kind=3)
    plain_def = zlib.compress(b'\x33' * 500)
    scale, index = scale_of()
    put('v203_plaindef', L.law_file(16, s203, one, k3, definition=plain_def, def_plain=500, def_count=1), 0,
        transitions=L.decode(3, k3, RATE), labels=one_labels, cursors=dict(A=0, B=0, C=0, D=0, E=0, T=0), start=0,
        trigger=0, scale=scale, scale_index=index, definitions=1, rate=RATE)

    # ---- cut samples: the first part of the stream converts, the status says so ----
    rnd = random.Random(7)
    noisy = L.pack_samples([rnd.randrange(4) for _ in range(200000)], 64, 16)
    packed = zlib.compress(noisy)
    cut = packed[:len(packed) // 2]
    recovered = zlib.decompressobj().decompress(cut)
    s = L.settings_block(128, RATE, kind=0, word_bits=64, sample_bits=16)
    scale, index = scale_of()
    put('cut_samples', L.law_file(128, s, one, noisy, sample_packed=cut), 7,
        transitions=L.decode(0, recovered, RATE, 64, 16), labels=one_labels,
        cursors=dict(A=0, B=0, C=0, D=0, E=0, T=0), start=0, trigger=0, scale=scale, scale_index=index,
        definitions=0, rate=RATE)

    # ---- refusals and the other statuses ----
    base = L.settings_block(128, RATE, kind=0)
    good = L.pack_samples([1, 2], 64, 16)
    put('empty', b'', 3)
    sig = bytearray(L.SIGNATURES[128].encode() + b'X')
    put('byte31', L.law_file(128, base, one, good, signature=bytes(sig)), 4)
    put('unknown_sig', L.law_file(128, base, one, good, signature=b'Mirel Instruments Co.  LAW 4.00\0'), 4)
    put('inflate_nothing', L.law_file(128, base, one, good, sample_packed=b'not a zlib stream at all'), 5)
    put('kind1', L.law_file(128, L.settings_block(128, RATE, kind=1), one, good), 6)
    put('kind9', L.law_file(128, L.settings_block(128, RATE, kind=9), one, good), 6)
    put('state0', L.law_file(128, L.settings_block(128, RATE, state=0), one, good), 6)
    put('k2_invalid_first', L.law_file(128, L.settings_block(128, RATE, kind=2), one, struct.pack('<QQ', 0, 0)), 5)
    put('k3_end_first', L.law_file(128, L.settings_block(128, RATE, kind=3), one, L.RUN8_END + L.run8(1, 1)), 5)
    put('rate0', L.law_file(128, L.settings_block(128, 0), one, good), 4)
    put('sample_offset', L.law_file(128, base, one, good, header={56: ('<i', 0x7FFFFF00)}), 4)
    put('sample_length', L.law_file(128, base, one, good, header={60: ('<i', -5)}), 4)
    put('settings_offset', L.law_file(128, base, one, good, header={40: ('<i', -1)}), 4)
    put('list_offset', L.law_file(128, base, one, good, header={48: ('<i', 1 << 30)}), 4)
    # Entries run to the end of the file without an end entry.
    body = bytearray(L.law_file(64, L.settings_block(64, RATE), one, good))
    struct.pack_into('<i', body, 48, len(body))
    put('unterminated', bytes(body) + L.entry(0, 'S0', 1) * 2 + b'\1' * 40, 4)
    put('labels251', L.law_file(128, base, [L.entry(i % 64, 'S', 1) for i in range(251)] + [L.END], good), 4)
    put('labels250', L.law_file(128, base, [L.entry(i % 64, 'S', 1) for i in range(250)] + [L.END], good), 0,
        transitions=L.decode(0, good, RATE, 64, 16), label_count=250)
    # An offset code whose 2.5-fold passes 32 bits.
    put('dso_offset_extreme', L.law_file(128, base, [L.entry(0, 'AN', 1, text='DSO', params=(2 ** 31 - 1, 0, 0)),
                                                      L.END], good), 0,
        transitions=L.decode(0, good, RATE, 64, 16), label_count=1)
    put('members257', L.law_file(128, base, [L.entry(i % 64, 'B', 2) for i in range(256)]
                                 + [L.entry(0, 'B', 9999), L.END], good), 4)
    put('channel_negative', L.law_file(128, base, [L.entry(-1, 'S', 1), L.END], good), 4)
    put('shift40', L.law_file(128, L.settings_block(128, RATE, s2=40), one, good), 4)
    put('bits65', L.law_file(128, L.settings_block(128, RATE, word_bits=64, sample_bits=65), one, good), 4)
    put('bits_over_word', L.law_file(128, L.settings_block(128, RATE, word_bits=16, sample_bits=32), one, good), 4)
    put('blocks_outside', L.law_file(128, base, one, good, header={52: ('<i', 1 << 29)}), 4)
    bad_dfn = b'DFNT\0' + struct.pack('<ii', 10, 5000) + b'xx'
    put('dfnt_outside', L.law_file(128, base, one, good, definition=bad_dfn, def_plain=10), 4)
    put('defcount', L.law_file(128, base, one, good, def_count=-3), 4)
    put('cut_header', (L.SIGNATURES[128].encode() + b'\0') + b'\0' * 100, 4)

    with open(os.path.join(folder, 'manifest.json'), 'w') as f:
        json.dump(cases, f, indent=1)
    print(len(cases))


if __name__ == '__main__':
    main(sys.argv[1])
