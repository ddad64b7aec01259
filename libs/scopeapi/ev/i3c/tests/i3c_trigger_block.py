#!/usr/bin/python3
# Builds the I3C tests' 307-byte trigger program from the four trigger-page bytes (address value,
# address mask, common command code, flags: bit 1 a command-code trigger, bit 0 any code), as the
# acquisition set-up lays it out, and compares it with what the library built.
# Input: a file of cases, each 4 trigger bytes followed by the 307 bytes built.
# Output: "cases=N" and "mismatches=M", and the first mismatch on standard error.
import sys

CASE = 4 + 307


def block(t):
    value, mask, code, flags = t
    ccc = bool(flags & 0x02)
    b = bytearray(307)
    # The packed single-state program: all zero but its bytes 3, 20, 26 and 31.
    for i in (3, 20, 26, 31):
        b[48 + i] = 0x01
    # 26 zero protocol-parameter bytes at 137, then the conditions at 163.
    c = 163
    b[c] = 0x02 if ccc else 0x01
    b[c + 1] = value
    b[c + 2] = code if ccc else 0
    b[c + 3] = 0
    b[c + 4] = mask
    b[c + 5] = (0x00 if flags & 0x01 else 0xFF) if ccc else 0
    return bytes(b)


def main():
    data = open(sys.argv[1], "rb").read()
    if len(data) % CASE:
        print("cases=0\nmismatches=1")
        return 1
    bad = 0
    for n in range(len(data) // CASE):
        case = data[n * CASE:(n + 1) * CASE]
        want = block(case[:4])
        if want != case[4:]:
            if not bad:
                at = next(i for i in range(307) if want[i] != case[4 + i])
                print("case %d byte %d: %02x, built %02x" % (n, at, want[at], case[4 + at]), file=sys.stderr)
            bad += 1
    print("cases=%d" % (len(data) // CASE))
    print("mismatches=%d" % bad)
    return 0


if __name__ == "__main__":
    sys.exit(main())
