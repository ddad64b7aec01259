#!/usr/bin/env python3
"""A model of the BiSS-C control communication as the analyser's BiSS-C engine reports it: one
data word per BiSS cycle, bit 4 set (the cycle strobe), bit 1 the cycle's CDM bit (master),
bit 0 its CDS bit (slave), bits 7..5 an error state of the instrument (1 "Read/Write",
2 "IDA != IDS", 3 "CRC-6", 4 "CRC-4"; 5-7 have no text).

It writes control frames (register reads and writes, commands) as such words and works out,
from the frame rules, the records the module is to list, one case a line:

    name<TAB>words<TAB>expected

words: comma-separated hexadecimal data words; expected: the records, " / "-separated (or
"none"), each cts|id|address|status|data|error|information|flags with "-" for an empty cell,
numbers in upper-case hexadecimal and the data bytes as hexadecimal pairs.

Frame layout (bit k is the k-th cycle after the start cycle, whose CDM bit is 1):
  CDM  1 CTS (1 register access, 0 command)
       register access: 2-4 ID, 5-11 address, 12-15 CRC, 16 R, 17 W
       command: 2-9 command ID, 10-11 command, 12-15 CRC; then either 16-17 = 11 (broadcast)
       or 16-25 = 1000000001 (addressed, the IDA on CDS 17-24)
  CDS  1-8 IDL (a 1 at bit 9 makes it a nine-bit IDL taking the place of the last field)
       register access: 17-18 status (1 write, 2 read: data follows; 0 and 3 end the frame)
  Data (register access): each byte fills fourteen cycles, its eight bits MSB first (CDM for a
  write, CDS for a read), the fourteenth cycle's CDM telling whether another byte follows. The
  first written byte follows the status cycle at once; every other byte has one lead cycle.
  A CDM 1 with CDS 0 right where a byte starts is a pause and is not counted.
"""

STROBE = 1 << 4


def cyc(cdm, cds, err=0):
    return STROBE | (cdm & 1) << 1 | (cds & 1) | (err & 7) << 5


def bits(v, n):
    return [(v >> (n - 1 - i)) & 1 for i in range(n)]


def register(ident, address, status, data=(), idl=0x5A, long_idl=False, crc=0, rw=(0, 1)):
    """A register access: its words (without the idle cycles around it)."""
    cdm = [1] + bits(ident, 3) + bits(address, 7) + bits(crc, 4) + list(rw)        # cycles 1..17
    cds = bits(idl, 8) + [1 if long_idl else 0] + [0] * 7 + bits(status, 2)       # cycles 1..18
    words = [cyc(1, 0)]
    for k in range(1, 19):
        words.append(cyc(cdm[k - 1] if k <= 17 else 0, cds[k - 1]))
    read = status == 2
    for i, byte in enumerate(data if status in (1, 2) else ()):
        more = 1 if i + 1 < len(data) else 0
        body = []
        if read:
            body.append((0, 0))                                   # lead
            body += [(0, b) for b in bits(byte, 8)]
            body += [(0, 0)] * 4
        else:
            if i > 0:
                body.append((0, 1))                               # lead
            body += [(b, 1) for b in bits(byte, 8)]
            body += [(0, 1)] * (4 if i > 0 else 5)
        body.append((more, 0 if read else 1))
        words += [cyc(m, s) for m, s in body]
    return words


def command(cid, cmd, broadcast, ida=0, idl=0x33, long_idl=False, crc=0):
    cdm = [0] + bits(cid, 8) + bits(cmd, 2) + bits(crc, 4)                      # cycles 1..15
    if broadcast:
        cdm += [1, 1]
    else:
        cdm += [1] + [0] * 8 + [1]                                                # cycles 16..25
    cds = bits(idl, 8) + [1 if long_idl else 0] + [0] * 7
    if not broadcast:
        cds += bits(ida, 8) + [0]                                                 # cycles 17..25
    cds += [0] * (len(cdm) - len(cds))
    return [cyc(1, 0)] + [cyc(m, s) for m, s in zip(cdm, cds)]


IDLE = [cyc(0, 0), cyc(0, 0)]

# ---- the decoder model ----------------------------------------------------------------------

TABLE = [  # tag, cell (or 'hold', 'data'), text
    (0x80000000, 0, None), (0x40000000, 1, None), (0x20000000, 2, None), (0x02000000, 1, None),
    (0x01000000, 2, None), (0x400000, 6, "IDL = %02X;"), (0x200000, 6, "IDL = %03X;"),
    (0x100000, 6, "IDA = %02X;"), (0x80000, "hold", None), (0x40000, 3, None),
    (0x20000, 6, " Broadcast Command; "), (0x10000, 6, " Addressed Command; "),
    (0x8000, "data", None), (0x4000, "data", None)]
ERRORS = ["", "Read/Write", "IDA != IDS", "CRC-6", "CRC-4"]


class Model:
    def __init__(self):
        self.records = []
        self.clear()
        self.error_text = ""

    def clear(self):
        self.infr = False
        self.end = False
        self.stage = 0
        self.cts = -1
        self.read = False
        self.a = self.b = self.na = self.nb = 0
        self.skip = self.cont = False
        self.entries = []

    def emit(self):
        if not self.entries:
            return
        cells = ["-"] * 7
        info = ""
        held = 0
        data = []
        for e in self.entries:
            row = next((r for r in TABLE if e & r[0]), None)
            if row is None:
                continue
            v = (e & ~row[0]) & 0x1FF
            if row[2] is not None:
                info = (info + (row[2] % v if "%" in row[2] else row[2]))[:255]
            elif row[1] == "data":
                data.append(v & 0xFF)
            elif row[1] == "hold":
                held = v << 1
            elif row[1] == 3:
                cells[3] = "%X" % ((held | v) & 0xFF)
            else:
                cells[row[1]] = "%X" % (v & 0xFF)
        if len(data) > 1024:
            return
        if data:
            cells[4] = "".join("%02X" % d for d in data)
        cells[5] = self.error_text
        cells[6] = info[:-1] if info else "-"
        flags = 0 if self.error_text else 15
        self.records.append("|".join(cells) + "|%d" % flags)

    def word(self, w):
        cdm, cds, strobe, err = (w >> 1) & 1, w & 1, (w >> 4) & 1, (w >> 5) & 7
        if strobe:
            if not self.infr:
                if cdm:
                    self.emit()
                    self.clear()
                    self.infr = True
                    self.error_text = ""
            else:
                skipped = (self.skip and self.na == 1 and cdm and not cds) or (self.cont and self.na == 0 and cdm and not cds)
                if not skipped:
                    self.skip = self.cont = False
                    self.na += 1
                    self.a = (self.a << 1 | cdm) & 0xFFFFFFFF
                    self.nb += 1
                    self.b = (self.b << 1 | cds) & 0xFFFFFFFF
                if self.stage == 0:
                    self.header(cdm, cds)
                elif not self.skip:
                    self.data(cdm)
        if err:
            if err < 5 and not self.error_text:
                self.error_text = ERRORS[err]
        if len(self.entries) >= 1024:
            self.clear()
            return False
        if self.end:
            self.emit()
            self.clear()
            self.error_text = ""
        return True

    def header(self, cdm, cds):
        e = self.entries
        if self.na == 1:
            self.cts = cdm
            e.append(0x80000000 | cdm)
        elif self.cts == 1:
            f = {4: (0x40000000, 7), 11: (0x20000000, 0x7F), 15: (0x10000000, 0xF), 16: (0x08000000, 1),
                 17: (0x04000000, 1)}.get(self.na)
            if f:
                e.append(f[0] | (self.a & f[1]))
        elif self.cts == 0:
            f = {9: (0x02000000, 0xFF), 11: (0x01000000, 3), 15: (0x10000000, 0xF)}.get(self.na)
            if f:
                e.append(f[0] | (self.a & f[1]))
                if self.na == 15:
                    self.stage = 1
        if self.nb == 8:
            e.append(0x400000 | (self.b & 0xFF))
        elif self.nb == 9 and cds:
            e[-1] = 0x200000 | (self.b & 0x1FF)
        elif self.cts == 1 and self.nb == 17:
            e.append(0x80000 | (self.b & 1))
        elif self.cts == 1 and self.nb == 18:
            e.append(0x40000 | (self.b & 1))
            status = self.b & 3
            if status in (1, 2):
                self.stage, self.na, self.skip, self.read = 1, 1, True, status == 2
                self.nb, self.b, self.a = 0, 0, cdm
            else:
                self.end = True

    def data(self, cdm):
        e = self.entries
        if self.cts == 0:
            if self.na == 17 and self.a & 3 == 3:
                e.append(0x20000)
                self.end = True
            elif self.na == 25 and self.a & 0x3FF == 0x201:
                e += [0x10000, 0x100000 | (self.b & 0x1FE) >> 1]
                self.end = True
            return
        if self.nb == 14:
            self.na = self.nb = self.a = self.b = 0
            if cdm:
                self.cont = True
            else:
                self.end = True
            return
        if self.read and self.nb == 9:
            e.append(0x4000 | (self.b & 0xFF))
        elif not self.read and self.na == 9:
            e.append(0x8000 | (self.a & 0xFF))

    def run(self, words):
        for w in words:
            self.word(w)
        self.emit()   # the end of the capture lists the frame still held
        return self.records


def with_error(words, index, code):
    words = list(words)
    words[index] |= (code & 7) << 5
    return words


CASES = []


def case(name, words):
    CASES.append((name, IDLE + words + IDLE))


case("write-12-id3-A5", register(3, 0x12, 1, [0xA5]))
case("read-05-three", register(1, 0x05, 2, [0x11, 0x80, 0xFF]))
case("write-7F-two", register(7, 0x7F, 1, [0xFF, 0x01]))
case("status-0", register(2, 0x20, 0))
case("status-3", register(2, 0x21, 3))
case("long-idl-register", register(0, 0x01, 1, [0x42], idl=0xFF, long_idl=True))
case("broadcast", command(0x9C, 3, True, idl=0x12))
case("addressed", command(0x40, 1, False, ida=0x3C, idl=0x21))
case("command-long-idl", command(0x77, 2, True, idl=0x0F, long_idl=True))
case("error-crc6", with_error(register(3, 0x12, 1, [0xA5]), 10, 3))
case("error-first-kept", with_error(with_error(register(3, 0x12, 1, [0xA5]), 5, 4), 9, 1))
case("error-no-text", with_error(register(3, 0x12, 1, [0xA5]), 5, 6))
case("cut-at-end", register(1, 0x33, 2, [0x10, 0x20])[:30])
case("two-frames", register(3, 0x12, 1, [0xA5]) + IDLE + command(0x9C, 3, True) + IDLE + register(1, 0x05, 2, [7]))
case("pause-cycles", register(3, 0x12, 1, [0xA5, 0x5A])[:33] + [cyc(1, 0)] * 3 + register(3, 0x12, 1, [0xA5, 0x5A])[33:])
case("no-strobe-ignored", [w & ~STROBE for w in register(3, 0x12, 1, [0xA5])] + register(2, 0x02, 0))
# A register access holds nine entries before its data: a read of 1015 bytes fills the entry list
# with its last byte (the frame is dropped without a record, and the next one is listed); one of
# 1014 bytes is still listed.
case("entries-full", register(1, 0x10, 2, [i & 0xFF for i in range(1015)]) + IDLE + register(2, 0x11, 0))
case("1014-bytes", register(1, 0x10, 2, [i & 0xFF for i in range(1014)]))
case("1000-written", register(1, 0x10, 1, [i & 0xFF for i in range(1000)]))
case("1025-bytes", register(1, 0x10, 2, [i & 0xFF for i in range(1025)]) + IDLE + register(2, 0x11, 0))

if __name__ == "__main__":
    for name, words in CASES:
        rec = Model().run(words)
        print("%s\t%s\t%s" % (name, ",".join("%X" % w for w in words), " / ".join(rec) if rec else "none"))
