"""Writer of a foreign project of file kind 19 (the family whose capture settings come in one
form below version 102 and packed in a block of optional fields from 102), as the settings
import reads it. The header, the view part and the lists after the capture part are those of
the other kinds' writer; only the capture part differs.

  write FILE CASE DECODER      CASE: plain101, packed102, packed110, packed_short, arrays_short
"""
import os
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, '../../../files/loader/tests'))
import foreign_projects as fp  # noqa: E402
import section_files  # noqa: E402

THRESHOLDS = (1100, 1200, 1300)


def fields(packed, short=False):
    """The capture fields in stream order; short stops the block after the memory depth."""
    d = struct.pack('>iii', 0x19, 7, 8)
    if packed:
        d += struct.pack('>ii', 1600, 1600)
    d += struct.pack('>qq', 9, 250000000) + struct.pack('>hhi', 1, 2, 10) + struct.pack('>q', 1 << 19)
    if short:
        return d
    d += struct.pack('>i', 3) + struct.pack('>di', 1.25, 11)
    d += fp.trig_record(5, 100000000) + bytes(range(24)) + fp.trig_table()
    d += struct.pack('>q?iqi', 12, True, 13, 14, 15)
    if packed:
        d += struct.pack('>qqi', 16, 17, len(THRESHOLDS)) + b''.join(struct.pack('>i', t) for t in THRESHOLDS)
    return d


def analog_list(count, short=False):
    """One channel's pair of descriptors (count 64-bit, a type of 3: 2-byte samples) and arrays."""
    d = struct.pack('>i', 1)
    for _ in range(2):
        d += struct.pack('>ddddii', 1.0, 2.0, 3.0, 4.0, 7, 8) + struct.pack('>q', count)
        d += struct.pack('>qhh', 9, 1, 2) + struct.pack('>i', 3)
    arrays = bytes(2 * count) * 2
    return d + (arrays[:-1] if short else arrays)


def capture_c(case):
    v = {'plain101': 101, 'packed102': 102, 'packed110': 110, 'packed_short': 110, 'arrays_short': 110}[case]
    d = struct.pack('>ii', 0, v)
    if v < 102:
        d += fields(False)
    else:
        block = fields(True, case == 'packed_short')
        d += struct.pack('>I', len(block)) + block
    if case == 'arrays_short':
        return d + analog_list(4, short=True)
    return d + analog_list(4) + analog_list(2) + struct.pack('>I', 4) + b'c19\0'


def write(path, case, decoder):
    fp.capture_b = lambda _v: capture_c(case)
    body = fp.qstring('Mirel PA files') + struct.pack('>ii', 19, 1)
    body += fp.qstring('LA1') + struct.pack('>ii', 403, 1) + struct.pack('>ii', 2, 3)
    body += struct.pack('>i', 2) + fp.qstring('LA2')
    body += fp.section(case, 20181225, 19, decoder)
    blocks = section_files.compress(body)
    plain = struct.pack('>ii', 12, fp.MAGIC) + struct.pack('<q', 0)
    with open(path, 'wb') as f:
        f.write(plain + blocks)


if __name__ == '__main__':
    write(sys.argv[2], sys.argv[3], sys.argv[4])
