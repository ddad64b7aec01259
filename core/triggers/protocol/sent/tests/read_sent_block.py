#!/usr/bin/python3
"""The fields of the 288-byte firmware block of a SENT trigger (TrigType 44) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['aux'], out['sent_version'], out['nibbles'], out['format'], out['tick_index'] = record[227:232]
    out['channel'], out['tick'] = struct.unpack_from('<iI', record, 329)
    mode, option, error = record[337:340]
    out['mode'] = mode
    out['mode_nibbles'] = mode & 15
    out['mode_bit4'] = (mode >> 4) & 1
    out['mode_format'] = (mode >> 5) & 3
    out['mode_bit7'] = mode >> 7
    out['option'] = option
    out['crc_recommended'] = (option >> 2) & 1
    out['crc_error'] = (option >> 3) & 1
    out['pause'] = (option >> 4) & 1
    out['start_enhanced'] = (option >> 5) & 1
    out['start_short'] = (option >> 6) & 1
    out['start_fast'] = option >> 7
    out['error'] = error
    for n in range(8):
        e = record[340 + 18 * n: 358 + 18 * n]
        out['c%d_aux' % n] = e[0] >> 6
        out['c%d_id' % n], out['c%d_id_mask' % n] = e[1], e[2]
        out['c%d_data' % n], out['c%d_data_mask' % n] = struct.unpack_from('<HH', e, 3)
        out['c%d_sc' % n] = e[7] & 15
        out['c%d_sc_mask' % n] = e[7] >> 4
        out['c%d_count1' % n] = e[8] & 7
        out['c%d_keep1' % n] = (e[8] >> 6) & 1
        out['c%d_neq1' % n] = e[8] >> 7
        out['c%d_g1' % n], out['c%d_g1_mask' % n] = struct.unpack_from('<HH', e, 9)
        out['c%d_count2' % n] = e[13] & 7
        out['c%d_keep2' % n] = (e[13] >> 6) & 1
        out['c%d_neq2' % n] = e[13] >> 7
        out['c%d_g2' % n], out['c%d_g2_mask' % n] = struct.unpack_from('<HH', e, 14)
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[9:48]))
        out['b_channel'] = block[8]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['b_tick'], = struct.unpack_from('<I', block, 137)
        out['options_copied'] = int(block[137:144] == record[333:340])
        out['entries_copied'] = int(block[144:288] == record[340:484])


if __name__ == '__main__':
    protocol_block.run(fields)
