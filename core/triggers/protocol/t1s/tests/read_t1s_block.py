#!/usr/bin/python3
"""The fields of the 564-byte firmware block of a 10BASE-T1S trigger (TrigType 48) and its record.
An empty block file reads the record alone."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402

EVENTS = ('beacon', 'ssd', 'commit_sync', 'end_of_frame', 'start_of_frame')
ESD = ('esd_err', 'esd_jab', 'esd_brs', 'esd_hb', 'esd_ok')
ERRORS = ('fcs_error', 'frame_error', 'symbol_error', 'preamble_error')


def entry_fields(out, prefix, e):
    """One 52-byte condition entry."""
    out[prefix + 'head_zero'] = int(not any(e[0:5]))
    out[prefix + 'da'] = int.from_bytes(e[5:11], 'big')
    out[prefix + 'da_mask'] = int.from_bytes(e[11:17], 'big')
    out[prefix + 'sa'] = int.from_bytes(e[17:23], 'big')
    out[prefix + 'sa_mask'] = int.from_bytes(e[23:29], 'big')
    out[prefix + 'et'] = e[29] << 8 | e[30]
    out[prefix + 'et_mask'] = e[31] << 8 | e[32]
    out[prefix + 'offset'] = e[33] | (e[34] & 0x07) << 8
    out[prefix + 'offset_on'] = e[34] >> 7
    out[prefix + 'count'] = e[35] & 0x0F
    out[prefix + 'data'] = int.from_bytes(e[36:44], 'big')
    out[prefix + 'data_mask'] = int.from_bytes(e[44:52], 'big')


def fields(out, block, record):
    out['slot0'], = struct.unpack_from('<I', record, 48)
    out['slots_off'] = int(record[52:112] == b'\xff' * 60)
    for k in range(8):
        out['c%d_type' % k] = record[129 + k]
    out['enables'] = record[231]
    out['data_channel'], = struct.unpack_from('<i', record, 328)
    out['port'] = record[332]
    options = record[333:344]
    for byte, names in ((0, EVENTS), (1, ESD), (2, ERRORS)):
        for bit, name in enumerate(names):
            out[name] = (options[byte] >> bit) & 1
    out['preamble_max'] = options[3] >> 4
    out['preamble_min'] = options[3] & 0x0F
    out['pos1'], out['pos2'], out['samples_100ns'], out['pos2_plus1'] = options[4:8]
    out['options_reserved_zero'] = int(not any(options[8:11]))
    out['program_start'] = record[243]
    for k in range(8):
        entry_fields(out, 'c%d_' % k, record[344 + 52 * k: 396 + 52 * k])
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[9:48]))
        out['block_data'] = block[8]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['options_copied'] = int(block[137:148] == record[333:344])
        out['entries_copied'] = int(block[148:564] == record[344:760])
        # Condition 1 as the firmware finds it behind the options.
        entry_fields(out, 'block_c0_', block[148:200])


if __name__ == '__main__':
    protocol_block.run(fields)
