#!/usr/bin/python3
"""The fields of the 416-byte firmware block of a Modbus trigger (TrigType 33) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['tag'], = struct.unpack_from('<H', record, 2)
    out['port'] = record[112]
    out['text_bits'] = record[113]
    out['bit_rate'], = struct.unpack_from('<I', record, 114)
    for n in range(8):
        out['skip%d' % n] = record[118 + n]
    out['mode'] = record[126]
    out['one_stop'] = record[127]
    out['enables'] = record[231]
    out['reset_port'] = record[328]
    out['tx'], out['rx'] = struct.unpack_from('<ii', record, 329)
    out['frames'] = record[337]
    out['line'] = record[338]
    out['spb_low'], = struct.unpack_from('<H', record, 339)
    out['spb_high'] = record[341]
    out['half_low'], = struct.unpack_from('<H', record, 342)
    out['half_high'] = record[344]
    out['data_bits'] = record[345]
    out['parity'] = record[346]
    out['stop_bits'] = record[347]
    for n in range(8):
        e = record[348 + 67 * n: 415 + 67 * n]
        p = 'c%d_' % n
        out[p + 'b0'] = e[0]
        out[p + 'rx'] = e[0] & 1
        out[p + 'skip'] = e[1]
        out[p + 'b2'] = e[2]
        out[p + 'size'] = e[2] & 31
        out[p + 'bypass'] = e[2] >> 7
        for k in range(16):
            out[p + 'v%d' % k], = struct.unpack_from('<H', e, 3 + 2 * k)
            out[p + 'm%d' % k], = struct.unpack_from('<H', e, 35 + 2 * k)
    if len(block) == 416:
        out['b_tx'] = block[8]
        out['b_rx'] = block[9]
        out['b_header_zero'] = int(not any(block[0:8]) and not any(block[10:48]))
        out['b_program'] = protocol_block.program_packed(block, record)
        out['b_settings'] = int(block[137:148] == record[337:348])
        out['b_entries'] = int(block[148:416] == record[348:616])


if __name__ == '__main__':
    protocol_block.run(fields)
