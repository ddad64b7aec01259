#!/usr/bin/env python3
"""The record codes of HD44780-style transfers, written from the controller's instruction set:
with RS high a data write or read, with RS low and RW high the busy flag and address read, with
both low the instruction the byte's highest set bit names (DDRAM address, CGRAM address, function
set, shift, display control, entry mode, return home, clear display); a zero instruction byte is
no instruction. Input (argv): "rs,rw,byte" triples (byte in hex); output: one code (hex) a line."""
import sys

INSTRUCTIONS = {7: 0x00800000, 6: 0x01000000, 5: 0x02000000, 4: 0x04000000, 3: 0x08000000, 2: 0x10000000,
                1: 0x20000000, 0: 0x40000000}


def code(rs, rw, byte):
    if rs:
        return (0x00100000 if rw else 0x00200000) | byte
    if rw:
        return 0x00400000 | byte
    if byte == 0:
        return 0x80000000
    return INSTRUCTIONS[byte.bit_length() - 1] | byte


if __name__ == '__main__':
    for arg in sys.argv[1:]:
        rs, rw, byte = arg.split(',')
        print('%08X' % code(int(rs), int(rw), int(byte, 16)))
