#!/usr/bin/python3
"""The fields of the 216-byte firmware block of a DUZ3 trigger (TrigType 36) and its record. With no
block file content, only the record is read."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['svc'], out['svd'], out['svt'] = struct.unpack_from('<iii', record, 329)
    a, b = record[341], record[342]
    out['flags_a'], out['options_b'] = a, b
    out['at_start'] = (a >> 5) & 1
    out['at_end'] = (a >> 4) & 1
    out['start_end_svt'] = (b >> 1) & 1
    out['ticks'] = record[343]
    out['slaves'] = record[344] & 0x3F
    out['b345_347'] = int(not any(record[345:348]))
    out['timeout_index'] = record[219]
    out['volt_flag'] = record[220]
    out['start_end'] = record[221]
    out['enables'] = record[231]
    for k in range(8):
        c = record[348 + 9 * k: 357 + 9 * k]
        p = 'c%d_' % k
        out[p + 'b0'] = c[0]
        out[p + 'value'], out[p + 'mask'] = struct.unpack_from('<II', c, 1)
        out[p + 'code'] = record[224 + k] if k < 6 else record[217 + k - 6]
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[11:48]))
        out['b_svc'], out['b_svd'], out['b_svt'] = block[8], block[9], block[10]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['params_copied'] = int(block[137:144] == record[341:348])
        out['conditions_copied'] = int(block[144:216] == record[348:420])


if __name__ == '__main__':
    protocol_block.run(fields)
