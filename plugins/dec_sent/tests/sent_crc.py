#!/usr/bin/python3
"""SAE J2716's CRCs as polynomial division: the seed followed by the nibbles (or 6-bit groups)
as one polynomial, divided by x^4 + x^3 + x^2 + 1 (CRC-4, seed 0101) or x^6 + x^4 + x^3 + 1
(CRC-6, seed 010101). The legacy CRC-4 divides the polynomial as it is; the recommended one
(and CRC-6's recommended form) first appends a zero nibble (group). Reads lines
"crc4|crc6 legacy|recommended v1 v2 ...", writes one CRC a line."""
import sys


def remainder(value, poly, width):
    top = poly.bit_length() - 1
    while value.bit_length() - 1 >= top:
        value ^= poly << (value.bit_length() - 1 - top)
    return value & ((1 << width) - 1)


def crc(kind, variant, values):
    width, poly, seed = (4, 0b11101, 0b0101) if kind == 'crc4' else (6, 0b1011001, 0b010101)
    value = seed
    for v in values:
        value = value << width | v
    if variant == 'recommended':
        value <<= width
    return remainder(value, poly, width)


for line in open(sys.argv[1]):
    fields = line.split()
    if fields:
        print(crc(fields[0], fields[1], [int(x) for x in fields[2:]]))
