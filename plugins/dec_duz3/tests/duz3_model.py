#!/usr/bin/env python3
"""The SVD records of a DUZ3 capture, written from the bus's frame formats. Bits are taken at
SVC's rising edges once two more SVC changes follow (the clock around each edge has been seen);
the first edge needs a rising and a falling change before it to have a clock at all. A frame
starts with the bits 0, 1, then VIDSEL; VIDSEL 1: address (6), VID (9); VIDSEL 0: ADRSEL;
ADRSEL 1: address (6); ADRSEL 0: command (3) and by command PSI (3), manufacturer bit, reserved
(2), offset (8) and data (8) for a write, type (3) for a reset, a global value (3). With CRC in
use three CRC bits follow the payload (x^3 + x + 1 over VIDSEL .. last field, checked by long
division); ENABLE CRC (global 2) and DISABLE CRC (global 3) switch it for the frames after
their own. The end bits 1, 0 close the frame. Each record stands at the rising edge of its
field's first bit; an Idle stands at the first idle edge after a frame; a code equal to the
stream's last one is not repeated; the stream opens with an Idle and closes with one at the last
sample.

Input: argv[1] a file of "position word" lines (the capture's runs from sample 0, SVC bit 0, SVD
bit 1, SVT bit 2), argv[2] the capture's sample count, argv[3] 1 when CRC is in use at the start.
Output: "display code position" lines (codes in hex)."""
import sys

IDLE, UNKNOWN, END, CRC_BAD, CRC_OK, GLOBAL = 0x07000000, 0x08000000, 0x09000000, 0x0A000000, 0x0B000000, 0x0C000000
REG_TYPE, REG_DATA, REG_OFFSET, RESERVED, MANUFACTURER = 0x0D000000, 0x0E000000, 0x0F000000, 0x10000000, 0x20000000
PSI, COMMAND, VID, ADDRESS, ADRSEL, VIDSEL, START = 0x30000000, 0x40000000, 0x50000000, 0x60000000, 0x70000000, 0x80000000, 0x90000000


def crc3(bits):
    """The remainder of bits * x^3 divided by x^3 + x + 1."""
    work = list(bits) + [0, 0, 0]
    for i in range(len(work) - 3):
        if work[i]:
            work[i] ^= 1
            work[i + 2] ^= 1
            work[i + 3] ^= 1
    return work[-3] << 2 | work[-2] << 1 | work[-1]


class OutOfBits(Exception):
    pass


def sampled_edges(runs):
    """(position, SVD bit) of every rising SVC edge the decoder takes a bit at."""
    changes = []  # (position, new SVC level, SVD level)
    svc = runs[0][1] & 1
    for p, word in runs[1:]:
        if (word & 1) != svc:
            svc = word & 1
            changes.append((p, svc, (word >> 1) & 1))
    # An edge is taken two SVC changes later, and only with a clock before it.
    return [(p, bit) for k, (p, level, bit) in enumerate(changes[:-2]) if level == 1]


def decode(runs, count, crc_on):
    edges = sampled_edges(runs)
    records = [(IDLE, 0)]
    i = 0

    def record(code, position):
        if records[-1][0] != code:
            records.append((code, position))

    def field(n, crc_bits):
        nonlocal i
        if i >= len(edges):
            raise OutOfBits(None)
        first = edges[i][0]
        value = 0
        for _ in range(n):
            if i >= len(edges):
                raise OutOfBits(first)
            value = value * 2 + edges[i][1]
            crc_bits.append(edges[i][1])
            i += 1
        return value, first

    idle_recorded = True  # the clock's first changes already left the Idle at 0
    while i < len(edges):
        p, bit = edges[i]
        nxt = edges[i + 1][1] if i + 1 < len(edges) else 1
        if not (bit == 0 and nxt == 1 and i + 1 < len(edges)):
            if not idle_recorded:
                record(IDLE, p)
                idle_recorded = True
            i += 1
            continue
        record(START | 1, p)
        i += 2
        idle_recorded = False
        payload = []
        frame_crc = crc_on
        try:
            vidsel, at = field(1, payload)
            record(VIDSEL | vidsel, at)
            if vidsel:
                address, at = field(6, payload)
                record(ADDRESS | address, at)
                vid, at = field(9, payload)
                record(VID | vid, at)  # every regulator of the default table is of type 0
            else:
                adrsel, at = field(1, payload)
                record(ADRSEL | adrsel, at)
                if adrsel:
                    address, at = field(6, payload)
                    record(ADDRESS | address, at)
                else:
                    command, at = field(3, payload)
                    record(COMMAND | command, at)
                    if command == 1:
                        value, at = field(3, payload)
                        record(PSI | value, at)
                    elif command in (2, 3):
                        value, at = field(1, payload)
                        record(MANUFACTURER | value, at)
                        value, at = field(2, payload)
                        record(RESERVED | value, at)
                        value, at = field(8, payload)
                        record(REG_OFFSET | value, at)
                        if command == 2:
                            value, at = field(8, payload)
                            record(REG_DATA | value, at)
                    elif command == 4:
                        value, at = field(3, payload)
                        record(REG_TYPE | value, at)
                    elif command == 7:
                        value, at = field(3, payload)
                        record(GLOBAL | value, at)
                        if value == 2:
                            crc_on = True
                        elif value == 3:
                            crc_on = False
                    else:
                        raise ValueError('the traffic holds only commands with a frame')
            if frame_crc:
                received, at = field(3, [])
                record((CRC_OK if received == crc3(payload) else CRC_BAD) | received, at)
            value, at = field(2, [])
            if value != 2:
                raise ValueError('the traffic holds only frames with the end bits 1, 0')
            record(END | 2, at)
        except OutOfBits as cut:
            if cut.args[0] is not None:
                record(UNKNOWN, cut.args[0])
            break
    records.append((IDLE, count - 1))
    return records


if __name__ == '__main__':
    with open(sys.argv[1]) as f:
        runs = [tuple(int(x) for x in line.split()) for line in f if line.strip()]
    for code, position in decode(runs, int(sys.argv[2]), sys.argv[3] == '1'):
        print('display %08X %d' % (code, position))
