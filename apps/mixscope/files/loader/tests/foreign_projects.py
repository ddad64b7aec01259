"""Writer of other analyser families' logic-analyser projects as the settings import reads them:
a plain header (format word, magic, byte-reversed size), then compressed blocks with the header
text, the file kind, the devices and the first window's section (date-coded version, the view's
part, the family's capture settings, cursor measurement rows and the later lists).

  write FILE CASE DECODER
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../../waveform/files/tests'))
import section_files  # noqa: E402

MAGIC = 0x16118B03


def qstring(s):
    b = s.encode('utf-16-be')
    return struct.pack('>I', len(b)) + b


def cstring(s):
    b = s.encode() + b'\0'
    return struct.pack('>I', len(b)) + b


def trig_record(index, rate, word=0):
    rec = bytearray(2288)
    struct.pack_into('<iqq', rec, 28, index, rate, word)
    return bytes(rec)


def trig_table():
    return struct.pack('>i', 1) + trig_record(2, 5)


def analog_lists(v, count64, has_type, has_extra, by_type):
    d = struct.pack('>i', 1)
    count = 6
    for _ in range(2):
        d += struct.pack('>ddddii', 1.0, 2.0, 3.0, 4.0, 7, 8)
        d += struct.pack('>q' if count64 else '>i', count)
        d += struct.pack('>qhh', 9, 1, 2)
        if has_type:
            d += struct.pack('>i', 3)
        if has_extra:
            d += struct.pack('>i', 0)
    per = 2 * count if (not by_type or has_type) else count
    d += bytes(per) * 2
    return d


def capture_a(v):
    d = struct.pack('>ii', 0, v) + struct.pack('>i', 11)
    if v > 101:
        d += struct.pack('>i', 12)
    if v > 120:
        d += struct.pack('>ii', 21, 22)
    d += struct.pack('>i', 2) + struct.pack('>ii', 1500, 1600)
    d += struct.pack('>qi', 1 << 20, 1)
    if v > 103:
        d += trig_record(5, 100000000)
    if v >= 117:
        d += struct.pack('>q', 250000000)
    if v >= 112:
        d += struct.pack('>i', 3) + b'abc'
    if v > 102:
        d += struct.pack('>i', 1)
    if v > 104:
        d += bytes(36)
    if v >= 107:
        d += struct.pack('>b', 5)
    if v > 107:
        d += bytes(range(24))
    if v > 108:
        d += trig_table()
    if v >= 110:
        d += struct.pack('>q', 31)
    if v >= 120:
        d += struct.pack('>qq', 32, 33)
    if v > 110:
        d += bytes([0x77]) * (128 if v <= 113 else 136) + struct.pack('>b', 1)
    d += struct.pack('>qi', 0, 0)
    d += analog_lists(v, v >= 123, v > 105, v > 121, True)
    if v > 105:
        d += cstring('dso')
    if v > 112:
        d += bytes([0x42]) * 160
    if v >= 115:
        d += struct.pack('>di', 2.5, 41)
    if v >= 116:
        d += struct.pack('>bi', 1, 42)
    if v >= 118:
        d += qstring('closing') + struct.pack('>i', 43)
    return d


def capture_b(v):
    d = struct.pack('>ii', 0, v) + struct.pack('>iiq', 11, 1700, 1 << 18)
    if v != 100:
        d += struct.pack('>i', 2)
    d += trig_record(2, 0)
    if v >= 108:
        d += struct.pack('>q', 300000000)
    if v >= 102:
        d += bytes(24)
    if v > 102:
        d += trig_table()
    if v >= 105:
        d += struct.pack('>q', 1)
    if v >= 110:
        d += struct.pack('>qq', 2, 3)
    if v >= 107:
        d += struct.pack('>bi', 1, 4)
    d += struct.pack('>qi', 0, 0)
    d += analog_lists(v, v >= 106, v > 110, False, v >= 111)
    if v > 110:
        d += cstring('b')
    return d


def section(case, S, kind, decoder):
    d = struct.pack('>q', S)
    if S == 20150923:
        d += struct.pack('>i', 77)
    elif S > 20150923:
        d += struct.pack('>q', 77)
    view_case = {'labels261': 'labels261', 'data_short': 'count_over'}.get(case, 'base')
    d += section_files.view_part(view_case, 107, decoder)
    if case == 'data_short':
        return d
    d += capture_a(111 if kind == 16 else 123) if kind in (16, 17) else capture_b(111)
    d += struct.pack('>ii', 1, 3) + struct.pack('>6i', 0, 1, 30, 2, 4, 25)
    if S > 20160418:
        d += struct.pack('>ii', 2229801, 1) + bytes([9]) * 136
    if S > 20180408:
        d += struct.pack('>ii', 2, 100) + bytes([1]) * 100 + bytes([2]) * 100
        if S > 20181224:
            d += struct.pack('>iii', 2, 5, 6)
    if S > 20180715:
        d += struct.pack('>i', 99)
        cfg = struct.pack('>ii', 260, 1) + struct.pack('>i', 1)
        cfg += b''.join(qstring(t) for t in ('a', 'b', 'c', 'd')) + struct.pack('>idd??', 4, 1.5, 2.5, 1, 0)
        cfg += qstring('x') + qstring('y') + struct.pack('>??', 0, 1) + qstring('note') + struct.pack('>d', 3.5)
        cfg += struct.pack('>iiddii', 1, 2, 0.5, 0.25, 3, 4)
        cfg += struct.pack('>i', 0) + qstring('t1') + qstring('t2')
        d += struct.pack('>ii', 257, len(cfg)) + struct.pack('>I', len(cfg)) + cfg
        d += struct.pack('>i', 0x10000)
    return d


def write(path, case, decoder):
    V, kind, S, size = 12, 17, 20181225, 0
    if case == 'kind16':
        V, kind = 11, 16
    elif case in ('kind18', 'kind20'):
        kind = int(case[4:])
    elif case == 'version13':
        V = 13
    elif case == 'old_section':
        S = 20150917
    text = 'Mirel PA files' if case != 'header_text' else 'Mirel XX files'
    devices = ['LA1', 'LA2'] if case != 'devices9' else ['D%d' % i for i in range(9)]
    window = 2 if case == 'not_la' else 1
    body = qstring(text)
    body += struct.pack('>i', kind) + struct.pack('>i', window)
    body += qstring(devices[0]) + struct.pack('>i', 403) + struct.pack('>i', 1)
    if V > 8:
        body += struct.pack('>ii', 2, 3)
    if V >= 10:
        body += struct.pack('>i', len(devices)) + b''.join(qstring(n) for n in devices[1:])
    body += section(case, S, kind, decoder)
    blocks = section_files.compress(body)
    plain = struct.pack('>i', V) + struct.pack('>i', MAGIC if case != 'magic' else MAGIC + 1)
    if V > 10:
        total = len(plain) + 8 + len(blocks)
        size = {'size': total + 1, 'sized': total}.get(case, 0)
        plain += struct.pack('<q', size)
    open(path, 'wb').write(plain + blocks)


if __name__ == '__main__':
    write(sys.argv[2], sys.argv[3], sys.argv[4])
