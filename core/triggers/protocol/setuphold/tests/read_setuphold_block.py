#!/usr/bin/python3
"""The fields of the 116-byte firmware block of a setup/hold violation trigger (TrigType 42) and its
record."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['rate'], = struct.unpack_from('<Q', record, 32)
    out['flags'] = record[112]
    out['accepted'] = record[112] & 1
    out['manual'] = (record[112] >> 1) & 1
    out['edge'] = (record[112] >> 2) & 3
    out['clock'] = record[113]
    mask = int.from_bytes(record[114:130], 'little')
    out['mask_lo'] = mask & 0xFFFFFFFFFFFFFFFF
    out['mask_hi'] = mask >> 64
    out['setup_ps'], out['hold_ps'] = struct.unpack_from('<QQ', record, 130)
    out['unused_area_zero'] = int(not any(record[146:240]))
    if len(block) == 116:
        out['clock_mask'], = struct.unpack_from('<H', block, 0)
        out['gap_zero'] = int(not any(block[2:48]) and not any(block[49:52]))
        out['block_edge'] = block[48] & 3
        out['edge_high_zero'] = int(block[48] & 0xFC == 0)
        pairs = [(block[52 + 2 * i], block[53 + 2 * i]) for i in range(32)]
        setups = set(s for s, h in pairs if s)
        holds = set(h for s, h in pairs if h)
        out['channels'] = sum(1 << i for i, (s, h) in enumerate(pairs) if s or h)
        out['setup_byte'] = setups.pop() if len(setups) == 1 else (0 if not setups else -1)
        out['hold_byte'] = holds.pop() if len(holds) == 1 else (0 if not holds else -1)
        for i in (0, 1, 8, 9, 31):
            out['setup_%d' % i], out['hold_%d' % i] = pairs[i]


if __name__ == '__main__':
    protocol_block.run(fields, protocol_block.length_only)
