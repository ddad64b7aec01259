#!/usr/bin/python3
"""The fields of the 528-byte firmware block of an MII trigger (TrigType 39) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402

EVENTS = {'false_carrier': 2, 'carrier_ext': 3, 'carrier_ext_err': 4, 'eof': 5, 'sof': 6}
ERRORS = {'collision': 0, 'rx_err_pin': 1, 'crc_err': 2, 'frame_err': 3, 'format_err': 4}
MODE = {'latch_falling': 0, 'rgmii': 1, 'gmii': 2, 'rmii': 3, 'mii': 4, 'rmii_x10_bit': 5, 'rx': 6, 'tx': 7}


def fields(out, block, record):
    out['rmii_x10'] = record[113]
    out['phase_delay'], = struct.unpack_from('<q', record, 114)
    for s in range(40):
        out['ch%d' % s], = struct.unpack_from('<i', record, 328 + 4 * s)
    for name, bit in EVENTS.items():
        out[name] = (record[488] >> bit) & 1
    for name, bit in ERRORS.items():
        out[name] = (record[489] >> bit) & 1
    for name, bit in MODE.items():
        out[name] = (record[490] >> bit) & 1
    for i in range(7):
        out['p%d' % i] = record[488 + i]
    out['phase_fine'] = record[491] & 31
    out['phase_coarse'] = record[491] >> 5
    out['periods300'] = record[492]
    out['enables'] = record[231]
    for n in range(8):
        e = record[495 + 48 * n: 543 + 48 * n]
        out['c%d_b0' % n] = e[0]
        out['c%d_rx' % n] = e[0] & 1
        out['c%d_dst' % n] = int.from_bytes(e[1:7], 'big')
        out['c%d_dst_mask' % n] = int.from_bytes(e[7:13], 'big')
        out['c%d_src' % n] = int.from_bytes(e[13:19], 'big')
        out['c%d_src_mask' % n] = int.from_bytes(e[19:25], 'big')
        out['c%d_type' % n] = e[25] << 8 | e[26]
        out['c%d_type_mask' % n] = e[27] << 8 | e[28]
        out['c%d_offset' % n] = e[29] | (e[30] & 7) << 8
        out['c%d_offset_on' % n] = e[30] >> 7
        out['c%d_b30' % n] = e[30]
        out['c%d_count' % n] = e[31] & 15
        out['c%d_b31' % n] = e[31]
        for i in range(8):
            out['c%d_d%d' % (n, i + 1)] = e[32 + i]
            out['c%d_dm%d' % (n, i + 1)] = e[40 + i]
    if block:
        out['header_zero'] = int(not any(block[0:8]))
        for s in range(40):
            out['b_ch%d' % s] = block[8 + s]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['params_copied'] = int(block[137:144] == record[488:495])
        out['entries_copied'] = int(block[144:528] == record[495:879])


if __name__ == '__main__':
    protocol_block.run(fields)
