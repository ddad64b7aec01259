#!/usr/bin/python3
"""The fields of the 320-byte firmware block of a USB Power Delivery trigger (TrigType 25) and its
record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['kbps'], = struct.unpack_from('<I', record, 152)
    out['enables'] = record[231]
    out['channel'], = struct.unpack_from('<i', record, 329)
    half, quarter = struct.unpack_from('<HH', record, 333)
    out['half'], out['half_high'] = half & 0x3FF, half >> 10
    out['quarter'], out['quarter_high'] = quarter & 0x3FF, quarter >> 10
    out['quarters_25us'] = record[337]
    out['frame'] = record[338]
    out['error'] = record[339]
    for n in range(8):
        out['c%d_sop_index' % n] = record[112 + n]
        out['c%d_datobj' % n] = record[120 + n]
        out['c%d_fixed' % n] = record[128 + n]
        out['c%d_fixed_offset' % n], = struct.unpack_from('<H', record, 136 + 2 * n)
        e = record[340 + 22 * n: 362 + 22 * n]
        words = struct.unpack_from('<7H', e, 0)
        out['c%d_word0' % n] = words[0]
        out['c%d_sop' % n], out['c%d_sop_mask' % n] = words[1], words[2]
        out['c%d_hdr' % n], out['c%d_hdr_mask' % n] = words[3], words[4]
        out['c%d_ext' % n], out['c%d_ext_mask' % n] = words[5], words[6]
        out['c%d_data' % n], = struct.unpack_from('>I', e, 14)
        out['c%d_data_mask' % n], = struct.unpack_from('>I', e, 18)
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[9:48]))
        out['b_channel'] = block[8]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['options_copied'] = int(block[137:144] == record[333:340])
        out['entries_copied'] = int(block[144:320] == record[340:516])


if __name__ == '__main__':
    protocol_block.run(fields)
