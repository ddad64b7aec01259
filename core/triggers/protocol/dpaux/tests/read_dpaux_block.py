#!/usr/bin/python3
"""The fields of the 484-byte firmware block of a DisplayPort AUX trigger (TrigType 34) and its
record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['mark'], = struct.unpack_from('<I', record, 0)
    out['half_bit_rate'], = struct.unpack_from('<I', record, 128)
    out['enables'] = record[231]
    out['port'] = record[328]
    out['channel'], = struct.unpack_from('<i', record, 329)
    out['half_bit'], out['quarter_bit'], out['timeout'] = struct.unpack_from('<HHH', record, 333)
    flags = record[339]
    out['flags339'] = flags
    for name, bit in (('no_reply', 0), ('kept_1', 1), ('kept_2', 2), ('sink_end', 3), ('sink_start', 4),
                      ('source_end', 5), ('source_start', 6), ('carried_7', 7)):
        out[name] = (flags >> bit) & 1
    out['bytes_340_343'] = int.from_bytes(record[340:344], 'little')
    for n in range(8):
        out['c%d_summary' % n], = struct.unpack_from('<H', record, 112 + 2 * n)
        e = record[344 + 42 * n: 386 + 42 * n]
        out['c%d_i2c_reply' % n] = e[0] & 1
        out['c%d_byte0_rest' % n] = e[0] >> 1
        out['c%d_count' % n] = e[1] & 0x1F
        out['c%d_reply' % n] = (e[1] >> 5) & 1
        out['c%d_flag6' % n] = (e[1] >> 6) & 1
        out['c%d_flag7' % n] = e[1] >> 7
        for k in range(20):
            out['c%d_v%d' % (n, k)] = e[2 + k]
            out['c%d_m%d' % (n, k)] = e[22 + k]
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[9:48]))
        out['block_channel'] = block[8]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['params_copied'] = int(block[137:148] == record[333:344])
        out['entries_copied'] = int(block[148:484] == record[344:680])


if __name__ == '__main__':
    protocol_block.run(fields)
