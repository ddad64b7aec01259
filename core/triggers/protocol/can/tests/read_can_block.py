#!/usr/bin/python3
"""The fields of the 364-byte firmware block of a CAN trigger (TrigType 8) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['port'] = record[112]
    out['bit_rate'], out['data_bit_rate'], out['sample_point'] = struct.unpack_from('<III', record, 121)
    out['fd'] = record[133]
    out['enables'] = record[231]
    out['reset_port'] = record[328]
    out['channel'], = struct.unpack_from('<i', record, 329)
    out['trig_flags'] = (record[333] & 0x3F) | record[334] << 8
    out['spb'], out['sp'], out['dspb'], out['dsp'] = struct.unpack_from('<HHHH', record, 335)
    out['iso_crc'] = (record[343] >> 6) & 1
    for n in range(8):
        e = record[344 + 27 * n: 371 + 27 * n]
        word, = struct.unpack_from('<H', e, 1)
        quad, = struct.unpack_from('<Q', e, 3)
        out['c%d_mode' % n] = record[113 + n]
        out['c%d_word' % n] = word
        out['c%d_quad' % n] = quad
        out['c%d_code' % n] = word >> 13
        out['c%d_id' % n] = (word & 0x7FF) | ((quad >> 16) & 0x3FFFF) << 11
        out['c%d_idmask' % n] = (quad & 0x7FF) | ((quad >> 40) & 0x3FFFF) << 11
        out['c%d_offset' % n] = quad >> 58
        out['c%d_data' % n] = int.from_bytes(e[11:19], 'little')
        out['c%d_datamask' % n] = int.from_bytes(e[19:27], 'little')
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[9:48]))
        out['block_channel'] = block[8]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['options_copied'] = int(block[137:148] == record[333:344])
        out['entries_copied'] = int(block[148:364] == record[344:560])


if __name__ == '__main__':
    protocol_block.run(fields)
