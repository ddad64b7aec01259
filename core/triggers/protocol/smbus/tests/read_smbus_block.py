#!/usr/bin/python3
"""The fields of the 307-byte firmware block of an SMBus trigger (TrigType 27) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402
import smbus_family_block  # noqa: E402


def fields(out, block, record):
    out['mark'], = struct.unpack_from('<I', record, 0)
    out['clk_stretching'] = record[113]
    out['timeout_ns'], = struct.unpack_from('<I', record, 114)
    out['main'], out['sub'] = record[118], record[119]
    out['enables'] = record[231]
    smbus_family_block.params(out, record, 'scl', 'sda')
    out['pec_byte'] = record[345]
    out['params_rest_zero'] = int(not any(record[337:340]) and not any(record[346:363]))
    for n in range(8):
        e = smbus_family_block.entry(out, record, n, 'hdr3')
        out['c%d_e0' % n] = e[0]
        out['c%d_offset' % n] = record[120 + n]
        out['c%d_free' % n] = record[128 + n]
        out['c%d_item' % n], = struct.unpack_from('<H', record, 136 + 2 * n)
        out['c%d_nacksel' % n] = record[152 + n]
        out['c%d_caresel' % n] = record[160 + n]
    if block:
        smbus_family_block.block_fields(out, block, record, 'scl', 'sda')


if __name__ == '__main__':
    protocol_block.run(fields)
