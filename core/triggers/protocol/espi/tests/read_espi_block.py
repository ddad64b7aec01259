#!/usr/bin/python3
"""The fields of the 584-byte firmware block of an eSPI trigger (TrigType 22) and its record (signed
fields as signed numbers)."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402

SIGNALS = ('sclk', 'cs', 'io0', 'io1', 'io2', 'io3', 'alert')


def delay_code(code, whole_bits):
    """(eighths, signed whole) of a delay code whose whole count has whole_bits bits."""
    whole = code & ((1 << whole_bits) - 1)
    if whole >> (whole_bits - 1):
        whole -= 1 << whole_bits
    return code >> whole_bits, whole


def fields(out, block, record):
    out['tclqv'], = struct.unpack_from('<i', record, 112)
    for s, name in enumerate(SIGNALS):
        out[name], = struct.unpack_from('<i', record, 329 + 4 * s)
    p = record[357:364]
    out['code1'], out['options'], out['errors'], out['fixed'], out['periods20'], out['code2'], out['p6'] = p
    out['code1_eighths'], out['code1_whole'] = delay_code(p[0], 5)
    out['code2_eighths'], out['code2_whole'] = delay_code(p[5], 5)
    out['scope_eighths'], out['scope_whole'] = delay_code(p[0], 4)
    out['io_mode'] = p[1] >> 6
    out['alert_pin'] = (p[1] >> 5) & 1
    out['crc_bit'] = (p[1] >> 4) & 1
    out['err_format'] = (p[2] >> 5) & 1
    out['err_opcode'] = (p[2] >> 4) & 1
    out['err_response'] = (p[2] >> 3) & 1
    out['err_status'] = (p[2] >> 2) & 1
    out['err_crc'] = p[2] & 1
    out['enables'] = record[231]
    for n in range(8):
        e = record[364 + 55 * n: 419 + 55 * n]
        out['c%d_cmd_cycle' % n] = record[116 + n]
        out['c%d_op_type' % n] = record[124 + n]
        out['c%d_resp_type' % n] = record[132 + n]
        out['c%d_resp_cycle' % n] = record[140 + n]
        out['c%d_flags' % n] = e[0] >> 4
        out['c%d_op' % n], out['c%d_op_mask' % n], out['c%d_resp' % n], out['c%d_resp_mask' % n] = e[1:5]
        out['c%d_cmd_hdr_len' % n] = e[5] & 15
        out['c%d_resp_hdr_len' % n] = e[5] >> 4
        for i in range(11):
            out['c%d_h%d' % (n, i)] = e[6 + i]
            out['c%d_hm%d' % (n, i)] = e[17 + i]
        for i in range(2):
            out['c%d_rh%d' % (n, i)] = e[28 + i]
            out['c%d_rhm%d' % (n, i)] = e[30 + i]
        out['c%d_status' % n], out['c%d_status_mask' % n], offset = struct.unpack_from('<HHH', e, 32)
        out['c%d_offset' % n] = offset & 0xFFF
        out['c%d_fixed_ofs' % n] = e[38] >> 7
        out['c%d_resp_dir' % n] = (e[38] >> 6) & 1
        out['c%d_data_len' % n] = e[38] & 15
        for i in range(8):
            out['c%d_d%d' % (n, i)] = e[39 + i]
            out['c%d_dm%d' % (n, i)] = e[47 + i]
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[15:48]))
        for s, name in enumerate(SIGNALS):
            out['b_' + name] = block[8 + s]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['params_copied'] = int(block[137:144] == record[357:364])
        out['entries_copied'] = int(block[144:584] == record[364:804])
        out['last_block_byte'] = block[583]


if __name__ == '__main__':
    protocol_block.run(fields)
