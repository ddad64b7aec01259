#!/usr/bin/python3
"""An independent writer of the standard trigger types' bytes: a big-endian int32 type id,
then the fields in order (int32 'i', double 'd', int64 'q'; a time is a double and an int32
unit).

    trig_struct.py OUTDIR

writes OUTDIR/<type>.default.bin (the defaults) and OUTDIR/<type>.numbered.bin (every field a
distinct value), and prints per type the numbered form's source of row 0 and levels of rows 0
and 1 as the objects answer them: "<type> <source0> <level0> <level1>".
"""

import os
import struct
import sys

T0 = [('d', 0.0), ('i', 0)]
L = ('q', 1600000)

# type id, fields with defaults, how rows 0 and 1 read: 'one' = one source and level word,
# 'rows' = rows 0/1 are the first two levels, 'pattern' = the row is the source, 'none' = no level.
TYPES = {
    'Edge': (0, [('i', 0), ('i', 0)] + T0 + T0 + [L], 'one'),
    'Video': (1, [('i', 0), ('i', 0), ('i', 0)] + T0 + T0, 'none'),
    'Width': (2, [('i', 0), ('i', 0), ('i', 0), ('d', 1.0), ('i', 0)] + T0 + T0 + [L], 'one'),
    'Runt': (3, [('i', 0)] * 3 + T0 * 3 + [L, ('q', 2000000)], 'rows'),
    'Pattern': (4, [('i', 0), ('i', 1), ('i', 2), ('i', 3)] + [('i', 0)] * 9 + T0 * 3 + [L] * 4, 'pattern'),
    'State': (5, [('i', 0), ('i', 1)] + [('i', 0)] * 3 + T0 * 2 + [L] * 2, 'rows'),
    'Timeout': (6, [('i', 0), ('i', 0), ('i', 0), ('d', 1.0), ('i', 0)] + T0 + T0 + [L], 'one'),
    'Transition': (7, [('i', 0)] * 4 + T0 * 2 + [L] * 2, 'rows'),
    'SetupHold': (8, [('i', 0), ('i', 1)] + [('i', 0)] * 2 + T0 * 3 + [L] * 2, 'rows'),
    'B_Trig': (9, [('i', 0), ('i', 1)] + [('i', 0)] * 3 + T0 * 2 + [L] * 2, 'rows'),
    'B_Event': (10, [('i', 0), ('i', 1)] + [('i', 0)] * 3 + T0 * 2 + [L] * 2, 'rows'),
    'Window': (11, [('i', 0)] * 4 + T0 * 2 + [L, ('q', 2000000)], 'rows'),
}


def numbered(fields):
    return [(fmt, {'i': 100 + k, 'd': k + 0.25, 'q': 1000000 * (k + 1)}[fmt]) for k, (fmt, _) in enumerate(fields)]


def pack(type_id, fields):
    return struct.pack('>i', type_id) + b''.join(struct.pack('>' + fmt, v) for fmt, v in fields)


def main():
    out = sys.argv[1]
    for name, (type_id, fields, rows) in TYPES.items():
        with open(os.path.join(out, name + '.default.bin'), 'wb') as f:
            f.write(pack(type_id, fields))
        nums = numbered(fields)
        with open(os.path.join(out, name + '.numbered.bin'), 'wb') as f:
            f.write(pack(type_id, nums))
        levels = [v for fmt, v in nums if fmt == 'q']
        source0 = 0 if rows == 'pattern' else nums[0][1]
        level = {'one': [levels[0], levels[0]] if levels else [0, 0], 'none': [0, 0]}.get(rows, levels[:2])
        print(name, source0, level[0], level[1])


if __name__ == '__main__':
    main()
