#!/usr/bin/env python3
"""The records of an SVI2 capture, written from the bus's frame formats: a start is a data line
falling while SVC is high, bits are taken at SVC's rising edges, a stop is the data line rising
while SVC is high once the frame's last field is in. SVD frames: start code (5 bits), VDD1 and
VDD2 selectors, eighth bit, acknowledge, PSI0_L, VID bits 7..1, acknowledge, VID bit 0, PSI1_L,
TFN, load-line trim (3), offset trim (2), acknowledge. SVT frames: header SVT1, SVT0, then 9-bit
telemetry fields by the header. Each line's records wait in its own queue until its frame machine
is between fields; the two queues merge by position into the report stream (SVD first on a tie),
and the display stream takes the shown line's records; a code equal to the stream's last one is
not repeated.

Input: argv[1] a file of "position word" lines (the capture's runs from sample 0, SVC bit 0, SVD
bit 1, SVT bit 2), argv[2] the capture's last sample, argv[3] "svd" or "svt" (the shown line).
Output: "report code position" and "display code position" lines (codes in hex)."""
import sys

CONST, VDD1_SEL, VDD2_SEL, EIGHTH, ACK = 0xD0000000, 0xC0000000, 0xB0000000, 0xA0000000, 0x80000000
PSI0, VID, PSI1, TFN, LEFT_VID = 0x40000000, 0x20000000, 0x10000000, 0x08000000, 0x04000000
LL_TRIM, OFFSET_TRIM, SVT0, SVT1 = 0x02000000, 0x01000000, 0x00800000, 0x00400000
VDD1_V, VDD1_I, VDD2_V, VDD2_I = 0x00200000, 0x00100000, 0x00080000, 0x00040000
SVT_START, SVD_START, SVT_STOP, SVD_STOP, SVT_UNKNOWN, IDLE = 0x20000, 0x10000, 0xA000, 0x8000, 0x4000, 0x1000


class Line:
    def __init__(self, level):
        self.level = level
        self.rise = self.fall = 0
        self.queue = []
        self.open = False
        self.settled = False
        self.start_armed, self.stop_armed = True, False
        self.start_pending = self.stop_pending = False
        self.count = 0
        self.fields = []    # the fields still to come: (kind, bits), the bits gathered
        self.bits = []
        self.first = 0      # position of the field's first bit

    def queue_record(self, code, position, counted=True):
        self.queue.append([code, position])
        if counted:
            self.count += 1
        self.settled = True


class Svd(Line):
    """The SVD frame as a list of fields; the frame ends after its third acknowledge."""
    LAYOUT = [('const', 5), ('vdd1', 1), ('vdd2', 1), ('eighth', 1), ('ack', 1), ('psi0', 1), ('vid', 7),
              ('ack', 1), ('vidlow', 1), ('psi1', 1), ('tfn', 1), ('ll', 3), ('offset', 2), ('ack', 1)]
    CODES = {'const': CONST, 'vdd1': VDD1_SEL, 'vdd2': VDD2_SEL, 'eighth': EIGHTH, 'ack': ACK, 'psi0': PSI0,
             'psi1': PSI1, 'tfn': TFN, 'll': LL_TRIM, 'offset': OFFSET_TRIM}

    def begin(self):
        self.fields = list(self.LAYOUT)
        self.bits = []
        self.vid_pending = False
        self.done = False

    def step(self, position, bit):
        if not self.open:
            return
        self.settled = False
        if not self.fields:
            return  # clocks after the last acknowledge: nothing until the stop
        kind, n = self.fields[0]
        if not self.bits:
            self.first = position
        self.bits.append(bit)
        if len(self.bits) < n:
            return
        value = int(''.join(map(str, self.bits)), 2)
        self.fields.pop(0)
        self.bits = []
        # Multi-bit fields stand at their last bit, but for the VID at its first.
        if kind == 'vid':
            self.queue.append([VID | value, self.first])
            self.settled = True
            self.vid_pending = True
        elif kind == 'vidlow':
            vid = [r for r in self.queue if r[0] & 0xFFFFF000 == VID][-1]
            vid[0] = VID | ((vid[0] & 0xFFF) * 2 + value)
            self.vid_pending = False
            self.queue_record(LEFT_VID, position)
        else:
            self.queue_record(self.CODES[kind] | value, position)
            if not self.fields:
                self.stop_armed = True


class Svt(Line):
    def begin(self):
        self.header = []
        self.data = 0
        self.bits = []

    def step(self, position, bit):
        if not self.open:
            return
        self.settled = False
        if len(self.header) < 2:
            self.header.append(bit)
            self.queue_record((SVT1 if len(self.header) == 1 else SVT0) | bit, position)
            # A VOTF-complete frame carries no data: it may stop after its header.
            if self.header == [1, 0]:
                self.stop_armed = True
            return
        if not self.bits:
            self.first = position
        self.bits.append(bit)
        if len(self.bits) < 9:
            return
        value = int(''.join(map(str, self.bits)), 2)
        self.bits = []
        svt1, svt0 = self.header
        first = self.data == 0
        self.data += 1
        if (svt1, svt0) == (1, 0):
            code = SVT_UNKNOWN
        elif (svt1, svt0) == (1, 1):
            code = (VDD1_V if first else VDD2_V) | value
        elif (svt1, svt0) == (0, 0):
            code = (VDD1_V if first else VDD1_I) | value
        else:
            code = (VDD2_V if first else VDD2_I) | value
        self.queue_record(code, self.first)
        if not first:
            self.stop_armed = True


def decode(runs, end, shown):
    svc = runs[0][1] & 1
    svc_rise = 0
    svd, svt = Svd((runs[0][1] >> 1) & 1), Svt((runs[0][1] >> 2) & 1)
    report, display = [], []

    def append(stream, record):
        if (stream[-1][0] if stream else 0) != record[0]:
            stream.append(tuple(record))

    def merge():
        d = svd.queue[0] if svd.queue and svd.settled else None
        t = svt.queue[0] if svt.queue and svt.settled else None
        head = d if shown == 'svd' else t
        if head:
            append(display, head)
        if d and t:
            take = svd if d[1] <= t[1] else svt
        elif d:
            take = svd if svt.settled else None
        elif t:
            take = svt if svd.settled else None
        else:
            take = None
        if take:
            append(report, take.queue.pop(0))

    for p, word in runs[1:]:
        new_svc = word & 1
        svc_rising = not svc and new_svc
        if svc_rising:
            svc_rise = p
        svc = new_svc
        for line, bit in ((svd, 1), (svt, 2)):
            level = (word >> bit) & 1
            rising, falling = not line.level and level, line.level and not level
            if rising:
                line.rise = p
            if falling:
                line.fall = p
            line.level = level
            if svc and not svc_rising:
                if falling and line.start_armed:
                    line.start_pending = True
                if rising and line.stop_armed:
                    line.stop_pending = True
        for line, start, stop in ((svd, SVD_START, SVD_STOP), (svt, SVT_START, SVT_STOP)):
            if line.start_pending:
                if svc_rising:
                    line.queue_record(start, line.fall, counted=False)
                    line.open, line.count = True, 0
                    line.begin()
                    line.start_pending = False
                    line.start_armed = line.stop_armed = False
            elif line.stop_pending:
                if line.open and line.count:
                    line.queue_record(stop, svc_rise, counted=False)
                    line.queue_record(IDLE, line.rise, counted=False)
                    line.start_armed, line.stop_armed = True, False
                if line.open:
                    line.open = False
                line.stop_pending = False
        if svc_rising:
            svd.step(p, svd.level)
            svt.step(p, svt.level)
        if not getattr(svd, 'vid_pending', False):
            merge()
    svd.settled = svt.settled = True
    while svd.queue or svt.queue:
        merge()
    display.append((IDLE, end))
    report.append((IDLE, end))
    return report, display


if __name__ == '__main__':
    with open(sys.argv[1]) as f:
        runs = [tuple(int(x) for x in line.split()) for line in f if line.strip()]
    report, display = decode(runs, int(sys.argv[2]), sys.argv[3])
    for name, stream in (('report', report), ('display', display)):
        for code, position in stream:
            print('%s %08X %d' % (name, code, position))
