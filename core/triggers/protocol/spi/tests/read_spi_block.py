#!/usr/bin/python3
"""The fields of the 424-byte firmware block of an SPI trigger (TrigType 14) and its record. Each
condition's pattern is decoded from the entry alone: word count from the record, the last word first
in the 128-bit pattern."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'kit', 'tests'))
import protocol_block  # noqa: E402


def fields(out, block, record):
    out['clock'], out['cs'], out['mosi'], out['miso'] = struct.unpack_from('<iiii', record, 328)
    mode = record[344]
    out['mode_byte'] = mode
    out['no_cs'] = (mode >> 5) & 1
    out['falling'] = (mode >> 6) & 1
    out['cs_high'] = (mode >> 7) & 1
    out['delay'] = record[345] & 15
    low, = struct.unpack_from('<H', record, 346)
    out['guard_ns'] = low | (record[348] & 3) << 16
    out['guard_high_byte'] = record[348]
    out['word_size'] = record[349] & 63
    out['word_size_byte'] = record[349]
    out['mark_byte'] = record[350]
    out['enables'] = record[231]
    for n in range(8):
        e = record[351 + 35 * n: 386 + 35 * n]
        pos, = struct.unpack_from('<H', e, 1)
        value = int.from_bytes(e[3:19], 'little')
        care = int.from_bytes(e[19:35], 'little')
        out['c%d_flags' % n] = e[0]
        out['c%d_pos' % n] = pos & 0xFFF
        out['c%d_pos_word' % n] = pos
        out['c%d_dir' % n] = record[112 + n] & 31
        out['c%d_words' % n] = record[120 + n]
        out['c%d_value_lo' % n] = value & (2**64 - 1)
        out['c%d_value_hi' % n] = value >> 64
        out['c%d_care_lo' % n] = care & (2**64 - 1)
        out['c%d_care_hi' % n] = care >> 64
        width = out['word_size']
        words = record[120 + n]
        # word w (1-based, "Data w") sits at pattern bits (words - w) * width upward.
        for w in range(1, 9):
            if width and w <= words and (words - w + 1) * width <= 128:
                shift = (words - w) * width
                out['c%d_w%d' % (n, w)] = (value >> shift) & ((1 << width) - 1)
                out['c%d_m%d' % (n, w)] = (care >> shift) & ((1 << width) - 1)
    if block:
        out['header_zero'] = int(not any(block[0:8]) and not any(block[12:48]))
        out['b_clock'], out['b_cs'], out['b_mosi'], out['b_miso'] = block[8:12]
        out['program_packed'] = protocol_block.program_packed(block, record)
        out['options_copied'] = int(block[137:144] == record[344:351])
        out['entries_copied'] = int(block[144:424] == record[351:631])


if __name__ == '__main__':
    protocol_block.run(fields)
