#!/usr/bin/python3
"""The fields of the 297-byte firmware block of a USB 1.1 trigger (TrigType 16) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['enables'] = record[231]
    out['dp'], out['dn'] = struct.unpack_from('<ii', record, 329)
    out['spb'], out['half'], out['speed'], out['events'], out['errors'] = record[337:342]
    out['reserved342'] = int.from_bytes(record[342:345], 'little')
    for n in range(8):
        out['c%d_compare' % n] = record[112 + n]
        out['c%d_pidsel' % n] = record[120 + n]
        e = record[345 + 19 * n: 364 + 19 * n]
        out['c%d_b0' % n] = e[0]
        out['c%d_pid' % n] = e[1]
        out['c%d_b2' % n] = e[2]
        fv, fm = struct.unpack_from('<HH', e, 3)
        out['c%d_frame' % n] = fv & 0x7FF
        out['c%d_frame_mask' % n] = fm & 0x7FF
        out['c%d_addr' % n] = e[7] & 0x7F
        out['c%d_invert' % n] = e[7] >> 7
        out['c%d_addr2' % n] = e[8]
        out['c%d_offset' % n] = e[9]
        out['c%d_length' % n] = e[10] & 7
        out['c%d_fixed' % n] = e[10] >> 7
        for k in range(4):
            out['c%d_dv%d' % (n, k)] = e[11 + k]
            out['c%d_dm%d' % (n, k)] = e[15 + k]
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[10:48]))
        out['b_dp'], out['b_dn'] = block[8], block[9]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['options_copied'] = int(block[137:145] == record[337:345])
        out['entries_copied'] = int(block[145:297] == record[345:497])


if __name__ == '__main__':
    protocol_block.run(fields)
