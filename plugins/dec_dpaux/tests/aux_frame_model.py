#!/usr/bin/python3
"""A small reader of the DisplayPort AUX frame format, apart from the plug-in: the line's level
changes in, its transactions out.

Usage: aux_frame_model.py EDGES RATE
EDGES holds the level at sample 0 on its first line, then one "sample level" line per change.
Prints one line per transaction: "request native|i2c BYTES" or "reply - BYTES", BYTES the transaction's bits
after SYNC END packed into bytes (hex, most significant bit first), a partial last byte left out.
The half-bit time is the shortest pulse's; a transaction is a preamble of zeros, SYNC END (two
bit times high, two low), Manchester-II bits (1 high then low) up to STOP (two bit times high);
the first is a request, then requests and replies alternate, and after 400 us of silence a
request comes."""
import sys


def main(path, rate):
    with open(path) as f:
        lines = [l.split() for l in f if l.strip()]
    level = int(lines[0][0])
    changes = [(int(a), int(b)) for a, b in lines[1:]]
    pulses = []
    last = 0
    for at, new in changes:
        pulses.append((level, at - last))
        level, last = new, at
    half = min(w for _, w in pulses[1:]) if len(pulses) > 1 else 1
    silence = rate * 400e-6
    # The line as half-bits, bursts split at long pulses.
    bursts, cur, gaps = [], [], []
    for lvl, w in pulses:
        n = round(w / half)
        if n > 8:
            if cur:
                bursts.append(cur)
            gaps.append(w)
            cur = []
            continue
        cur += [lvl] * n
    if cur:
        bursts.append(cur)
    request = True
    out = []
    gap_iter = iter(gaps[1:])
    for b in bursts:
        text = ''.join(str(x) for x in b)
        at = text.find('11110000')
        gap = next(gap_iter, 0)
        if at < 16:
            continue
        bits = []
        i = at + 8
        while i + 1 < len(b) and b[i] != b[i + 1]:
            bits.append(1 if b[i] == 1 else 0)
            i += 2
        data = [int(''.join(map(str, bits[k:k + 8])), 2) for k in range(0, len(bits) - 7, 8)]
        kind = ('native' if (bits and bits[0] == 1) else 'i2c') if request else '-'
        out.append('%s %s %s' % ('request' if request else 'reply', kind, ' '.join('%02X' % d for d in data)))
        request = True if gap > silence else not request
    print('\n'.join(out))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], int(sys.argv[2])))
