#!/usr/bin/python3
"""The fields of the 324-byte firmware block of an LPC trigger (TrigType 23) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['tag'], = struct.unpack_from('<H', record, 2)
    out['aux'] = record[120]
    out['enables'] = record[231]
    for k in range(7):
        out['ch%d' % k], = struct.unpack_from('<i', record, 329 + 4 * k)
    out['options'] = record[357]
    out['falling'] = (record[357] >> 6) & 1
    out['errors'] = record[358]
    out['reserved'] = record[359]
    for n in range(8):
        e = record[360 + 23 * n: 383 + 23 * n]
        p = 'c%d_' % n
        out[p + 'type'] = record[112 + n]
        out[p + 'flags'] = e[0]
        out[p + 'negate'] = (e[0] >> 1) & 1
        out[p + 'greater'] = (e[0] >> 2) & 1
        out[p + 'fix'] = (e[0] >> 3) & 1
        out[p + 'auxv'] = (e[0] >> 6) & 1
        out[p + 'auxc'] = (e[0] >> 7) & 1
        out[p + 'start'], out[p + 'start_m'] = e[1] & 15, e[1] >> 4
        out[p + 'ctdir'], out[p + 'ctdir_m'] = e[2] & 15, e[2] >> 4
        out[p + 'size'], out[p + 'size_m'] = e[3] & 15, e[3] >> 4
        out[p + 'sync'], out[p + 'sync_m'] = e[4] & 15, e[4] >> 4
        out[p + 'addr'], out[p + 'addr_m'] = struct.unpack_from('<II', e, 5)
        out[p + 'offset'] = e[13]
        out[p + 'len'] = e[14] & 7
        out[p + 'data'], out[p + 'data_m'] = struct.unpack_from('>II', e, 15)
    if len(block) == 324:
        for k in range(7):
            out['b_ch%d' % k] = block[8 + k]
        out['b_header_zero'] = int(not any(block[0:8]) and not any(block[15:48]))
        out['b_program'] = protocol_block.program_packed(block, record)
        out['b_options'] = int(block[137:140] == record[357:360])
        out['b_entries'] = int(block[140:324] == record[360:544])


if __name__ == '__main__':
    protocol_block.run(fields)
