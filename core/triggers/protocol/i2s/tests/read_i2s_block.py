#!/usr/bin/python3
"""The fields of the 78-byte firmware block of an I2S trigger (TrigType 10) and its record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['rate'], = struct.unpack_from('<Q', record, 32)
    out['full_scale'], = struct.unpack_from('<i', record, 112)
    out['method'], out['compare'], out['preset'], out['unit'] = record[116:120]
    a, b = struct.unpack_from('<dd', record, 120)
    out['number_a_milli'] = int(round(a * 1000))
    out['number_b_milli'] = int(round(b * 1000))
    (out['pattern_a'], out['care_a'], out['pattern_b'],
     out['care_b']) = struct.unpack_from('<IIII', record, 136)
    for i, name in enumerate(('period_min', 'period_max', 'low_min', 'high_min', 'setup', 'hold')):
        out['shown_' + name] = record[152 + i]
    out['written'] = record[158]
    out['sck'], out['ws'], out['sd'] = struct.unpack_from('<III', record, 240)
    out['params_match'] = int(len(block) == 78 and block[48:78] == record[252:282])
    out['header_zero'] = int(len(block) == 78 and not any(block[0:8]) and not any(block[11:48]))
    p = block[48:78] if len(block) == 78 else bytes(30)
    out['block_sck'], out['block_ws'], out['block_sd'] = block[8:11] if len(block) >= 11 else (0, 0, 0)
    out['kind'] = p[0]
    out['level_kind'] = p[0] >> 7
    out['default_kind'] = (p[0] >> 6) & 1
    out['timing_kind'] = (p[0] >> 5) & 1
    out['reserved_zero'] = int(p[1] == 0 and p[2] == 0)
    out['data_bits_less_one'] = p[3] & 31
    out['hold'], out['setup'], out['period_max'], out['period_min'], out['high_min'], out['low_min'] = p[4:10]
    out['level_method'] = p[10] & 3
    out['audio'] = (p[10] >> 4) & 3
    out['duration'], = struct.unpack_from('<H', p, 11)
    out['code'] = p[13] & 7
    va, ma, vb, mb = struct.unpack_from('<iIiI', p, 14)
    out['value_a'], out['mask_a'], out['value_b'], out['mask_b'] = va, ma, vb, mb
    out['nonzero_params'] = sum(1 for x in p if x)


if __name__ == '__main__':
    protocol_block.run(fields, protocol_block.length_only)
