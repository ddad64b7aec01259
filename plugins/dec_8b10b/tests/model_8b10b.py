#!/usr/bin/python3
"""An 8b/10b encoder written from the code's public definition, for the tests: each 10-bit code
is the 5b/6b sub-block of the five low bits (EDCBA -> abcdei) and the 3b/4b sub-block of the
three high bits (HGF -> fghj), each chosen by the running disparity it starts at, which the
encoder tracks itself.

  table                 the 268 entries (K28.0..K28.7, K23.7, K27.7, K29.7, K30.7, D0.0..D31.7)
                        as "name value rd-code rd+code", codes in hex with a as bit 9
  stream SEED N [lsb]   a random line: per symbol one line "kind value first corrupt" (kind K, D or
                        X for a corrupted code, first the index of its first bit in the line), the
                        line itself last as "bits 0101..."
"""
import random
import sys

# 5b/6b: EDCBA -> abcdei at RD-; the RD+ form is the complement where the block is unbalanced
# (and for D7, whose balanced 111000 has the alternative 000111).
SIX = ['100111', '011101', '101101', '110001', '110101', '101001', '011001', '111000',
       '111001', '100101', '010101', '110100', '001101', '101100', '011100', '010111',
       '011011', '100011', '010011', '110010', '001011', '101010', '011010', '111010',
       '110011', '100110', '010110', '110110', '001110', '101110', '011110', '101011']
K28_SIX = '001111'
# 3b/4b of data: HGF -> fghj at RD-; 7 has the primary and the alternative form.
FOUR_D = ['1011', '1001', '0101', '1100', '1101', '1010', '0110', '1110']
FOUR_A7 = '0111'
FOUR_K = ['1011', '0110', '1010', '1100', '1101', '0101', '1001', '0111']


def ones(b):
    return b.count('1')


def complement(b):
    return ''.join('1' if c == '0' else '0' for c in b)


def sub_block(rd_minus_form, rd):
    """The form of a sub-block at running disparity rd (-1 / +1), and the disparity after it."""
    b = rd_minus_form
    d = 2 * ones(b) - len(b)
    if d != 0:
        if rd > 0:
            b = complement(b)
        return b, -rd
    return b, rd


def encode(kind, value, rd):
    x, y = value & 31, value >> 5
    if kind == 'K' and x == 28:
        six, rd = sub_block(K28_SIX, rd)
    else:
        six = SIX[x]
        if x == 7:
            six = '111000' if rd < 0 else '000111'
        else:
            six, rd = sub_block(six, rd)
    if kind == 'K':
        four = FOUR_K[y]
        if rd > 0:
            four = complement(four)
        if ones(four) != 2:
            rd = -rd
    else:
        if y == 7 and ((rd < 0 and x in (17, 18, 20)) or (rd > 0 and x in (11, 13, 14))):
            four = FOUR_A7
        else:
            four = FOUR_D[y]
        if y == 3:
            four = '1100' if rd < 0 else '0011'
        elif ones(four) != 2:
            if rd > 0:
                four = complement(four)
            rd = -rd
    return six + four, rd


CONTROLS = [(28, y) for y in range(8)] + [(23, 7), (27, 7), (29, 7), (30, 7)]


def entries():
    for x, y in CONTROLS:
        yield 'K%d.%d' % (x, y), x + 32 * y, 'K'
    for v in range(256):
        yield 'D%d.%d' % (v & 31, v >> 5), v, 'D'


def table():
    for name, value, kind in entries():
        m, _ = encode(kind, value, -1)
        p, _ = encode(kind, value, +1)
        print('%s %d %03X %03X' % (name, value, int(m, 2), int(p, 2)))


def longest_run(bits):
    best = run = 0
    last = None
    for b in bits:
        run = run + 1 if b == last else 1
        last = b
        best = max(best, run)
    return best


def stream(seed, count, lsb):
    rng = random.Random(seed)
    codes = set()
    for _, value, kind in entries():
        codes.add(encode(kind, value, -1)[0])
        codes.add(encode(kind, value, +1)[0])
    line = '0' * 12  # an idle line before the first comma
    rd = -1
    out = []
    controls = [x + 32 * y for x, y in CONTROLS]
    pending_comma = True
    for _ in range(count):
        if pending_comma:
            kind, value = 'K', 0xBC
            pending_comma = False
        else:
            # Sent bit 0 first, codes lose the code's bound on runs across their boundaries
            # (D7.0 then K28.7 at RD+ make six ones): such a pair is drawn again.
            while True:
                if rng.random() < 0.1:
                    kind, value = 'K', rng.choice(controls)
                else:
                    kind, value = 'D', rng.randrange(256)
                trial, _ = encode(kind, value, rd)
                if longest_run(line[-5:] + (trial[::-1] if lsb else trial)) <= 5:
                    break
        code, rd_after = encode(kind, value, rd)
        corrupt = False
        if kind == 'D' and rng.random() < 0.05:
            # One flipped bit that makes no code of the table, and no run longer than the code
            # sends, with the symbols before and after it (which start with at most three equal bits).
            for bit in rng.sample(range(10), 10):
                bad = code[:bit] + ('1' if code[bit] == '0' else '0') + code[bit + 1:]
                sent_bad = bad[::-1] if lsb else bad
                if bad in codes or longest_run(line[-5:] + sent_bad) > 5:
                    continue
                if sent_bad[-1] == sent_bad[-2]:
                    continue
                code, corrupt = bad, True
                break
        sent = code[::-1] if lsb else code
        out.append(('X' if corrupt else kind, int(code, 2) if corrupt else value, len(line), corrupt))
        line += sent
        rd = rd_after
        if rng.random() < 0.03:
            # An idle gap at the level the line does not end on (so that the last symbol's bits
            # stay its own); the next symbol is a comma at RD-, after a low line.
            level = '0' if line[-1] == '1' else '1'
            line += level * rng.randrange(8, 40)
            if level == '1':
                line += '0' * 8
            rd = -1
            pending_comma = True
    for kind, value, first, corrupt in out:
        print('%s %d %d %d' % (kind, value, first, int(corrupt)))
    print('bits ' + line)


if __name__ == '__main__':
    if sys.argv[1] == 'table':
        table()
    else:
        stream(int(sys.argv[2]), int(sys.argv[3]), len(sys.argv) > 4 and sys.argv[4] == 'lsb')
