#!/usr/bin/python3
"""Reads the 307-byte firmware block of a PMBus trigger (TrigType 28) and the 2288-byte trigger
record it was built from, field by field from their byte tables, and prints name=value lines.

usage: read_pmbus_block.py <block.bin> <record.bin>"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', '..', '..', '..', 'common', 'triggers', 'tests'))
import protocol_block  # noqa: E402


def main():
    block, record = protocol_block.read_pair(sys.argv)
    out = protocol_block.header_fields(block, record)
    out['mark'], = struct.unpack_from('<I', record, 0)
    out['stretch_box'] = record[113]
    out['timeout_ns'], = struct.unpack_from('<I', record, 114)
    out['enables'] = record[239]
    out['port'] = record[328]
    out['clk'], out['dat'] = struct.unpack_from('<ii', record, 329)
    word, = struct.unpack_from('<I', record, 340)
    out['word'] = word
    out['word_low'] = word & 0xFF
    out['word_count'] = word >> 8
    out['simple'] = record[344]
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
        e = record[363 + 18 * n: 381 + 18 * n]
        out['c%d_kind' % n] = e[0] & 3
        out['c%d_fixed' % n] = e[0] >> 7
        out['c%d_addr' % n], out['c%d_cmd' % n], out['c%d_ext' % n] = e[1], e[2], e[3]
        out['c%d_addr_mask' % n], out['c%d_cmd_mask' % n], out['c%d_ext_mask' % n] = e[4], e[5], e[6]
        out['c%d_ack' % n] = e[7] & 7
        out['c%d_ack_care' % n] = (e[7] >> 4) & 7
        out['c%d_end' % n] = e[8]
        for i in range(4):
            out['c%d_d%d' % (n, i)] = e[9 + i]
            out['c%d_dm%d' % (n, i)] = e[13 + i]
        out['c%d_dnack' % n] = e[17] & 15
        out['c%d_dcare' % n] = e[17] >> 4
        out['c%d_offset' % n] = record[118 + n]
        out['c%d_extended' % n] = record[126 + n]
        out['c%d_ed_nack' % n] = record[134 + n]
        out['c%d_ed_care' % n] = record[142 + n]
        out['c%d_enabled' % n] = (record[239] >> n) & 1
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[10:48]))
        out['b_clk'], out['b_dat'] = block[8], block[9]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['params_copied'] = int(block[137:163] == record[337:363])
        out['entries_copied'] = int(block[163:307] == record[363:507])
        out['b_word'], = struct.unpack_from('<I', block, 140)
        out['b_simple'], out['b_options'] = block[144], block[145]
    protocol_block.print_fields(out)


if __name__ == '__main__':
    main()
