#!/usr/bin/python3
"""An independent model of MIPI SPMI frames: for each frame of the JSON list given as the first
argument it prints one line: the clocks of the frame ('0'/'1' a clock with that SDATA level,
'S' the sequence start condition, '_' an idle gap), a space, and the records (type << 16 |
value, hexadecimal) the decoder must write for it, from the idle before it to its last field.

Frame keys: version ("1.0" or "2.0"), arb (none, "win" slave address arbitration with the A-bit,
"mpl" master priority level, "connect" a connect bit with a master ID), cmd (the command byte),
sa, data (bytes of the data fields), addr (bytes of the address fields), nrf (index of a byte
field sent as all zero with a zero parity bit), ack (acknowledge level), level (the clock 1-3 a
bus ownership transfer claims at)."""
import json
import sys

IDLE, START, CBIT, ABIT, SSC, CMD, DATA, NRF, PAR, BP, ACK = 23, 0, 1, 2, 5, 6, 8, 9, 10, 11, 12
MPA, ARBSA, MID, SA, REG, UNDEF, BH, TBOLVL, TBOMID, CONNMID = 16, 18, 19, 20, 21, 24, 25, 26, 27, 28


def code(t, v=0):
    return t << 16 | v


def bits(v, n):
    return format(v, "0%db" % n)


def parity_bit(s):
    return "0" if s.count("1") % 2 else "1"


def fields_of(cmd, v2):
    """The command's group and its fields after the parity: ('a', n) address bytes, ('d', n) data
    bytes, 'bp', 'ack', 'undef', 'tbo'."""
    ack = ["bp", "ack", "bp"] if v2 else ["bp"]
    if cmd & 0xF0 == 0x00:
        return 1, [("a", 1), ("d", (cmd & 0xF) + 1)] + ack
    if 0x10 <= cmd <= 0x13:
        return 1, ack
    if cmd == 0x14:
        return 1, [("d", 1), "bp", ("d", 1), "bp"] * 4
    if cmd == 0x15:
        return 3, [("a", 1), "bp", ("d", 1), "bp"]
    if cmd == 0x16:
        return 3, [("a", 1), ("d", 1)] + ack
    if cmd in (0x17, 0x18, 0x19, 0x1D, 0x1E, 0x1F):
        return 0, ["undef"]
    if cmd == 0x1A:
        return 0, ["bp", "tbo"]
    if cmd in (0x1B, 0x1C):
        return (2 if cmd == 0x1B else 1), ["bp", ("d", 10), "bp"]
    if cmd & 0xF0 == 0x20:
        return 1, [("a", 1), "bp", ("d", (cmd & 0xF) + 1), "bp"]
    if cmd & 0xF8 == 0x30:
        return 1, [("a", 2), ("d", (cmd & 7) + 1)] + ack
    if cmd & 0xF8 == 0x38:
        return 1, [("a", 2), "bp", ("d", (cmd & 7) + 1), "bp"]
    if cmd & 0xE0 == 0x40:
        return 1, [("d", 1)] + ack
    if cmd & 0xE0 == 0x60:
        return 1, ["bp", ("d", 1), "bp"]
    return 1, ack  # register 0 write


def frame(f):
    v2 = f.get("version", "2.0") != "1.0"
    cmd, sa = f["cmd"], f.get("sa", 0)
    out, codes = "_", []
    arb = f.get("arb")
    if arb:
        codes.append(code(IDLE))
        if arb == "win":
            out += "1" + "0" + "0" + "1" + "0" + "".join(b + "0" for b in bits(sa, 4))
            codes += [code(START), code(BP), code(CBIT, 0), code(ABIT, 1), code(BP), code(ARBSA, sa)]
        elif arb == "mpl":
            i = f.get("mpl", 1)
            out += "1" + "0" + "0" + "0" + "0" * i + "1"
            codes += [code(START), code(BP), code(CBIT, 0), code(ABIT, 0), code(MPA, 0x10 | i)]
        elif arb == "connect":
            m = f.get("mid", 2)
            out += "1" + "0" + "1" + bits(m, 2) + "0" + "1" + "0" + "".join(b + "0" for b in bits(sa, 4))
            codes += [code(START), code(BP), code(CBIT, 1), code(CONNMID, m), code(BP), code(ABIT, 1), code(BP),
                      code(ARBSA, sa)]
    else:
        codes.append(code(IDLE))
    group, fields = fields_of(cmd, v2)
    head = bits(sa, 4) + bits(cmd, 8)
    p = parity_bit(head)
    out += "S" + head + p
    codes.append(code(SSC))
    codes.append(code(IDLE))
    if group == 1:
        codes.append(code(SA, sa))
    elif group in (2, 3):
        codes.append(code(MID, sa))
    codes.append(code(CMD, cmd))
    codes.append(code(PAR, (head + p).count("1")))
    data = list(f.get("data", []))
    addr = list(f.get("addr", []))
    nrf = f.get("nrf", -1)
    index = 0
    for fl in fields:
        if fl == "bp":
            out += "0"
            codes.append(code(BP))
        elif fl == "ack":
            a = f.get("ack", 1)
            out += str(a)
            codes.append(code(ACK, a))
        elif fl == "undef":
            out += "0"
            codes.append(code(UNDEF))
        elif fl == "tbo":
            c = f.get("level", 1)
            m = f.get("mid", 1)
            clocks = "0" * (c - 1) + "1"
            rest = bits(m, 2) + "00000000"[: 10 - c - 2]
            out += clocks + rest
            codes.append(code(TBOLVL, 3 - c))
            codes.append(code(TBOMID, m))
            codes.append(code(BP))
            codes.append(code(PAR, (clocks + rest)[:9].count("1")))
            codes.append(code(BH))
        else:
            kind, n = fl
            for _ in range(n):
                byte = (addr.pop(0) if addr else 0x5A) if kind == "a" else (data.pop(0) if data else 0xA5)
                b = bits(byte, 8)
                pb = parity_bit(b)
                if index == nrf:
                    b, pb, byte = "00000000", "0", 0
                out += b + pb
                t = REG if kind == "a" else DATA
                if byte == 0 and pb == "0":
                    codes.append(code(NRF))
                else:
                    codes.append(code(t, byte))
                    codes.append(code(PAR, (b + pb).count("1")))
                index += 1
    return out, codes


def main():
    for f in json.loads(sys.argv[1]):
        out, codes = frame(f)
        print(out, " ".join("%08x" % c for c in codes))


if __name__ == "__main__":
    main()
