#!/usr/bin/python3
"""The fields of the 344-byte firmware block of a BiSS-C trigger (TrigType 45) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['data_type'] = record[112]
    out['enables'] = record[231]
    out['ma'], out['slo'] = struct.unpack_from('<ii', record, 328)
    out['constant'], out['two_us'] = struct.unpack_from('<HH', record, 336)
    out['length_bits'] = record[340]
    out['stop'] = (record[341] >> 5) & 1
    out['start'] = (record[341] >> 6) & 1
    out['crc4'] = (record[342] >> 5) & 1
    out['crc6'] = (record[342] >> 6) & 1
    out['err_bit7'] = record[342] >> 7
    for n in range(8):
        e = record[343 + 25 * n: 368 + 25 * n]
        value, mask = struct.unpack_from('<HH', e, 1)
        out['c%d_value' % n] = value & 0x3FF
        out['c%d_cts_type' % n] = value >> 15
        out['c%d_mask' % n] = mask & 0x3FF
        out['c%d_cts_compare' % n] = mask >> 15
        out['c%d_idl' % n] = e[5] | e[6] << 8
        out['c%d_bypass' % n] = e[7]
        out['c%d_size' % n] = e[8] & 0x0F
        out['c%d_bypass_on' % n] = e[8] >> 7
        out['c%d_data' % n] = int.from_bytes(e[9:17], 'little')
        out['c%d_datamask' % n] = int.from_bytes(e[17:25], 'little')
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[10:48]))
        out['block_ma'] = block[8]
        out['block_slo'] = block[9]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['options_copied'] = int(block[137:144] == record[336:343])
        out['entries_copied'] = int(block[144:344] == record[343:543])


if __name__ == '__main__':
    protocol_block.run(fields)
