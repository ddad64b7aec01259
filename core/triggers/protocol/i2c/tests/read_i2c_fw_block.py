#!/usr/bin/python3
"""The fields of the 307-byte firmware block of an I2C-family trigger (TrigType 9 or 29) and its
record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402

LIMITS = ['tSU_STA', 'tHD_STA', 'tSU_DAT', 'tHD_DAT', 'tSU_STO', 'tBUF', 'tLOW', 'tHIGH']


def fields(out, block, record):
    out['header_zero'] = int(not any(block[0:8]) and not any(block[10:48]))
    out['scl'] = block[8]
    out['sda'] = block[9]
    out['program_packed'] = protocol_block.program_packed(block, record)
    params = block[137:163]
    out['reserved_zero'] = int(not any(params[0:3]) and params[9] == 0)
    word, = struct.unpack_from('<I', params, 3)
    out['word_flags'] = word & 0xFF
    out['word_count'] = word >> 8
    out['simple'] = params[7]
    out['violation'] = (params[8] >> 5) & 1
    for i, name in enumerate(LIMITS):
        out[name], = struct.unpack_from('<H', params, 10 + 2 * i)
    for n in range(8):
        e = block[163 + 18 * n: 181 + 18 * n]
        flags, = struct.unpack_from('<B', e, 0)
        out['c%d_count' % n] = flags & 3
        out['c%d_fixed' % n] = flags >> 7
        out['c%d_addr' % n] = e[1] | e[2] << 8 | e[3] << 16
        out['c%d_addrmask' % n] = e[4] | e[5] << 8 | e[6] << 16
        out['c%d_end' % n] = e[8]
        out['c%d_data' % n], = struct.unpack_from('>I', e, 9)
        out['c%d_datamask' % n], = struct.unpack_from('>I', e, 13)
        out['c%d_ack' % n] = e[17]
    out['tail_is_record'] = int(block[137:307] == record[337:507])


if __name__ == '__main__':
    protocol_block.run(fields, protocol_block.length_only)
