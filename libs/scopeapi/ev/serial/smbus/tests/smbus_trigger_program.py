#!/usr/bin/python3
# Lays out the SMBus test's 307-byte raw trigger program from its parts and compares it with the
# bytes the library built: a zero header of 48 bytes; the 89-byte packed clause program of a
# single state (start state 0; state 0: event object 0, trigger, linked to itself), whose condition
# word of branch A of state 0 sits at 3, the start nibble at 20, the link nibble of state 0 at 26
# and the trigger flag at 31; 26 protocol-parameter bytes whose eighth is 0x20; 144 zero condition
# bytes.
# Input: a file of the 307 bytes built. Output: "size=N" and "mismatches=M", the first mismatch
# on standard error.
import sys


def program():
    header = bytearray(48)
    clause = bytearray(89)
    for at in (3, 20, 26, 31):
        clause[at] = 0x01
    params = bytearray(26)
    params[7] = 0x20
    conditions = bytearray(144)
    return header + clause + params + conditions


def main():
    with open(sys.argv[1], "rb") as f:
        built = f.read()
    want = program()
    print("size=%d" % len(built))
    mismatches = 0
    for i in range(max(len(built), len(want))):
        a = built[i] if i < len(built) else None
        b = want[i] if i < len(want) else None
        if a != b:
            if mismatches == 0:
                sys.stderr.write("byte %d: built %r, expected %r\n" % (i, a, b))
            mismatches += 1
    print("mismatches=%d" % mismatches)


main()
