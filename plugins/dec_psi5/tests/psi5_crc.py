#!/usr/bin/python3
"""PSI5's CRC-3 as the standard defines it: generator x^3 + x + 1, the register starting at 111,
long division over the data bits in line order (least significant first) followed by three zero
bits. Reads lines "data bits", writes one CRC (0-7, first sent bit in bit 2) a line."""
import sys


def crc3(data, bits):
    message = [(data >> i) & 1 for i in range(bits)] + [0, 0, 0]
    reg = [1, 1, 1]
    for b in message:
        top = reg[0]
        reg = reg[1:] + [b]
        if top:
            reg = [reg[0] ^ 0, reg[1] ^ 1, reg[2] ^ 1]
    return reg[0] << 2 | reg[1] << 1 | reg[2]


for line in sys.stdin if len(sys.argv) < 2 else open(sys.argv[1]):
    if line.strip():
        data, bits = (int(x) for x in line.split())
        print(crc3(data, bits))
