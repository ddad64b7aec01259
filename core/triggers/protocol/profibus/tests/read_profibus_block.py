#!/usr/bin/python3
"""The fields of the 399-byte firmware block of a PROFIBUS trigger (TrigType 13) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['bit_rate'], = struct.unpack_from('<I', record, 120)
    out['port'] = record[124]
    out['enables'] = record[231]
    out['reset_port'] = record[328]
    out['channel'], = struct.unpack_from('<i', record, 329)
    spb, half, word = struct.unpack_from('<HHH', record, 333)
    out['spb'] = spb & 0x7FFF
    out['spb_bit15'] = spb >> 15
    out['half'] = half & 0x7FFF
    out['half_bit15'] = half >> 15
    out['word337_low5'] = word & 0x1F
    out['events'] = (word >> 5) & 0xFF
    out['parity_error'] = (word >> 13) & 1
    out['odd_parity'] = (word >> 14) & 1
    out['start_high'] = word >> 15
    for n in range(8):
        out['c%d_type' % n] = record[112 + n]
        e = record[339 + 32 * n: 371 + 32 * n]
        out['c%d_b0' % n] = e[0]
        out['c%d_code' % n] = e[1]
        out['c%d_const' % n] = e[2]
        out['c%d_headers' % n] = e[3] & 7
        for k in range(5):
            out['c%d_hv%d' % (n, k)] = e[4 + k]
            out['c%d_hm%d' % (n, k)] = e[9 + k]
        out['c%d_offset' % n] = e[14]
        out['c%d_length' % n] = e[15] & 15
        out['c%d_fixed' % n] = e[15] >> 7
        for k in range(8):
            out['c%d_dv%d' % (n, k)] = e[16 + k]
            out['c%d_dm%d' % (n, k)] = e[24 + k]
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[9:48]))
        out['b_channel'] = block[8]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['b_spb'], out['b_half'], out['b_word'] = struct.unpack_from('<HHH', block, 137)
        out['b_137_142'] = int.from_bytes(block[137:143], 'big')
        out['timing_copied'] = int(block[137:143] == record[333:339])
        out['entries_copied'] = int(block[143:399] == record[339:595])


if __name__ == '__main__':
    protocol_block.run(fields)
