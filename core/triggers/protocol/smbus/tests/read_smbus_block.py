#!/usr/bin/python3
"""Reads the 307-byte firmware block of an SMBus trigger (TrigType 27) and the 2288-byte trigger
record it was built from, field by field from their byte tables, and prints name=value lines.

usage: read_smbus_block.py <block.bin> <record.bin>"""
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
    out['clk_stretching'] = record[113]
    out['timeout_ns'], = struct.unpack_from('<I', record, 114)
    out['main'], out['sub'] = record[118], record[119]
    out['enables'] = record[231]
    out['port'] = record[328]
    out['scl'], out['sda'] = struct.unpack_from('<ii', record, 329)
    word, = struct.unpack_from('<I', record, 340)
    out['word'] = word
    out['word_low'] = word & 0xFF
    out['word_count'] = word >> 8
    out['simple'] = record[344]
    out['pec_byte'] = record[345]
    out['params_rest_zero'] = int(not any(record[337:340]) and not any(record[346:363]))
    for n in range(8):
        e = record[363 + 18 * n: 381 + 18 * n]
        out['c%d_e0' % n] = e[0]
        out['c%d_kind' % n] = e[0] & 3
        out['c%d_fixed' % n] = e[0] >> 7
        out['c%d_addr' % n], out['c%d_cmd' % n], out['c%d_hdr3' % n] = e[1], e[2], e[3]
        out['c%d_addr_mask' % n], out['c%d_cmd_mask' % n] = e[4], e[5]
        out['c%d_ack' % n] = e[7] & 7
        out['c%d_ack_care' % n] = (e[7] >> 4) & 7
        out['c%d_end' % n] = e[8]
        for i in range(4):
            out['c%d_d%d' % (n, i)] = e[9 + i]
            out['c%d_dm%d' % (n, i)] = e[13 + i]
        out['c%d_dnack' % n] = e[17] & 15
        out['c%d_dcare' % n] = e[17] >> 4
        out['c%d_offset' % n] = record[120 + n]
        out['c%d_free' % n] = record[128 + n]
        out['c%d_item' % n], = struct.unpack_from('<H', record, 136 + 2 * n)
        out['c%d_nacksel' % n] = record[152 + n]
        out['c%d_caresel' % n] = record[160 + n]
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[10:48]))
        out['b_scl'], out['b_sda'] = block[8], block[9]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['params_copied'] = int(block[137:163] == record[337:363])
        out['entries_copied'] = int(block[163:307] == record[363:507])
        out['b_word'], = struct.unpack_from('<I', block, 140)
    protocol_block.print_fields(out)


if __name__ == '__main__':
    main()
