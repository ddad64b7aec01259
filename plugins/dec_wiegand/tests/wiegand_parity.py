"""The parity check of Wiegand frames, written from the interface's description: the first half
of a frame's bits (its leading parity bit included) holds an even number of ones, the second half
(the trailing parity bit included) an odd number; a frame of an odd bit count has no halves and
fails both. Each argument is one frame's bits; prints "ok"/"err" for each half, a line a frame."""
import sys

for bits in sys.argv[1:]:
    n = len(bits)
    if n % 2:
        print('err err')
        continue
    first, second = bits[:n // 2], bits[n // 2:]
    print('%s %s' % ('ok' if first.count('1') % 2 == 0 else 'err', 'ok' if second.count('1') % 2 == 1 else 'err'))
