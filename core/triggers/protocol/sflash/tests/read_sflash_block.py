#!/usr/bin/python3
"""The fields of the firmware block of a serial-flash trigger (TrigType 21: 516 bytes with 47-byte
condition entries; the oscilloscope program's 484 bytes with 43-byte entries) and its record
(condition k's fields prefixed c<k>_)."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402

ANALYSER = {'size': 47, 'cmd': 2, 'cycles': 9, 'addr': 10, 'amask': 14, 'end': (18, '<H'), 'data': 20,
            'dmask': 24, 'dtr_cycles': 28, 'addr_hi': 29, 'amask_hi': 33, 'end2': (37, '<H'), 'b': 39, 'bmask': 43}
SCOPE = {'size': 43, 'cmd': 0, 'cycles': 7, 'addr': 8, 'amask': 12, 'end': (16, '<B'), 'data': 17,
         'dmask': 21, 'dtr_cycles': 25, 'addr_hi': 26, 'amask_hi': 30, 'end2': (34, '<B'), 'b': 35, 'bmask': 39}


def one_hot(bits):
    return {1: 0, 2: 1, 4: 2, 8: 3, 16: 4}.get(bits & 0x1F, -1)


def fields(out, block, record):
    lay = SCOPE if len(block) == 484 else ANALYSER
    out['size_mark'], out['revision'] = struct.unpack_from('<Hh', record, 0)
    out['settings'] = record[4] & 1
    out['rate'], = struct.unpack_from('<Q', record, 32)
    out['rate_copy_match'] = int(record[32:40] == record[232:240])
    out['tshsl'], out['tclqv'], out['glitch_width'] = struct.unpack_from('<iii', record, 112)
    out['clqv_code'] = record[377] & 0x0F
    out['glitch_polarity'] = (record[377] >> 4) & 3
    out['code_top_zero'] = int(record[377] & 0xC0 == 0)
    out['glitch_code'] = record[378] & 0x7F
    out['shsl_code'] = record[379] & 0x1F
    out['enabled'] = record[231]
    out['slot0'], = struct.unpack_from('<I', record, 48)
    for i in range(12):
        out['ch%d' % i], = struct.unpack_from('<i', record, 329 + 4 * i)
    for k in range(8):
        e = record[380 + lay['size'] * k: 380 + lay['size'] * (k + 1)]
        p = 'c%d_' % k
        c = lay['cmd']
        out[p + 'not_equal'] = e[c] & 7
        out[p + 'addr_mode'] = one_hot(e[c] >> 3)
        out[p + 'cmd_mode'] = one_hot(e[c + 1])
        out[p + 'octal_out'] = (e[c + 1] >> 5) & 1
        out[p + 'data_mode'] = one_hot(e[c + 2])
        out[p + 'dtr'] = (e[c + 2] >> 5) & 1
        out[p + 'fixed'] = (e[c + 2] >> 6) & 1
        out[p + 'data_out'] = e[c + 2] >> 7
        out[p + 'cmd_a'], out[p + 'cmd_a_mask'], out[p + 'cmd_b'], out[p + 'cmd_b_mask'] = e[c + 3:c + 7]
        out[p + 'cycles'] = e[lay['cycles']]
        out[p + 'addr'], = struct.unpack_from('<I', e, lay['addr'])
        out[p + 'addr_mask'], = struct.unpack_from('<I', e, lay['amask'])
        out[p + 'end'], = struct.unpack_from(lay['end'][1], e, lay['end'][0])
        out[p + 'data'], = struct.unpack_from('>I', e, lay['data'])
        out[p + 'data_mask'], = struct.unpack_from('>I', e, lay['dmask'])
        out[p + 'dtr_cycles'] = e[lay['dtr_cycles']]
        out[p + 'addr_hi'], = struct.unpack_from('<I', e, lay['addr_hi'])
        out[p + 'addr_mask_hi'], = struct.unpack_from('<I', e, lay['amask_hi'])
        out[p + 'end2'], = struct.unpack_from(lay['end2'][1], e, lay['end2'][0])
        out[p + 'stream_b'], = struct.unpack_from('>I', e, lay['b'])
        out[p + 'stream_b_mask'], = struct.unpack_from('>I', e, lay['bmask'])
        out[p + 'dummy'] = record[124 + k]
        out[p + 'width'] = record[132 + k]
        out[p + 'offset'] = record[140 + k] | (0 if lay is SCOPE else record[164 + k] << 8)
        out[p + 'mirror'] = record[148 + k] & 1
        out[p + 'first_in_b'] = (record[148 + k] >> 1) & 1
        out[p + 'count'] = record[156 + k]
    if len(block) in (484, 516):
        out['header_zero'] = int(not any(block[0:8]) and not any(block[20:48]))
        out['header_match'] = int(all(block[8 + i] == (out['ch%d' % i] & 0xFF) for i in range(12)))
        out['codes_match'] = int(block[137:140] == record[377:380])
        n = 8 * lay['size']
        out['entries_match'] = int(block[140:140 + n] == record[380:380 + n])


if __name__ == '__main__':
    protocol_block.run(fields, protocol_block.length_only)
