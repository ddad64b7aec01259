#!/usr/bin/python3
"""The fields of the 297-byte firmware block of a LIN trigger (TrigType 11) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['bit_rate'], = struct.unpack_from('<I', record, 112)
    out['enables'] = record[231]
    out['channel'], = struct.unpack_from('<i', record, 328)
    out['frames'] = record[332]
    out['errors'] = record[333]
    out['lin2x'] = (record[333] >> 5) & 1
    out['enhanced'] = (record[333] >> 6) & 1
    out['spb_low'], = struct.unpack_from('<H', record, 334)
    out['spb_high'] = record[336] & 7
    out['half_low'], = struct.unpack_from('<H', record, 337)
    out['half_high'] = record[339] & 7
    out['spb'] = out['spb_low'] | out['spb_high'] << 16
    out['half'] = out['half_low'] | out['half_high'] << 16
    for n in range(8):
        e = record[340 + 19 * n: 359 + 19 * n]
        out['c%d_flags' % n] = e[0]
        out['c%d_len' % n] = ((e[0] >> 2) & 7) + 1
        out['c%d_id' % n] = e[1]
        out['c%d_idmask' % n] = e[2]
        for k in range(8):
            out['c%d_d%d' % (n, k)] = e[3 + k]
            out['c%d_m%d' % (n, k)] = e[11 + k]
    if len(block) == 297:
        out['b_channel'] = block[8]
        out['b_header_zero'] = int(not any(block[0:8]) and not any(block[9:48]))
        out['b_program'] = protocol_block.program_packed(block, record)
        out['b_options'] = int(block[137:145] == record[332:340])
        out['b_entries'] = int(block[145:297] == record[340:492])


if __name__ == '__main__':
    protocol_block.run(fields)
