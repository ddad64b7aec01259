#!/usr/bin/env python3
"""Writes MIPI RFFE command sequences as the data words of the analyser's RFFE engine, one case
a line, with the records the module is to list for them:

    name words expected

words: comma-separated hexadecimal data words, a "t" after a word marks it as the trigger
point; expected: the records, " / "-separated (or "none"), each
type|SA/MID|byte count|address|mask|data|error|information|status, with "-" for an empty cell,
byte cells as hexadecimal (a keyed cell as K, its four key bytes, ":" and the data).

The words follow the engine's layout: bit 12 a byte is present, 11 the sequence start (the
first word carries SA bits 3..1 in bits 3..1 and SA bit 0 in bit 0), 10 the bus park that ends
the sequence, 9 an interrupt response slot, 8..1 the frame byte, 14..13 the error code (1 parity,
2 frame, 3 bus park). The records are worked out here from the RFFE command encodings: command
frame 1DDDDDDD Register 0 Write, 011AAAAA Register Read, 010AAAAA Register Write, 00111BBB and
00110BBB Extended Register Read and Write Long, 0010BBBB and 0000BBBB Extended Register Read and
Write, 0x1F Interrupt Summary and Identification, 0x1E Master Ownership Handover, 0x1D and 0x1C
Master Write and Read, 0x1B and 0x1A Master Context Transfer Write and Read, 0x19 Masked Write,
0x10-0x18 reserved."""

SLAVES = ["Broadcast Slave ID (0)", "Spare (1)", "Spare (2)", "LNA Module 1 (3)", "Spare (4)",
          "Power Control Module 1 (5)", "Spare (6)", "Antenna Tuning Module 1 (7)", "Spare (8)", "Spare (9)",
          "Antenna Switch Module 2 (A)", "Antenna Switch Module 1 (B)", "Spare (C)", "Spare (D)",
          "PA Module 2 (E)", "PA Module 1 (F)"]
ERRORS = ["", "Parity Error", "Frame Error", "BP Error"]

SSC, BYTE, END, INT = 1 << 11, 1 << 12, 1 << 10, 1 << 9


def err(code):
    return code << 13


def start(sa):
    return SSC | BYTE | ((sa >> 1) & 7) << 1 | (sa & 1)


def byte(v):
    return BYTE | v << 1


def command_type(c):
    if c & 0x80:
        return 1
    if c >> 5 == 3:
        return 2
    if c >> 5 == 2:
        return 3
    if c >> 3 == 7:
        return 4
    if c >> 3 == 6:
        return 5
    if c >> 4 == 2:
        return 6
    if c >> 4 == 0:
        return 7
    return {0x1F: 8, 0x1E: 9, 0x1D: 10, 0x1C: 11, 0x1B: 12, 0x1A: 13, 0x19: 14}.get(c, 0)


def hx(bs):
    return "".join("%02X" % b for b in bs)


def keyed(sa, t, addr, data):
    return "K%02X%02X%02X%02X:%s" % (sa, t, addr >> 8, addr & 0xFF, hx(data))


def record(buf, error=""):
    """The record of the collected bytes (SA, command, frames), as the module lists it."""
    n = len(buf)
    sa = buf[0] & 0xF
    t = command_type(buf[1]) if n >= 2 else 0
    cells = ["-"] * 8
    cells[0] = "MID (%X)" % sa if 9 <= t <= 13 else SLAVES[sa]
    full = True
    b = buf
    if t == 1:
        cells[5] = "%02X" % (b[1] & 0x7F)
    elif t in (2, 3):
        cells[3] = "%02X" % (b[1] & 0x1F)
        cells[5] = keyed(sa, t, b[1] & 0x1F, b[2:])
    elif t in (6, 7):
        cells[2] = "%X" % (b[1] & 0xF)
        if n >= 3:
            cells[3] = "%02X" % b[2]
            cells[5] = keyed(sa, t, b[2], b[3:])
        else:
            full = False
    elif t in (4, 5):
        cells[2] = "%X" % (b[1] & 7)
        if n >= 4:
            cells[3] = hx(b[2:4])
            cells[5] = keyed(sa, t, b[2] << 8 | b[3], b[4:])
        else:
            full = False
    elif t == 8:
        cells[5] = hx(b[2:])
    elif t == 9:
        if n >= 3:
            cells[5] = "%02X" % b[2]
    elif t in (10, 11):
        if n >= 3:
            cells[3] = "%02X" % b[2]
            if n >= 4:
                cells[5] = keyed(sa, t, b[2], b[3:])
        else:
            full = False
    elif t in (12, 13):
        if n >= 3:
            cells[2] = "%X" % b[2]
        if n >= 4:
            cells[3] = "%02X" % b[3]
            cells[5] = hx(b[4:])
        else:
            full = False
    elif t == 14:
        if n >= 3:
            cells[3] = "%02X" % b[2]
        if n >= 4:
            cells[4] = "%X" % b[3]
            cells[5] = keyed(sa, t, b[2], b[4:])
        else:
            full = False
    if t != 0 and full:
        cells[6], cells[7] = "", ""
    if error:
        cells[6] = error
    typetext = "-" if t == 0 else str(t)
    return [typetext, cells[0], cells[2], cells[3], cells[4], cells[5], cells[6], cells[7],
            "0" if error else "15"]


def text(rec):
    return "|".join(rec)


def seq(sa, data, end=True, trig=None):
    words = [("%X" % start(sa))] + ["%X" % byte(v) for v in data]
    if trig is not None:
        words[trig] += "t"
    if end:
        words.append("%X" % END)
    return words


def marked(rec):
    rec = list(rec)
    rec[8] = str(int(rec[8]) | 0x80)
    return rec


cases = []


def case(name, words, records):
    cases.append((name, words, [text(r) for r in records]))


def simple(name, sa, data):
    case(name, seq(sa, data), [record([sa] + data)])


simple("register0-write", 0xE, [0x80 | 0x55])
simple("register-read", 5, [0x7C, 0x85])
simple("register-write", 5, [0x5C, 0xAB])
simple("register-write-no-data", 3, [0x41])
simple("extended-write", 7, [0x02, 0x10, 1, 2, 3])
simple("extended-read", 0xB, [0x21, 0x1E, 0x34, 0x5A])
simple("extended-read-ends-early", 0xB, [0x21])
simple("extended-write-long", 0xA, [0x31, 0x12, 0x34, 0xDE, 0xAD])
simple("extended-read-long", 0xF, [0x3F, 0x00, 0x40] + list(range(8)))
simple("extended-read-long-no-address", 0xF, [0x3F, 0x00])
simple("masked-write", 0xF, [0x19, 0x2D, 0x0F, 0x81])
simple("masked-write-no-mask", 0xF, [0x19, 0x2D])
simple("ownership-handover", 2, [0x1E, 0x09])
simple("master-write", 1, [0x1D, 0x20, 0x11, 0x22])
simple("master-read-address-only", 3, [0x1C, 0x20])
simple("context-transfer-write", 1, [0x1B, 2, 0x30, 0xAA, 0xBB])
simple("context-transfer-read-count-only", 1, [0x1A, 4])
for code in range(0x10, 0x19):
    simple("reserved-%02X" % code, 4, [code, 0x01])
# The slave address 5 is byte value 2 with the low bit 1.
case("slave-address-low-bit", ["%X" % (SSC | BYTE | 2 << 1 | 1), "%X" % byte(0x7C), "%X" % byte(0x85), "%X" % END],
     [record([5, 0x7C, 0x85])])
# Interrupt Summary and Identification: the first response slot is the command's own; the 15
# slots after it each give a requester's bits.
slots = [(k * 7) & 3 for k in range(16)]
isi = seq(0, [0x1F], end=False) + ["%X" % (INT | (v | 0xFC) << 1) for v in slots] + ["%X" % END]
case("interrupt-summary", isi, [record([0, 0x1F] + slots[1:])])
# Errors: inside a sequence, and outside one after a record (repeating it) or after a frame error.
case("parity-error-in-sequence", seq(5, [0x5C]) [:-1] + ["%X" % (byte(0xAB) | err(1)), "%X" % END],
     [record([5, 0x5C, 0xAB], "Parity Error")])
prev = record([5, 0x7C, 0x85])
case("parity-error-outside", seq(5, [0x7C, 0x85]) + ["%X" % err(1)],
     [prev, prev[:6] + ["Parity Error"] + prev[7:8] + ["0"]])
case("frame-error-outside", seq(5, [0x7C, 0x85]) + ["%X" % err(2)],
     [prev, ["-", "-", "-", "-", "-", "-", "Frame Error", prev[7], "0"]])
case("two-errors-one-sequence", seq(6, [0x5C], end=False) + ["%X" % (byte(0x01) | err(1)), "%X" % (END | err(3))],
     [record([6, 0x5C, 0x01], "Parity ErrorBP Error")])
# Ends: a missing bus park closes at the next sequence start or at the end of the capture.
case("missing-end", seq(5, [0x5C, 0x01], end=False) + seq(5, [0x7C]),
     [record([5, 0x5C, 0x01]), record([5, 0x7C])])
case("open-at-capture-end", seq(9, [0x45, 0x66], end=False), [record([9, 0x45, 0x66])])
case("address-only", seq(5, []), [record([5])])
case("trigger-in-sequence", seq(5, [0x5C, 0xAB], trig=1), [marked(record([5, 0x5C, 0xAB]))])
# The buffer holds 1024 bytes: a sequence of 1023 is listed, one of 1024 is dropped when its
# end arrives, and the next sequence is listed as usual.
long_data = [0x00, 0x00] + [k & 0xFF for k in range(1021)]
case("buffer-1023", seq(7, [0x37] + long_data[:1021]), [record([7, 0x37] + long_data[:1021])])
case("buffer-1024-dropped", seq(7, [0x37] + long_data[:1022]) + seq(5, [0x5C, 0x01]), [record([5, 0x5C, 0x01])])

for name, words, recs in cases:
    print(name, ",".join(words), " / ".join(recs) if recs else "none")
