#!/usr/bin/python3
"""The fields of the 307-byte firmware block of a PMBus trigger (TrigType 28) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
# PMBus is SMBus with pages: its record and block keep the SMBus family's layout.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'smbus', 'tests'))
import protocol_block  # noqa: E402
import smbus_family_block  # noqa: E402


def fields(out, block, record):
    out['mark'], = struct.unpack_from('<I', record, 0)
    out['stretch_box'] = record[113]
    out['timeout_ns'], = struct.unpack_from('<I', record, 114)
    out['enables'] = record[239]
    smbus_family_block.params(out, record, 'clk', 'dat')
    out['start'] = (record[344] >> 5) & 1
    out['rstart'] = (record[344] >> 4) & 1
    out['stop'] = (record[344] >> 3) & 1
    out['ack'] = (record[344] >> 2) & 1
    out['nack'] = (record[344] >> 1) & 1
    out['options'] = record[345]
    out['group'] = (record[345] >> 6) & 1
    out['pec'] = record[345] >> 7
    out['unused_zero'] = int(not any(record[337:340]) and not any(record[346:363]))
    for n in range(8):
        e = smbus_family_block.entry(out, record, n, 'ext')
        out['c%d_ext_mask' % n] = e[6]
        out['c%d_offset' % n] = record[118 + n]
        out['c%d_extended' % n] = record[126 + n]
        out['c%d_ed_nack' % n] = record[134 + n]
        out['c%d_ed_care' % n] = record[142 + n]
        out['c%d_enabled' % n] = (record[239] >> n) & 1
    if block:
        smbus_family_block.block_fields(out, block, record, 'clk', 'dat')
        out['b_simple'], out['b_options'] = block[144], block[145]


if __name__ == '__main__':
    protocol_block.run(fields)
