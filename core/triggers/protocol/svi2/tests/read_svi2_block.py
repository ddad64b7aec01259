#!/usr/bin/python3
"""The fields of the 284-byte firmware block of an SVI2 trigger (TrigType 26) and its record. With
no block file content, only the record is read."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['svc'], out['svd'], out['svt'], out['aux'] = struct.unpack_from('<iiii', record, 329)
    out['svt_used'], out['aux_used'] = record[112], record[113]
    a, b = record[345], record[346]
    out['opt_a'], out['opt_b'], out['b347'] = a, b, record[347]
    out['svt_line'] = (a >> 1) & 1
    out['no_condition'] = (a >> 5) & 1
    out['svd_error'] = b & 1
    out['svt_error'] = (b >> 1) & 1
    out['enables'] = record[231]
    out['conditions_zero'] = int(not any(record[348:492]))
    for k in range(8):
        c = record[348 + 18 * k: 366 + 18 * k]
        p = 'c%d_' % k
        out[p + 'b0'] = c[0]
        out[p + 'svid_code'] = 2 * (c[0] & 1) + ((c[0] >> 1) & 1)
        out[p + 'svd_neg'] = (c[0] >> 2) & 1
        out[p + 'aux_value'] = (c[0] >> 6) & 1
        out[p + 'aux_care'] = (c[0] >> 7) & 1
        sv, sm = struct.unpack_from('<HH', c, 1)
        out[p + 'svd'], out[p + 'svd_mask'] = sv & 0x3FF, sm & 0x3FF
        out[p + 'vid'], out[p + 'vid_mask'] = c[5], c[6]
        out[p + 'second_code'] = 2 * (c[7] & 1) + ((c[7] >> 1) & 1)
        out[p + 'first_code'] = 2 * ((c[7] >> 2) & 1) + ((c[7] >> 3) & 1)
        out[p + 'svt_neg'] = (c[7] >> 4) & 1
        out[p + 'svt_bits'], out[p + 'svt_mask'] = c[8] & 3, c[9] & 3
        fv, fm, tv, tm = struct.unpack_from('<HHHH', c, 10)
        out[p + 'first'], out[p + 'first_mask'] = fv & 0x1FF, fm & 0x1FF
        out[p + 'second'], out[p + 'second_mask'] = tv & 0x1FF, tm & 0x1FF
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[12:48]))
        out['b_svc'], out['b_svd'], out['b_svt'], out['b_aux'] = block[8], block[9], block[10], block[11]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['options_copied'] = int(block[137:140] == record[345:348])
        out['conditions_copied'] = int(block[140:284] == record[348:492])


if __name__ == '__main__':
    protocol_block.run(fields)
