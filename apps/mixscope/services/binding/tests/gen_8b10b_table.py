#!/usr/bin/env python3
"""Writes the 8b/10b decode table from the code-group tables of IEEE 802.3 clause 36.

Usage: gen_8b10b_table.py OUTPUT_FILE

Layout: 16 zero bytes, u32 0x17629496, u32 2, then 1024 u32 little-endian entries. Entry index:
the 10-bit code group with bit 0 = a (first on the wire) ... bit 9 = j. Entry: the octet
HGFEDCBA, plus 0x100 for a special (K) code group; 0x100 where no column lists the group.
Prints the counts of valid and invalid entries.
"""
import struct
import sys

# Table 36-1: 5b/6b sub-blocks (abcdei) for EDCBA, columns current RD- and current RD+.
SIX = [
    ("100111", "011000"), ("011101", "100010"), ("101101", "010010"), ("110001", "110001"),
    ("110101", "001010"), ("101001", "101001"), ("011001", "011001"), ("111000", "000111"),
    ("111001", "000110"), ("100101", "100101"), ("010101", "010101"), ("110100", "110100"),
    ("001101", "001101"), ("101100", "101100"), ("011100", "011100"), ("010111", "101000"),
    ("011011", "100100"), ("100011", "100011"), ("010011", "010011"), ("110010", "110010"),
    ("001011", "001011"), ("101010", "101010"), ("011010", "011010"), ("111010", "000101"),
    ("110011", "001100"), ("100110", "100110"), ("010110", "010110"), ("110110", "001001"),
    ("001110", "001110"), ("101110", "010001"), ("011110", "100001"), ("101011", "010100"),
]
# 3b/4b sub-blocks (fghj) for HGF, columns RD- and RD+; 7 has a primary and an alternate form.
FOUR = [("1011", "0100"), ("1001", "1001"), ("0101", "0101"), ("1100", "0011"),
        ("1101", "0010"), ("1010", "1010"), ("0110", "0110"), ("1110", "0001")]
ALT7 = ("0111", "1000")

# Table 36-2: the special code groups, whole, columns RD- and RD+.
SPECIAL = {
    "K28.0": ("0011110100", "1100001011"), "K28.1": ("0011111001", "1100000110"),
    "K28.2": ("0011110101", "1100001010"), "K28.3": ("0011110011", "1100001100"),
    "K28.4": ("0011110010", "1100001101"), "K28.5": ("0011111010", "1100000101"),
    "K28.6": ("0011110110", "1100001001"), "K28.7": ("0011111000", "1100000111"),
    "K23.7": ("1110101000", "0001010111"), "K27.7": ("1101101000", "0010010111"),
    "K29.7": ("1011101000", "0100010111"), "K30.7": ("0111101000", "1000010111"),
}


def rd_after(block, rd):
    """Running disparity after a sub-block (36.2.4.3): rd is +1 or -1."""
    ones = block.count("1")
    zeros = len(block) - ones
    if ones > zeros or block in ("000111", "0011"):
        return +1
    if zeros > ones or block in ("111000", "1100"):
        return -1
    return rd


def index_of(group):
    return sum(1 << i for i, c in enumerate(group) if c == "1")


def encode_data(octet, rd):
    x, y = octet & 31, octet >> 5
    col = 0 if rd < 0 else 1
    six = SIX[x][col]
    rd = rd_after(six, rd)
    col = 0 if rd < 0 else 1
    if y == 7 and ((rd < 0 and x in (17, 18, 20)) or (rd > 0 and x in (11, 13, 14))):
        four = ALT7[col]
    else:
        four = FOUR[y][col]
    return six + four


def table():
    entries = [0x100] * 1024
    for octet in range(256):
        for rd in (-1, +1):
            entries[index_of(encode_data(octet, rd))] = octet
    for name, columns in SPECIAL.items():
        x, y = (int(v) for v in name[1:].split("."))
        for group in columns:
            entries[index_of(group)] = 0x100 | (y << 5) | x
    return entries


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    entries = table()
    with open(sys.argv[1], "wb") as f:
        f.write(bytes(16) + struct.pack("<II", 0x17629496, 2) + struct.pack("<1024I", *entries))
    valid = sum(1 for e in entries if e != 0x100)
    print(valid, 1024 - valid)
    return 0


if __name__ == "__main__":
    sys.exit(main())
