#!/usr/bin/python3
"""The fields of the 200-byte firmware block of a DALI trigger (TrigType 31) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def u24(data, offset):
    return data[offset] | data[offset + 1] << 8 | data[offset + 2] << 16


def fields(out, block, record):
    out['mark'], = struct.unpack_from('<I', record, 0)
    out['data_rate'], = struct.unpack_from('<I', record, 168)
    out['enables'] = record[231]
    out['channel'], = struct.unpack_from('<i', record, 329)
    out['constant_a'] = u24(record, 333)
    out['constant_b'] = u24(record, 336)
    options = record[339]
    out['options'] = options
    for name, bit in (('opt_data', 7), ('opt_start', 6), ('opt_end', 5), ('opt_unused', 4),
                      ('opt_dalilow', 3), ('opt_chkframe', 2), ('opt_idlef', 1), ('opt_idleb', 0)):
        out[name] = (options >> bit) & 1
    for n in range(8):
        out['c%d_frame_type' % n] = record[112 + n]
        out['c%d_kind' % n] = record[120 + n]
        out['c%d_arc' % n] = record[128 + n]
        out['c%d_addr_item' % n] = record[136 + n]
        out['c%d_data_item' % n] = record[144 + n]
        out['c%d_opcode_item' % n] = record[152 + n]
        out['c%d_custom' % n] = record[160 + n]
        e = record[340 + 7 * n: 347 + 7 * n]
        out['c%d_flags' % n] = e[0]
        out['c%d_aux_mask' % n] = e[0] >> 7
        out['c%d_aux_ptn' % n] = (e[0] >> 6) & 1
        out['c%d_back_frame' % n] = (e[0] >> 3) & 1
        out['c%d_data_not' % n] = (e[0] >> 1) & 1
        out['c%d_data_range' % n] = e[0] & 1
        out['c%d_untouched' % n] = e[0] & 0x34
        (out['c%d_addr' % n], out['c%d_addr_mask' % n], out['c%d_data' % n], out['c%d_data_mask' % n],
         out['c%d_opcode' % n], out['c%d_opcode_mask' % n]) = e[1:7]
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[9:48]))
        out['block_channel'] = block[8]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['options_copied'] = int(block[137:144] == record[333:340])
        out['entries_copied'] = int(block[144:200] == record[340:396])


if __name__ == '__main__':
    protocol_block.run(fields)
