"""Independent reader of the waveform exports. Prints what it finds so that the test can
compare it with its own reference.

  csv FILE KINDS ROW...  header, row count, per-column sums (KINDS: d decimal, x hex per
                         column), and the rows asked for
  matlab FILE          per assignment: name, value count, value sum
  bin FILE B           record count and sum of B-byte little-endian records
  trbin FILE D         record count, sum of times, sum of D-byte data, first record
"""
import csv
import re
import struct
import sys


def num(text):
    try:
        return int(text)
    except ValueError:
        return int(text, 16)


mode, path = sys.argv[1], sys.argv[2]
if mode == 'csv':
    with open(path, newline='') as f:
        rows = list(csv.reader(f))
    raw = open(path, 'rb').read()
    print('crlf', raw.count(b'\r\n') == raw.count(b'\n'))
    header, data = rows[0], rows[1:]
    print('header', '|'.join(header))
    print('rows', len(data))
    kinds = sys.argv[3]
    base = {'d': 10, 'x': 16}
    print('sums', ' '.join(str(sum(int(r[c], base[kinds[c]]) for r in data)) for c in range(len(kinds))))
    for k in sys.argv[4:]:
        print('row', k, '|'.join(data[int(k)]))
elif mode == 'matlab':
    text = open(path, 'rb').read().decode('latin-1')
    for name, body in re.findall(r'([^=\r\n]+)=\[([^\]]*)\];\r\n', text):
        values = [v for v in body.split(', ') if v]
        print('var', name, len(values), sum(num(v) for v in values))
elif mode == 'bin':
    b = int(sys.argv[3])
    data = open(path, 'rb').read()
    assert len(data) % b == 0
    fmt = {1: '<B', 2: '<H', 4: '<I', 8: '<Q'}[b]
    print('bin', len(data) // b, sum(v for (v,) in struct.iter_unpack(fmt, data)))
elif mode == 'trbin':
    d = int(sys.argv[3])
    data = open(path, 'rb').read()
    size = 8 + d
    assert len(data) % size == 0
    count = len(data) // size
    times = 0
    values = 0
    for k in range(count):
        (t,) = struct.unpack_from('<q', data, k * size)
        times += t
        values += int.from_bytes(data[k * size + 8:(k + 1) * size], 'little')
    print('trbin', count, times, values)
