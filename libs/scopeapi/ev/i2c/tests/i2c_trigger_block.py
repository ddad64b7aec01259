#!/usr/bin/python3
# Builds the I2C test's 307-byte raw trigger program from the trigger settings bytes, as the
# configuration of the I2C test lays it out, and compares it with what the library built.
# Input: a file of cases, each 25 trigger bytes followed by the 307 bytes built.
# Output: "cases=N" and "mismatches=M", and the first mismatch on standard error.
import sys

CASE = 25 + 307


def packed_clause():
    # The single-state program (start state 0; state 0: event object 0, trigger, linked to
    # itself) in the 89-byte firmware form: condition word of branch A of state 0 at 3, the
    # start nibble at 20, the link nibble of state 0 at 26, the trigger flag byte at 31.
    p = bytearray(89)
    p[3] = 0x01
    p[20] = 0x01
    p[26] = 0x01
    p[31] = 0x01
    return p


def condition_area(t):
    c = bytearray(144)
    b22 = t[22]
    c[0] = (t[0] & 3) | ((((b22 >> 2) & 1) ^ 1) << 2) | ((((b22 >> 1) & 1) ^ 1) << 3) \
        | ((t[15] & 1) << 5) | ((t[16] & 1) << 6) | ((b22 & 1) << 7)
    c[1:7] = t[1:7]
    c[7] = (t[18] & 7) | ((t[19] & 7) << 4)
    k_enable = 0
    for i in range(1, 5):
        if t[10 + i] != 0:
            k_enable = i
    nib = t[21] & 0xF
    k_nibble = 0
    for bit in range(4):
        if nib >> bit & 1:
            k_nibble = 4 - bit
            break
    k = max(k_enable, k_nibble)
    c[8] = (t[17] + k) & 0xFF
    values = bytearray(t[7:11])
    enables = bytearray(t[11:15])
    lo, hi = t[20] & 0xF, nib
    if 1 <= k <= 3:
        s = 4 - k
        values = bytearray(s) + values[:k]
        enables = bytearray(s) + enables[:k]
        lo >>= s
        hi >>= s
    c[9:13] = values
    c[13:17] = enables
    c[17] = lo | (hi << 4)
    return c


def block(t):
    b = bytearray(48)
    b += packed_clause()
    b += bytearray(26)
    b += condition_area(t)
    b += bytearray(307 - len(b))
    assert len(b) == 307
    return b


data = open(sys.argv[1], 'rb').read()
count = len(data) // CASE
bad = 0
for n in range(count):
    chunk = data[n * CASE:(n + 1) * CASE]
    want = block(chunk[:25])
    got = chunk[25:]
    if want != got:
        if bad == 0:
            first = next(i for i in range(307) if want[i] != got[i])
            print("case %d byte %d: want %02x got %02x" % (n, first, want[first], got[first]), file=sys.stderr)
        bad += 1
print("cases=%d" % count)
print("mismatches=%d" % bad)
