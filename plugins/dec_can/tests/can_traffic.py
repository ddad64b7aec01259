#!/usr/bin/python3
"""CAN 2.0A/2.0B and CAN FD traffic on one receive line (channel 0: 1 recessive, 0 dominant),
written from ISO 11898-1: bit stuffing, CRC-15/17/21, the stuff count and fixed stuff bits of
ISO CAN FD, the bit-rate switch at the sample point of BRS and back at the CRC delimiter.

Reads a JSON script from argv[1]:
  {"rate": samples per second, "nominal": bit/s, "data": bit/s (CAN FD data phase),
   "sp": nominal sample point (0.8), "dsp": data sample point (0.8), "lag": bit times by which
   every dominant-to-recessive edge comes late, as a transceiver's receive line shows the slow
   edge (0), "events": [...]}
Events:
  ["idle", bits]                      recessive bits at the nominal rate
  ["bits", "0101..."]                 raw bits at the nominal rate (error flags, overload ...)
  ["run", level, bit times]           one level for a (fractional) number of nominal bits
  ["frame", {...}]                    one frame: "id", "ext", "rtr", "dlc", "data" (bytes), "fd",
      "brs", "esi", "iso" (CRC kind of FD frames), "ack" (driven, default true), "crc" (sent
      instead of the right one), "nostuff" (no stuff bits in a classic CRC), "crcdel" (the CRC
      delimiter's bit), "fsb_flip" (k: the k-th fixed stuff bit after the first sent wrong),
      "eof" (seven bits, default "1111111"), "cut" (end the capture after this many frame bits)
Prints the line's changes "c <sample> <level>", one "f <json>" per frame (its fields, CRC, the
sample where it starts and the start sample of each dynamic stuff bit) and "e <last sample>".
"""
import json
import sys

POLY = {15: 0x4599, 17: 0x1685B, 21: 0x102899}
FD_LENGTHS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64]
GRAY = [0b000, 0b001, 0b011, 0b010, 0b110, 0b111, 0b101, 0b100]


def crc(bits, width, init=0):
    reg = init
    for b in bits:
        top = (reg >> (width - 1)) & 1
        reg = (reg << 1) & ((1 << width) - 1)
        if top ^ b:
            reg ^= POLY[width]
    return reg


def field(value, n):
    return [(value >> (n - 1 - i)) & 1 for i in range(n)]


class Line:
    def __init__(self, script):
        self.rate = script["rate"]
        self.tn = self.rate / script["nominal"]
        self.td = self.rate / script.get("data", script["nominal"])
        self.sp = script.get("sp", 0.8)
        self.dsp = script.get("dsp", 0.8)
        # "whole_brs": BRS lasts a nominal bit less one sample (still ending before the ISO
        # decoder counts a data bit of it), for readers that switch at its end; whole samples
        self.whole_brs = script.get("whole_brs", False)
        self.lag = script.get("lag", 0) * self.tn
        self.t = 0.0
        self.level = 1
        self.changes = [(0, 1)]

    def put(self, level, length):
        if level != self.level:
            at = int(round(self.t + (self.lag if level == 1 else 0)))
            if self.changes and self.changes[-1][0] == at:
                self.changes[-1] = (at, level)
            else:
                self.changes.append((at, level))
            self.level = level
        self.t += length


def frame_bits(f):
    """(bits before the CRC field as (bit, phase, is_stuff) list, CRC value, CRC field bits)."""
    ext, rtr, fd = f.get("ext", False), f.get("rtr", False), f.get("fd", False)
    data = f.get("data", [])
    dlc = f.get("dlc", FD_LENGTHS.index(len(data)) if fd else len(data))
    brs = 1 if f.get("brs", fd) else 0
    ident = f["id"]
    head = [0]
    if ext:
        head += field(ident >> 18, 11) + [1, 1] + field(ident & 0x3FFFF, 18)
        head += ([0, 1, 0, brs, f.get("esi", 0)] if fd else [1 if rtr else 0, 0, 0])
    else:
        head += field(ident, 11)
        head += ([0, 0, 1, 0, brs, f.get("esi", 0)] if fd else [1 if rtr else 0, 0, 0])
    head += field(dlc, 4)
    for byte in data:
        head += field(byte, 8)
    # phase of each unstuffed bit: 'n' nominal, 'd' data (after BRS)
    brs_index = (len(head) - 4 - 8 * len(data) - 2) if fd else None
    stuffed = []   # (bit, phase, is_stuff)
    run_value, run_len = None, 0
    for i, b in enumerate(head):
        phase = 'd' if fd and brs and i > brs_index else 'n'
        if run_len == 5:
            if not (fd and i == len(head)):
                sb = 1 - run_value
                stuffed.append((sb, phase, True))
                run_value, run_len = sb, 1
        stuffed.append((b, phase, False))
        if b == run_value:
            run_len += 1
        else:
            run_value, run_len = b, 1
    return head, stuffed, (run_value, run_len), dlc, data, brs


def main():
    script = json.loads(sys.argv[1])
    line = Line(script)
    frames = []
    for ev in script["events"]:
        kind = ev[0]
        if kind == "idle":
            for _ in range(ev[1]):
                line.put(1, line.tn)
        elif kind == "bits":
            for c in ev[1]:
                line.put(int(c), line.tn)
        elif kind == "run":
            line.put(ev[1], ev[2] * line.tn)
        elif kind == "frame":
            f = ev[1]
            fd = f.get("fd", False)
            iso = f.get("iso", True)
            head, stuffed, (run_value, run_len), dlc, data, brs = frame_bits(f)
            info = {"id": f["id"], "ext": f.get("ext", False), "rtr": f.get("rtr", False), "dlc": dlc,
                    "data": data, "fd": fd, "sof": int(round(line.t)), "stuff": []}
            out = list(stuffed)
            if not fd:
                # classic: CRC-15 over the unstuffed bits, stuffing continues through the CRC
                value = crc(head, 15)
                if "crc" in f:
                    value = f["crc"]
                for b in field(value, 15):
                    if run_len == 5 and not f.get("nostuff"):
                        sb = 1 - run_value
                        out.append((sb, 'n', True))
                        run_value, run_len = sb, 1
                    out.append((b, 'n', False))
                    if b == run_value:
                        run_len += 1
                    else:
                        run_value, run_len = b, 1
                if run_len == 5 and not f.get("nostuff"):
                    out.append((1 - run_value, 'n', True))
                width = 15
            else:
                width = 17 if len(data) <= 16 else 21
                covered = [b for b, _, _ in stuffed]
                count = sum(1 for _, _, s in stuffed if s)
                sc = []
                if iso:
                    g = GRAY[count % 8]
                    sc = field(g, 3) + [bin(g).count("1") & 1]
                    value = crc(covered + sc, width, 1 << (width - 1))
                else:
                    value = crc(covered, width, 0)
                if "crc" in f:
                    value = f["crc"]
                info["sc"] = sc
                body = sc + field(value, width)
                phase = 'd' if brs else 'n'
                last = stuffed[-1][0]
                out.append((1 - last, phase, 'fixed'))
                fixed = 1
                for i, b in enumerate(body, 1):
                    out.append((b, phase, False))
                    if i % 4 == 0 and i < len(body):
                        # "fsb_flip": that fixed stuff bit (1 the one after the stuff count's
                        # first four bits) is sent equal to the bit before it
                        out.append((b if f.get("fsb_flip") == fixed else 1 - b, phase, 'fixed'))
                        fixed += 1
            info["crc"] = value
            info["width"] = width
            ack = 0 if f.get("ack", True) else 1
            info["ack"] = ack
            tail = [(f.get("crcdel", 1), 'del', False), (ack, 'n', False), (1, 'n', False)]
            tail += [(int(c), 'n', False) for c in f.get("eof", "1111111")]
            cut = f.get("cut")
            bits = out + tail
            if cut is not None:
                bits = bits[:cut]
            for i, (b, phase, is_stuff) in enumerate(bits):
                if is_stuff is True:
                    info["stuff"].append(int(round(line.t)))
                if i > 0 and fd and brs and phase == 'd' and bits[i - 1][1] == 'n':
                    pass
                if phase == 'n':
                    length = line.tn
                elif phase == 'd':
                    length = line.td
                else:  # the CRC delimiter: back to the nominal rate at its data-phase sample point
                    length = (line.dsp * line.td + (1 - line.sp) * line.tn) if fd and brs else line.tn
                    if fd and brs and line.whole_brs:
                        length = round(length)
                # the BRS bit: nominal up to its sample point, then the data phase's rest
                if fd and brs and i + 1 < len(bits) and phase == 'n' and bits[i + 1][1] == 'd':
                    length = line.sp * line.tn + (1 - line.dsp) * line.td
                    if line.whole_brs:
                        length = line.tn - 1
                line.put(b, length)
            frames.append(info)
    end = int(round(line.t))
    for at, level in line.changes:
        print("c", at, level)
    for info in frames:
        print("f", json.dumps(info))
    print("e", end)


main()
