#!/usr/bin/python3
"""The fields of the 348-byte firmware block of a MIPI RFFE trigger (TrigType 35) and its record.
With no block file content, only the record is read."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['sclk'], out['sdata'], out['ch2'] = struct.unpack_from('<iii', record, 329)
    err = record[337]
    out['errors'] = err
    out['sof'] = (err >> 6) & 1
    out['eof'] = (err >> 5) & 1
    out['bpc'] = (err >> 4) & 1
    out['parity'] = (err >> 3) & 1
    out['frame'] = (err >> 2) & 1
    out['enables'] = record[231]
    for k in range(8):
        c = record[340 + 26 * k: 366 + 26 * k]
        p = 'c%d_' % k
        out[p + 'b0'] = c[0]
        out[p + 'sa'] = c[1] & 15
        out[p + 'sa_mask'] = c[1] >> 4
        out[p + 'cmd'] = c[2]
        out[p + 'cmd_mask'] = c[3]
        out[p + 'al'] = c[4]
        out[p + 'al_mask'] = c[5]
        out[p + 'ah'] = c[6]
        out[p + 'ah_mask'] = c[7]
        out[p + 'offset'] = c[8]
        out[p + 'last'] = c[9] & 7
        out[p + 'b9'] = c[9]
        for n in range(8):
            out[p + 'd%d' % (n + 1)] = c[10 + n]
            out[p + 'm%d' % (n + 1)] = c[18 + n]
        out[p + 'carried'] = record[113 + k]
        out[p + 'fixed'] = record[121 + k]
        out[p + 'row'] = record[129 + k]
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[10:48]))
        out['b_sclk'], out['b_sdata'] = block[8], block[9]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['b_errors'] = block[137]
        out['flags_copied'] = int(block[137:140] == record[337:340])
        out['conditions_copied'] = int(block[140:348] == record[340:548])


if __name__ == '__main__':
    protocol_block.run(fields)
