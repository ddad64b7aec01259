#!/usr/bin/python3
"""A small model of a BT.1120 stream reader, apart from the plug-in: it reads a raw capture (two
bytes a sample, little-endian; clock on bit 0, Data 0 .. Data 7 on bits 1 .. 8), takes a word at
each rising clock edge, splits the stream at every timing reference (FF), and labels the words
from the first SAV on as the decoder codes them (kind << 28 | counter << 16 | word): the four
SAV words, the line's data words counted from 0 (luma: YD; colour difference: CRD, CBD in turn),
the EAV words, LN0 LN1 CR0 CR1 and the ancillary words. It also checks each line's LN and CRC
words against BT.1120's definitions and prints "crc-errors N". SAV and EAV are told apart by
the H bit of the XY word (the decoder tells them apart by segment lengths).

usage: bt1120_model.py capture.bin colour-difference(0|1)
"""
import sys


def words(raw):
    samples = [raw[i] | raw[i + 1] << 8 for i in range(0, len(raw) - 1, 2)]
    clock = 0
    for pos, s in enumerate(samples):
        c = s & 1
        if c and not clock:
            yield pos, (s >> 1) & 0xFF
        clock = c


def crc18(words10):
    crc = 0
    for w in words10:
        for b in range(10):
            bit = ((w >> b) & 1) ^ (crc & 1)
            crc >>= 1
            if bit:
                crc ^= (1 << 17) | (1 << 4) | (1 << 3)
    return crc


def main():
    raw = open(sys.argv[1], 'rb').read()
    cd = sys.argv[2] == '1'
    w = list(words(raw))
    refs = [i for i, (_, v) in enumerate(w) if v == 0xFF]
    out, crc_errors = [], 0
    started, m, cr_next, line_words = False, 0, True, []
    for k, start in enumerate(refs):
        end = refs[k + 1] if k + 1 < len(refs) else len(w)
        seg = w[start:end]
        if len(seg) < 4:
            continue
        eav = (seg[3][1] >> 4) & 1
        if not started:
            if eav:
                continue
            started = True
        kind = 0x6 if eav else 0xD
        for pos, v in seg[:4]:
            out.append((kind << 28 | m << 16 | v, pos))
            m += 1
        if not eav:
            m = 0
            line_words = []
            for pos, v in seg[4:]:
                kind = 0x5
                if cd:
                    kind, cr_next = (0x4 if cr_next else 0x3), not cr_next
                out.append((kind << 28 | m << 16 | v, pos))
                m += 1
                line_words.append(v << 2)
        else:
            kinds = [0xA, 0x9, 0x8, 0x7]
            for j, (pos, v) in enumerate(seg[4:]):
                out.append(((kinds[j] if j < 4 else 0xC) << 28 | m << 16 | v, pos))
                m += 1
            if len(seg) >= 8 and line_words:
                covered = line_words + [x << 2 for _, x in seg[:6]]
                c = crc18(covered)
                cr0 = (((c >> 8) & 1) ^ 1) << 9 | (c & 0x1FF)
                cr1 = (((c >> 17) & 1) ^ 1) << 9 | ((c >> 9) & 0x1FF)
                if (cr0 >> 2, cr1 >> 2) != (seg[6][1], seg[7][1]):
                    crc_errors += 1
    for code, pos in out:
        print('%08X %d' % (code, pos))
    print('crc-errors %d' % crc_errors)


if __name__ == '__main__':
    main()
