#!/usr/bin/python3
"""The fields of the 212-byte firmware block of an MDIO trigger (TrigType 12) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['tag'], = struct.unpack_from('<H', record, 2)
    out['enables'] = record[231]
    out['mdc'], out['mdio'] = struct.unpack_from('<ii', record, 328)
    o = record[336]
    out['options'] = o
    out['start_frame'] = (o >> 6) & 1
    out['stop_frame'] = (o >> 5) & 1
    out['falling'] = (o >> 3) & 1
    out['ta_error'] = o & 1
    out['preamble'] = record[337] & 0x7F
    out['reserved'] = record[338]
    for n in range(8):
        e = record[339 + 9 * n: 348 + 9 * n]
        p = 'c%d_' % n
        out[p + 'b0'] = e[0]
        out[p + 'ops'] = e[0] & 15
        out[p + 'st'] = (e[0] >> 4) & 1
        out[p + 'st_cmp'] = (e[0] >> 5) & 1
        out[p + 'phy1'] = e[1] & 31
        out[p + 'phy_neg'] = e[1] >> 7
        out[p + 'phy2'] = e[2] & 31
        out[p + 'reg1'] = e[3] & 31
        out[p + 'reg_neg'] = e[3] >> 7
        out[p + 'reg2'] = e[4] & 31
        out[p + 'data'], out[p + 'data_m'] = struct.unpack_from('>HH', e, 5)
        out[p + 'reg_code'] = record[112 + n]
        out[p + 'phy_code'] = record[120 + n]
    if len(block) == 212:
        out['b_mdc'] = block[8]
        out['b_mdio'] = block[9]
        out['b_header_zero'] = int(not any(block[0:8]) and not any(block[10:48]))
        # PackMDIOBlock: the packed program, then record bytes 336-338 and 339-410.
        out['b_packed'] = int(block[48:212] == protocol_block.pack_clause.pack(record[240:328]) + record[336:339] +
                              record[339:411])


if __name__ == '__main__':
    protocol_block.run(fields)
