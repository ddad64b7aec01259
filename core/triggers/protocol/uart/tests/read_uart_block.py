#!/usr/bin/python3
"""The fields of the 416-byte firmware block of a UART trigger (TrigType 15) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['port'] = record[112]
    out['ascii'] = record[113]
    out['baud'], = struct.unpack_from('<I', record, 114)
    out['enables'] = record[231]
    out['reset_port'] = record[328]
    out['tx'], out['rx'] = struct.unpack_from('<ii', record, 329)
    out['frame_byte'] = record[337]
    out['start'] = (record[337] >> 5) & 1
    out['end'] = (record[337] >> 3) & 1
    out['brk'] = (record[337] >> 6) & 1
    out['line_byte'] = record[338]
    out['idle_low'] = record[338] >> 7
    out['parity_error'] = (record[338] >> 3) & 1
    out['stop_error'] = (record[338] >> 2) & 1
    out['spb_low'], = struct.unpack_from('<H', record, 339)
    out['spb_high'] = record[341]
    out['half_low'], = struct.unpack_from('<H', record, 342)
    out['half_high'] = record[344]
    out['spb'] = out['spb_low'] | (out['spb_high'] & 31) << 16
    out['half'] = out['half_low'] | (out['half_high'] & 31) << 16
    out['data_bits'], out['parity'], out['stop_bits'] = record[345], record[346], record[347]
    for n in range(8):
        e = record[348 + 67 * n: 415 + 67 * n]
        out['c%d_b0' % n] = e[0]
        out['c%d_rx' % n] = e[0] & 1
        out['c%d_skip' % n] = e[1]
        out['c%d_count' % n] = e[2] & 31
        out['c%d_skip_on' % n] = e[2] >> 7
        out['c%d_skip_kept' % n] = record[118 + n]
        values = struct.unpack_from('<16H', e, 3)
        masks = struct.unpack_from('<16H', e, 35)
        for i in range(16):
            out['c%d_v%d' % (n, i)] = values[i]
            out['c%d_m%d' % (n, i)] = masks[i]
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[10:48]))
        out['b_tx'], out['b_rx'] = block[8], block[9]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['options_copied'] = int(block[137:148] == record[337:348])
        # Entries 0 to 3 only: 4 to 7 stay in the record.
        out['entries_copied'] = int(block[148:416] == record[348:616])


if __name__ == '__main__':
    protocol_block.run(fields)
