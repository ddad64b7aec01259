#!/usr/bin/python3
"""Reads a Mini/Micro LED trigger's 2288-byte clause-trigger record and the 440-byte firmware
block built from it, from their byte layouts alone, checks that the block carries the record
where it should, and prints the decoded fields as JSON.

usage: read_miniled_block.py RECORD BLOCK FIRST_BANK(0|1)
"""
import json
import struct
import sys

RECORD_SIZE = 2288
BLOCK_SIZE = 440


def remap(channel, first_bank):
    # remapping on: the first-bank flag takes channels 0-3 away, else 32-35 are the missing ones
    if first_bank:
        return 255 if channel <= 3 else channel - 4
    if channel <= 31:
        return channel
    return 255 if channel <= 35 else channel - 4


def main():
    record = open(sys.argv[1], 'rb').read()
    block = open(sys.argv[2], 'rb').read()
    first_bank = sys.argv[3] == '1'
    problems = []
    if len(record) != RECORD_SIZE:
        problems.append('record is %d bytes' % len(record))
    if len(block) != BLOCK_SIZE:
        problems.append('block is %d bytes' % len(block))
    if problems:
        print(json.dumps({'problems': problems}))
        return 1

    size, version, flags = struct.unpack_from('<HHI', record, 0)
    sample_rate, = struct.unpack_from('<Q', record, 32)
    rate_copy, = struct.unpack_from('<Q', record, 232)
    dclk, = struct.unpack_from('<i', record, 116)
    ddr, falling = struct.unpack_from('<BB', record, 120)
    magnification, delay = struct.unpack_from('<ii', record, 122)
    signals = list(struct.unpack_from('<4i', record, 328))

    conditions = []
    for n in range(8):
        base = 359 + 36 * n
        flags0, end_bit, edges = struct.unpack_from('<BHB', record, base)
        conditions.append({
            'shift_on': bool(flags0 & 0x08),
            'bits45': (flags0 >> 4) & 3,
            'end_bit': end_bit,
            'edges': edges & 0x3F,
            'value': record[base + 4:base + 20].hex(),
            'mask': record[base + 20:base + 36].hex(),
            'word_size': struct.unpack_from('<i', record, 130 + 4 * n)[0],
            'command': record[162 + n],
            'data': record[170 + n],
            'enabled': (record[231] >> n) & 1,
        })

    # The block: zeros, channel bytes, zeros, packed program, parameters, conditions.
    if block[0:8] != bytes(8):
        problems.append('bytes 0-7 not zero')
    expected_channels = [remap(c, first_bank) & 0xFF for c in signals]
    if list(block[8:12]) != expected_channels:
        problems.append('channels %s, expected %s' % (list(block[8:12]), expected_channels))
    if block[12:48] != bytes(36):
        problems.append('bytes 12-47 not zero')
    if block[137:152] != record[344:359]:
        problems.append('bytes 137-151 are not record 344-358')
    if block[152:440] != record[359:647]:
        problems.append('bytes 152-439 are not record 359-646')

    print(json.dumps({
        'problems': problems,
        'size': size,
        'version': version,
        'stored': flags & 1,
        'sample_rate': sample_rate,
        'rate_copy': rate_copy,
        'dclk_rate': dclk,
        'ddr': ddr,
        'falling': falling,
        'magnification': magnification,
        'delay': delay,
        'signals': signals,
        'mode_byte': record[344],
        'phase_copy': record[345],
        'phases': list(record[346:354]),
        'clock_byte': record[354],
        'program': block[48:137].hex(),
        'conditions': conditions,
    }))
    return 0


if __name__ == '__main__':
    sys.exit(main())
