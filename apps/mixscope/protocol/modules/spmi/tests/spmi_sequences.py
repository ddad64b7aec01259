#!/usr/bin/env python3
"""Writes MIPI SPMI command sequences as the data words of the analyser's SPMI engine, one case
a line, with the records the module is to list for them:

    name<TAB>words<TAB>expected

words: comma-separated hexadecimal data words, a "t" after a word marks it as the trigger
point; a case named "v1-..." is decoded as SPMI 1.0, "aoff-..." with arbitration off; expected:
the records, " / "-separated (or "none"), each
arbitration|command|address|register|byte count|data|error|status, with "-" for an empty cell
and the data as K, its four key bytes, ":" and the data bytes in hexadecimal.

The words follow the engine's layout: bit 15 a transfer start, 10 a master-priority
arbitration result (one bit per level in bits 3..0), 11 a slave arbitration result (the
address in bits 7, 5, 3, 1), 9 the sequence start, 16 a bus frame in bits 8..0 (data bits 8..1
and the odd-parity bit 0), 17 an acknowledge frame with its code in bits 20..18 (2 no
acknowledge), 14 the bus park. The records are worked out here from the SPMI command set:
0000BBBB Extended Register Write, 0x10 Reset, 0x11 Sleep, 0x12 Shutdown, 0x13 Wakeup, 0x14
Authenticate, 0x15 Master Read, 0x16 Master Write, 0x1A Transfer Bus Ownership, 0x1B and 0x1C
Device Descriptor Block Master and Slave Read, 0010BBBB Extended Register Read, 00110BBB and
00111BBB Extended Register Write and Read Long, 010AAAAA and 011AAAAA Register Write and Read,
1DDDDDDD Register 0 Write; 0x17-0x19 and 0x1D-0x1F are reserved."""

TS, MARB, SARB, SS, FRAME, ACK, END = 1 << 15, 1 << 10, 1 << 11, 1 << 9, 1 << 16, 1 << 17, 1 << 14

# code: (short name, address kind, record type, register frames, fixed data bytes)
def command(c):
    if c & 0x80:
        return ("R0W", "SA", 4, 0, 0)
    if c >> 5 == 3:
        return ("RR", "SA", 4, 0, 1)
    if c >> 5 == 2:
        return ("RW", "SA", 4, 0, 1)
    if c >> 3 == 7:
        return ("ERRL", "SA", 4, 2, None)
    if c >> 3 == 6:
        return ("ERWL", "SA", 4, 2, None)
    if c >> 4 == 2:
        return ("ERR", "SA", 4, 1, None)
    if c >> 4 == 0:
        return ("ERW", "SA", 4, 1, None)
    return {0x10: ("RST", "SA", 13, 0, 0), 0x11: ("Sleep", "SA", 13, 0, 0), 0x12: ("Shutdown", "SA", 13, 0, 0),
            0x13: ("Wakeup", "SA", 13, 0, 0), 0x14: ("AuthN", "SA", 13, 0, 8), 0x15: ("MR", "MID", 4, 1, 1),
            0x16: ("MW", "MID", 4, 1, 1), 0x1A: ("TBO", "", 13, 0, 0),
            0x1B: ("DD Block Master Read", "MID", 2, 0, 10),
            0x1C: ("DD Block Slave Read", "SA", 2, 0, 10)}.get(c, ("Resv.", "", 6, 0, 0))


def frame(v, bad=False):
    p = 0 if bin(v).count("1") % 2 else 1
    return FRAME | v << 1 | (p ^ (1 if bad else 0))


def cmd_word(sa, c, bad=False):
    p = 0 if (bin(c).count("1") + bin(sa).count("1")) % 2 else 1
    return FRAME | c << 1 | (p ^ (1 if bad else 0))


MPL = {1: "MPL0", 2: "MPL1", 4: "MPL2", 8: "MPL3"}


def seq(arb, sa, c, frames, bad=False, ack=None, end=True, trig=False, version=2):
    """Words of one sequence and its record (arb: ("M", bits), ("S", address) or None)."""
    w = []
    cell0 = "-"
    if arb:
        w.append(TS)
        if arb[0] == "M":
            w.append(MARB | arb[1])
            cell0 = MPL.get(arb[1], "-")
        else:
            a = arb[1]
            w.append(SARB | (a >> 3 & 1) << 7 | (a >> 2 & 1) << 5 | (a >> 1 & 1) << 3 | (a & 1) << 1)
            cell0 = "SA(%X)" % a
    w += [SS, FRAME | sa, (cmd_word(sa, c, bad), trig)]
    w += [frame(f) for f in frames]
    if ack is not None:
        w.append(ACK | ack << 18)
    if end:
        w.append(END)
    name, kind, rtype, regframes, fixed = command(c)
    shown = name + ("*" if bad else "")
    addr = "%s(%X)" % (kind, sa) if kind else "-"
    reg, count, data = "-", "-", []
    reg_value = 0
    if c >> 5 in (2, 3):
        reg_value = c & 0x1F
        reg = "%02X" % reg_value
    expected = fixed
    if name in ("ERW", "ERR"):
        n = c & 0x0F
        count, expected = "%d(%d)" % (n, n + 1), n + 1
    if name in ("ERWL", "ERRL"):
        n = c & 0x07
        count, expected = "%d(%d)" % (n, n + 1), n + 1
    rest = list(frames)
    if regframes == 1 and rest:
        reg_value = rest.pop(0)
        reg = "%02X" % reg_value
    elif regframes == 2 and len(rest) >= 2:
        reg_value = rest[0] << 8 | rest[1]
        reg = "%04X" % reg_value
        rest = rest[2:]
    if name == "R0W":
        data, expected = [c & 0x7F], 1
    elif name == "TBO":
        data = []
    else:
        data = rest[:expected]
    dcell = "-"
    if expected and len(data) == expected:
        key = [sa if kind else 0, c, reg_value >> 8, reg_value & 0xFF]
        dcell = "K" + "".join("%02X" % k for k in key) + ":" + "".join("%02X" % d for d in data)
    nack = ack == 2 and version >= 2
    status = 0 if nack else rtype
    if trig:
        status |= 0x80
    rec = "|".join([cell0, shown, addr, reg, count, dcell, "NACK" if nack else "", str(status)])
    return w, [rec]


cases = []


def case(name, parts):
    words, recs = [], []
    for w, r in parts:
        words += w
        recs += r
    cases.append((name, words, recs))


M1, M2, S3 = ("M", 1), ("M", 2), ("S", 3)
# Each of the 23 rows of the command set, won by master-priority level 0.
case("erw", [seq(M1, 3, 0x0B, [0x12] + list(range(0x20, 0x2C)))])
case("reset", [seq(M1, 3, 0x10, [])])
case("sleep", [seq(M1, 3, 0x11, [])])
case("shutdown", [seq(M1, 3, 0x12, [])])
case("wakeup", [seq(M1, 3, 0x13, [])])
case("authenticate", [seq(M1, 5, 0x14, [1, 2, 3, 4, 5, 6, 7, 8])])
case("master-read", [seq(M1, 2, 0x15, [0x21, 0x99])])
case("master-write", [seq(M1, 1, 0x16, [0x22, 0x98])])
for code in (0x17, 0x18, 0x19, 0x1D, 0x1E, 0x1F):
    case("reserved-%02x" % code, [seq(M1, 6, code, [])])
case("tbo", [seq(M1, 6, 0x1A, [0x55])])
case("ddb-master", [seq(M1, 1, 0x1B, list(range(10)))])
case("ddb-slave", [seq(M1, 9, 0x1C, list(range(10, 20)))])
case("err", [seq(M1, 3, 0x21, [0x40, 0x11, 0x22])])
case("erwl", [seq(M2, 4, 0x31, [0x12, 0x34, 0xAA, 0xBB])])
case("errl", [seq(M2, 4, 0x38, [0xFE, 0x01, 0x77])])
case("rw", [seq(M1, 3, 0x45, [0xA5])])
case("rr", [seq(M1, 3, 0x7F, [0x5A])])
case("r0w", [seq(M1, 2, 0x85, [])])
# Arbitration: slave arbitration, and master-priority bits that name no single level.
case("slave-arbitration", [seq(S3, 3, 0x45, [0x01])])
case("master-bits-3", [seq(("M", 3), 3, 0x45, [0x01])])
case("mpl3", [seq(("M", 8), 3, 0x45, [0x01])])
# Parity: a bad command parity bit marks the command; bad data parity is not shown.
case("command-parity", [seq(M1, 3, 0x0B, [0x12] + list(range(12)), bad=True)])
case("data-parity", [([TS, MARB | 1, SS, FRAME | 3, cmd_word(3, 0x45), frame(0xA5, True), END],
                      ["MPL0|RW|SA(3)|05|-|K03450005:A5||4"])])
# Acknowledge frames: no acknowledge only counts in SPMI 2.0.
case("nack", [seq(M1, 3, 0x10, [], ack=2)])
case("ack-ok", [seq(M1, 3, 0x10, [], ack=1)])
case("v1-nack", [seq(M1, 3, 0x10, [], ack=2, version=1)])
# Arbitration off: sequences start at the sequence start.
case("aoff-two", [seq(None, 3, 0x45, [0x01]), seq(None, 5, 0x7C, [0x02])])
# Open ends: missing data leaves the data cell empty; a sequence open at the end is listed.
case("short-data", [([TS, MARB | 1, SS, FRAME | 3, cmd_word(3, 0x01), frame(0x10), frame(0xAA), END],
                     ["MPL0|ERW|SA(3)|10|1(2)|-||4"])])
case("open-at-end", [seq(M1, 3, 0x45, [0x66], end=False)])
case("trigger", [seq(M1, 3, 0x45, [0x66], trig=True)])
case("incomplete-before-command", [([TS, MARB | 1, SS, FRAME | 3], [])])

for name, words, recs in cases:
    out = []
    for w in words:
        if isinstance(w, tuple):
            out.append("%X%s" % (w[0], "t" if w[1] else ""))
        else:
            out.append("%X" % w)
    print("\t".join([name, ",".join(out), " / ".join(recs) if recs else "none"]))
