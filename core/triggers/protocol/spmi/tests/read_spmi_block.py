#!/usr/bin/python3
"""The fields of the 464-byte firmware block of a MIPI SPMI trigger (TrigType 30) and its record.
With no block file content, only the record is read."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['sclk'], out['sdata'], out['aux'] = struct.unpack_from('<iii', record, 329)
    on, err = record[341], record[342]
    out['on'] = on
    out['arb_off'] = on & 1
    out['on_nonack'] = (on >> 1) & 1
    out['no_resp'] = (on >> 2) & 1
    out['bus_timeout'] = (on >> 3) & 1
    out['ssc'] = (on >> 5) & 1
    out['data_frame'] = (on >> 7) & 1
    out['errors'] = err
    out['nonack'] = (err >> 1) & 1
    out['bus_park'] = (err >> 2) & 1
    out['data_parity'] = (err >> 3) & 1
    out['addr_parity'] = (err >> 4) & 1
    out['cmd_parity'] = (err >> 5) & 1
    out['cmd_frame'] = (err >> 6) & 1
    out['arb_format'] = (err >> 7) & 1
    out['timeout_word'], = struct.unpack_from('<H', record, 343)
    out['timeout'] = out['timeout_word'] & 0x7FFF
    out['tail'] = int.from_bytes(record[345:348], 'little')
    out['enables'] = record[231]
    for k in range(8):
        c = record[348 + 40 * k: 388 + 40 * k]
        p = 'c%d_' % k
        out[p + 'b0'] = c[0]
        out[p + 'b1'] = c[1]
        out[p + 'dev'] = c[1] & 15
        out[p + 'dev_mask'] = c[1] >> 4
        out[p + 'cmd'] = c[2]
        out[p + 'cmd_mask'] = c[3]
        out[p + 'addr'], out[p + 'addr_mask'] = struct.unpack_from('<HH', c, 4)
        for n in range(16):
            out[p + 'd%d' % n] = c[8 + n]
            out[p + 'm%d' % n] = c[24 + n]
        out[p + 'nonzero'] = int(any(c[1:]))
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[11:48]))
        out['b_sclk'], out['b_sdata'], out['b_aux'] = block[8], block[9], block[10]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['b_on'], out['b_errors'] = block[137], block[138]
        out['params_copied'] = int(block[137:144] == record[341:348])
        out['conditions_copied'] = int(block[144:464] == record[348:668])


if __name__ == '__main__':
    protocol_block.run(fields)
