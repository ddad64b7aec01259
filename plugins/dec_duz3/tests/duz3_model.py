#!/usr/bin/env python3
"""The records of a DUZ3 capture, written from the bus's frame formats. Bits are taken at SVC's
rising edges once two more SVC changes follow (the clock around each edge has been seen); the
first edge needs a rising and a falling change before it to have a clock at all.

SVD: a frame starts with the bits 0, 1, then VIDSEL; VIDSEL 1: address (6), VID (9); VIDSEL 0:
ADRSEL; ADRSEL 1: address (6); ADRSEL 0: command (3) and by command PSI (3), manufacturer bit,
reserved (2), offset (8) and data (8) for a write, type (3) for a reset, a global value (3). With
CRC in use three CRC bits follow the payload (x^3 + x + 1 over VIDSEL .. last field, checked by
long division); ENABLE CRC (global 2) and DISABLE CRC (global 3) switch it for the frames after
their own. The end bits 1, 0 close the frame; an Idle stands at the first idle edge after it.
SVT: see decode_svt. Each record stands at the rising edge of its field's first bit. A stream
does not repeat a code equal to its last one and closes with an Idle at the last sample.

Input: argv[1] a file of "position word" lines (the capture's runs from sample 0, SVC bit 0, SVD
bit 1, SVT bit 2), argv[2] the capture's sample count, argv[3] 1 when CRC is in use at the start.
Output: "combined code position", "svd code position" and "svt code position" lines (codes in
hex): the two lines merged by position (SVD first at one position), and each line alone."""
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
    """(position, SVD bit, SVT bit) of every rising SVC edge the decoder takes a bit at."""
    changes = []  # (position, new SVC level, SVD level, SVT level)
    svc = runs[0][1] & 1
    for p, word in runs[1:]:
        if (word & 1) != svc:
            svc = word & 1
            changes.append((p, svc, (word >> 1) & 1, (word >> 2) & 1))
    # An edge is taken two SVC changes later, and only with a clock before it.
    return [(p, svd, svt) for p, level, svd, svt in changes[:-2] if level == 1]


def decode_svd(edges, crc_on):
    """The SVD records, and the global commands as (edge index, value, CRC in use after it)."""
    records = [(IDLE, 0)]
    globals_ = []
    i = 0

    def record(code, position):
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
        p, bit = edges[i][0], edges[i][1]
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
                        globals_.append((i - 1, value, crc_on))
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
    return records, globals_


# SVT record kinds.
T_IDLE, T_UNKNOWN, T_CRC_BAD, T_CRC_OK, T_OFFSET_COUNT, T_ACK = 0x00200000, 0x00300000, 0x00400000, 0x00500000, 0x00600000, 0x00700000
T_RD_DATA, T_RD_OFFSET, T_RESERVED, T_MANUFACTURER, T_EXP_TYPE = 0x00800000, 0x00900000, 0x00A00000, 0x00B00000, 0x00C00000
T_DATA, T_INDEX, T_EXPANSION, T_ACK_START, T_HEADER, T_TYPE, T_START = 0x00E00000, 0x00F00000, 0x01000000, 0x01700000, 0x02000000, 0x03000000, 0x04000000


class Window:
    """Clock cycles counted from an event; the first counted cycle's position."""
    def __init__(self):
        self.open, self.count, self.first = False, 0, -1

    def set(self, is_open):
        self.open, self.count, self.first = is_open, 0, -1

    def tick(self, position):
        if self.open:
            self.count += 1
            if self.first < 0:
                self.first = position


def decode_svt(edges, globals_, crc_on):
    """The SVT records: acknowledges (0, 0, two ACK bits), the address-offset count after INIT
    (0, 1, a 0 per regulator before, a 1), and after TLM REQ a telemetry sequence (0, 1, then
    packets: type 3 and a 6-bit header address counting down to 0, type 2 with expansion 0, index
    and data, or with expansion 1, type 3, manufacturer bit, reserved 1, 1, offset and data). With
    CRC in use three CRC bits follow every header after the first, over the packet bits since the
    last CRC; the one after header 0 ends the sequence. The line's Idle goes to the first cycle
    after an acknowledge or a sequence, unless the next start is that cycle."""
    records = [(T_IDLE, 0)]
    tlm, idle_window = Window(), Window()
    state = 'hunt'
    started, idle_recorded, last_end = False, True, 'start'
    last_global, g = -1, 0
    target, first_header, header, header_seen = 0, None, None, False
    crc_bits = []
    bits, value, first, summed = 0, 0, -1, 0

    def record(code, position):
        records.append((code, position))

    def place_idle(start):
        nonlocal idle_recorded
        if not idle_recorded:
            at = tlm.first if last_end == 'ack' else idle_window.first if last_end == 'crc' else -1
            if at >= 0 and at != start:
                record(T_IDLE, at)
        idle_recorded = True

    widths = {'ack': 2, 'type': 2, 'header': 6, 'expansion': 1, 'index': 3, 'data': 10, 'exp_type': 2,
              'manufacturer': 1, 'reserved': 2, 'rd_offset': 8, 'rd_data': 8, 'crc': 3}
    for j, (p, _, bit) in enumerate(edges):
        tlm.tick(p)
        idle_window.tick(p)
        while g < len(globals_) and globals_[g][0] <= j:  # the SVD line is stepped first
            last_global, crc_on = globals_[g][1], globals_[g][2]
            g += 1
        if state == 'hunt':
            if not started:
                if bit == 0:
                    started, first, value, bits = True, p, 0, 1
                elif not idle_recorded:
                    summed += bit
                    if last_end == 'ack' and tlm.count == 2 and summed == 2:
                        record(T_IDLE, tlm.first)
                        idle_recorded = True
                    elif last_global != 1 and last_end == 'crc' and idle_window.count == 2 and summed == 2:
                        record(T_IDLE, idle_window.first)
                        idle_recorded = True
                continue
            place_idle(first)
            if bit == 0:
                record(T_ACK_START, first)
                idle_window.set(False)
                tlm.set(False)
                state = 'ack'
            else:
                if last_global == 0:
                    state, target = 'count', 0
                else:
                    state = 'type'
                    if last_global == 1:
                        first_header, header, header_seen = None, None, False
                record(T_START, first)
                tlm.set(False)
            bits, value, first = 0, 0, -1
            continue
        if state == 'count':
            if last_global != 0:
                continue
            if first < 0:
                first = p
            if bit == 0:
                target += 1
                continue
            record(T_OFFSET_COUNT | target, first)
            record(T_IDLE, p)
            state, started, last_global = 'hunt', False, -1
            bits, value, first, summed = 0, 0, -1, 0
            continue
        # A field of the packet.
        if first < 0:
            first = p
        value = value * 2 + bit
        bits += 1
        if crc_on and state not in ('ack', 'crc'):
            crc_bits.append(bit)
        if bits < widths[state]:
            continue
        at, v = first, value
        bits, value, first, summed = 0, 0, -1, 0
        if state == 'ack':
            record(T_ACK | v, at)
            state, started, idle_recorded, last_end = 'hunt', False, False, 'ack'
            idle_window.set(True)
            tlm.set(True)
        elif state == 'type':
            record(T_TYPE | v, at)
            idle_window.set(False)
            if v not in (2, 3):
                raise ValueError('the traffic holds only header and telemetry packets')
            state, last_end = ('header' if v == 3 else 'expansion'), 'type'
        elif state == 'header':
            if first_header is None:
                first_header = header = v
                accepted = target in (0, v)
            else:
                accepted = v == header - 1
                header = v if accepted else header
            if not accepted:
                raise ValueError('the traffic holds only headers counting down')
            record(T_HEADER | v, at)
            if header_seen and crc_on:
                state = 'crc'
            else:
                state, header_seen = 'type', True
        elif state == 'expansion':
            record(T_EXPANSION | v, at)
            state = 'exp_type' if v else 'index'
        elif state == 'index':
            record(T_INDEX | v, at)
            state = 'data'
        elif state == 'data':
            record(T_DATA | v, at)
            state = 'type'
        elif state == 'exp_type':
            if v not in (0, 3):
                raise ValueError('the traffic holds only telemetry and read-back packets')
            record(T_EXP_TYPE | v, at)
            state = 'index' if v == 0 else 'manufacturer'
        elif state == 'manufacturer':
            record(T_MANUFACTURER | v, at)
            state = 'reserved'
        elif state == 'reserved':
            if v != 3:
                raise ValueError('the traffic holds only read-backs with the reserved bits 1, 1')
            record(T_RESERVED | 3, at)
            state = 'rd_offset'
        elif state == 'rd_offset':
            record(T_RD_OFFSET | v, at)
            state = 'rd_data'
        elif state == 'rd_data':
            record(T_RD_DATA | v, at)
            state = 'type'
        elif state == 'crc':
            record((T_CRC_OK if v == crc3(crc_bits) else T_CRC_BAD) | v, at)
            crc_bits = []
            last_end = 'crc'
            if header == 0:
                state, last_global, started, idle_recorded, header_seen = 'hunt', -1, False, False, False
                idle_window.set(True)
                tlm.set(False)
            else:
                state = 'type'
    # The end of the capture: a packet cut inside a field is unknown; a line left idle after an
    # acknowledge or a sequence still gets its Idle.
    if first >= 0 and (started if state == 'hunt' else True):
        record(T_UNKNOWN, first)
    elif idle_window.open and not idle_recorded and idle_window.first >= 0:
        record(T_IDLE, idle_window.first)
    return records


def without_repeats(records):
    out = []
    for r in records:
        if not out or out[-1][0] != r[0]:
            out.append(r)
    return out


def decode(runs, count, crc_on):
    """The combined stream (both lines by position, SVD first at one position) and the two
    lines' own streams, each closed by its Idle at the last sample."""
    edges = sampled_edges(runs)
    svd, globals_ = decode_svd(edges, crc_on)
    svt = decode_svt(edges, globals_, crc_on)
    merged, a, b = [], 0, 0
    while a < len(svd) or b < len(svt):
        if b >= len(svt) or (a < len(svd) and svd[a][1] <= svt[b][1]):
            merged.append(svd[a])
            a += 1
        else:
            merged.append(svt[b])
            b += 1
    last = count - 1
    return (without_repeats(merged) + [(IDLE, last), (T_IDLE, last)],
            without_repeats(svd) + [(IDLE, last)], without_repeats(svt) + [(T_IDLE, last)])


if __name__ == '__main__':
    with open(sys.argv[1]) as f:
        runs = [tuple(int(x) for x in line.split()) for line in f if line.strip()]
    streams = decode(runs, int(sys.argv[2]), sys.argv[3] == '1')
    for name, stream in zip(('combined', 'svd', 'svt'), streams):
        for code, position in stream:
            print('%s %08X %d' % (name, code, position))
