#!/usr/bin/python3
"""The fields of the 307-byte firmware block of a MIPI I3C trigger (TrigType 32, 49, 50) and its
record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['port'] = record[328]
    out['scl'], out['sda'] = struct.unpack_from('<ii', record, 329)
    out['simple'], out['errors'], out['type_errors'] = record[344:347]
    out['timing_violation'] = (record[345] >> 5) & 1
    out['hdr'] = (record[345] >> 4) & 1
    for k, v in enumerate(struct.unpack_from('<8H', record, 347)):
        out['t%d' % k] = v
    out['enables'] = record[231]
    for n in range(8):
        e = record[363 + 18 * n: 381 + 18 * n]
        out['c%d_kind' % n] = e[0] & 3
        out['c%d_fixed' % n] = e[0] >> 7
        out['c%d_addr' % n], out['c%d_ccc' % n] = e[1], e[2]
        out['c%d_addr_mask' % n], out['c%d_ccc_mask' % n] = e[4], e[5]
        out['c%d_ack' % n] = e[7]
        out['c%d_end' % n] = e[8]
        out['c%d_data' % n] = int.from_bytes(e[9:13], 'big')
        out['c%d_mask' % n] = int.from_bytes(e[13:17], 'big')
        out['c%d_nibbles' % n] = e[17]
        out['c%d_offset' % n] = record[121 + n]
        out['c%d_selection' % n], = struct.unpack_from('<H', record, 129 + 2 * n)
        out['c%d_entdaa' % n] = record[145 + n]
        out['c%d_t_values' % n] = record[153 + n]
        out['c%d_t_care' % n] = record[161 + n]
    if len(block) == 307:
        out['b_scl'], out['b_sda'] = block[8], block[9]
        out['b_header_zero'] = int(not any(block[0:8]) and not any(block[10:48]))
        out['b_program'] = protocol_block.program_packed(block, record)
        out['b_options'] = int(block[137:163] == record[337:363])
        out['b_entries'] = int(block[163:307] == record[363:507])


if __name__ == '__main__':
    protocol_block.run(fields)
