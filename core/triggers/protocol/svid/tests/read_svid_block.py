#!/usr/bin/python3
"""The fields of the 216-byte firmware block of an SVID trigger (TrigType 24) and its record. With
no block file content, only the record is read."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['sclk'], out['sdata'], out['alert'], out['aux'] = struct.unpack_from('<iiii', record, 329)
    out['alert_used'], out['aux_used'] = record[112], record[121]
    out['b345'] = record[345]
    out['parity'] = (record[345] >> 1) & 1
    for i, name in enumerate(['p346', 'p348', 'p350', 'p352', 'p354', 'p356']):
        out[name], = struct.unpack_from('<H', record, 346 + 2 * i)
    out['enables'] = record[231]
    out['program'] = int.from_bytes(record[240:328], 'little') and 1
    for k in range(8):
        c = record[360 + 8 * k: 368 + 8 * k]
        p = 'c%d_' % k
        for i in range(8):
            out[p + 'b%d' % i] = c[i]
        out[p + 'ack'], out[p + 'ack_mask'] = c[0] & 3, (c[0] >> 2) & 3
        out[p + 'alert'], out[p + 'alert_mask'] = (c[0] >> 4) & 1, (c[0] >> 5) & 1
        out[p + 'aux'], out[p + 'aux_mask'] = (c[0] >> 6) & 1, (c[0] >> 7) & 1
        out[p + 'address'], out[p + 'address_mask'] = c[1] & 0xF, c[1] >> 4
        out[p + 'command'], out[p + 'not_command'] = c[2] & 0x1F, c[2] >> 7
        out[p + 'command_mask'], out[p + 'not_master'] = c[3] & 0x1F, c[3] >> 7
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[12:48]))
        out['b_sclk'], out['b_sdata'], out['b_alert'], out['b_aux'] = block[8], block[9], block[10], block[11]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['params_copied'] = int(block[137:152] == record[345:360])
        out['conditions_copied'] = int(block[152:216] == record[360:424])


if __name__ == '__main__':
    protocol_block.run(fields)
