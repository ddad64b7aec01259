#!/usr/bin/python3
"""An independent model of MIPI RFFE frames: for each frame described in the JSON list given as
the first argument it prints one line: the frame's bits after the SSC ('0'/'1' driven by the
master, 'a'/'b' by the slave), a space, and the record codes the decoder must write for it
(hexadecimal, space-separated): SSC, slave address, command and its fields, parity records,
bus park and the frame-end marker.

Frame keys: cmd (reg0w, regw, regr, extw, extr, extwl, extrl, maskw, ctxr, ctxw, mr, mw, moh),
sa, addr, data (list of bytes), mask, bc (byte count to send, default len(data) - 1),
park (bus park level the slave leaves after the address of a read, default 0), slow (read
data clocked slowly enough for the slow-read flag)."""
import json
import sys

SSC = 0x40000000
CP, AP, DP = 0x20000000, 0x10000000, 0x08000000
SA, CMD, BC = 0x04000000, 0x02000000, 0x01000000
ADDR, UPPER, LOWER, DATA = 0x00800000, 0x00400000, 0x00200000, 0x00100000
BP_LOW, BP_HIGH, MASK = 0x00040000, 0x00020001, 0x00000800
PERR, BCERR, SLOW, MIDF, END = 0x80000, 0x4000, 0x200, 0x400, 0x80002000


def bits(value, n):
    return format(value, "0%db" % n)


def ones(s):
    return sum(c in "1b" for c in s)


def parity(s):
    # odd parity: the parity bit makes the count of ones odd
    return "0" if ones(s) % 2 else "1"


def slave(s):
    return s.replace("0", "a").replace("1", "b")


def frame(f):
    cmd = f["cmd"]
    sa = f.get("sa", 0)
    data = f.get("data", [])
    slow = SLOW if f.get("slow") else 0
    codes = [SSC]
    out = ""

    def command(byte, kind, extra=(), parity_record=True, master=False):
        nonlocal out
        head = bits(sa, 4) + bits(byte, 8)
        p = parity(head)
        out += head + p
        codes.append(SA | sa | (MIDF if master else 0))
        codes.append(CMD | kind)
        codes.extend(extra)
        if parity_record:
            codes.append(CP | int(p))

    def field(byte, kind, par, read=False, flags=0):
        nonlocal out
        b = bits(byte, 8)
        p = parity(b)
        out += slave(b + p) if read else b + p
        codes.append(kind | byte | flags)
        codes.append(par | int(p))

    def park(level=0):
        nonlocal out
        out += "b" if level else "a"
        codes.append(BP_HIGH if level else BP_LOW)

    if cmd == "reg0w":
        d = f["data"][0] & 0x7F
        head = bits(sa, 4) + "1" + bits(d, 7)
        p = parity(head)
        out = head + p
        codes += [SA | sa, CMD | 64, DATA | d, DP | int(p)]
    elif cmd in ("regw", "regr"):
        a = f["addr"] & 0x1F
        kind = 16 if cmd == "regw" else 32
        command((0x40 if kind == 16 else 0x60) | a, kind, [ADDR | a])
        if kind == 32:
            park(f.get("park", 0))
        field(data[0], DATA, DP, read=kind == 32)
    elif cmd in ("extw", "extr"):
        bc = f.get("bc", len(data) - 1)
        kind = 1 if cmd == "extw" else 2
        command((0x00 if kind == 1 else 0x20) | bc, kind, [BC | bc | (BCERR if bc + 1 != len(data) else 0)])
        field(f["addr"], ADDR, AP)
        if kind == 2:
            park(f.get("park", 0))
        for d in data:
            field(d, DATA, DP, read=kind == 2, flags=slow if kind == 2 else 0)
    elif cmd in ("extwl", "extrl"):
        bc = f.get("bc", len(data) - 1)
        kind = 4 if cmd == "extwl" else 8
        command((0x30 if kind == 4 else 0x38) | bc, kind, [BC | bc | (BCERR if bc + 1 != len(data) else 0)])
        field(f["addr"] >> 8, UPPER, AP)
        field(f["addr"] & 0xFF, LOWER, AP)
        if kind == 8:
            park(f.get("park", 0))
        for d in data:
            field(d, DATA, DP, read=kind == 8, flags=slow if kind == 8 else 0)
    elif cmd == "maskw":
        command(0x19, 257)
        field(f["addr"], ADDR, AP)
        field(f["mask"], MASK, AP)
        field(data[0], DATA, DP)
    elif cmd in ("ctxr", "ctxw"):
        kind = 262 if cmd == "ctxr" else 261
        command(0x1A if kind == 262 else 0x1B, kind, master=True)
        field(len(data) - 1, BC, AP)
        field(f["addr"], ADDR, AP)
        if kind == 262:
            park(0)
        for d in data:
            field(d, DATA, DP, read=kind == 262, flags=slow if kind == 262 else 0)
    elif cmd == "mr":
        command(0x1C, 260, master=True)
        field(f["addr"], ADDR, AP)
        park(0)
        field(data[0], DATA, AP, read=True, flags=slow)
        field(data[1], DATA, DP)
    elif cmd == "mw":
        command(0x1D, 259, master=True)
        field(f["addr"], ADDR, AP)
        field(data[0], DATA, AP)
        field(data[1], DATA, DP)
    elif cmd == "moh":
        command(0x1E, 258, master=True)
        park(0)
        # closed by the master's bus park bit, at the command's pace: no slow-read flag
        field(data[0], DATA, DP, read=True, flags=MIDF)
    else:
        raise SystemExit("unknown command " + cmd)
    out += "0"  # the bus park cycle that ends the frame
    codes += [BP_LOW, END]
    return out, codes


def main():
    frames = json.loads(sys.argv[1])
    for f in frames:
        out, codes = frame(f)
        print(out, " ".join("%08x" % c for c in codes))


if __name__ == "__main__":
    main()
