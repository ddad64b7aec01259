#!/usr/bin/python3
"""Serial NOR flash traffic for the decoder's tests, written from the command sets' phase lists
(command, address, mode, dummy clocks, data; one, two or four lanes; one or two bits a clock).

usage: sflash_traffic.py CASE RAW_OUT
Writes the capture as raw samples of two bytes (channel c = bit c: 0 CS#, 1 SCLK, 2-5 SIO0-SIO3)
and prints the units a decoder should find, one "code position" line each (hexadecimal code,
decimal sample), then "end <last sample>".

The model: SCLK idles low. A bit the host sends is put on its lanes when its clock cell starts
and taken on the rising edge (single rate), or put on a quarter cell before each edge (double
rate). A bit the flash returns is launched by a falling edge (each edge at double rate) and
driven one sample later; it counts from the launch plus the clock-to-output time (TCLQV
samples). Chip select rises GAP samples after the last edge.
"""
import sys

HALF = 4        # samples per clock half period (200 MS/s: 25 MHz)
TCLQV = 2       # the default part's 6 ns at 200 MS/s
GAP = 20        # chip select high between frames (above the part's tSHSL of 4 samples)

# Table positions of the built-in commands the cases use (its documented order).
INDEX = {0x03: 0, 0x0B: 1, 0xBB: 2, 0x3B: 3, 0xEB: 4, 0x6B: 5, 0x20: 6, 0xD8: 8, 0x60: 9, 0xC7: 10,
         0x02: 11, 0x06: 12, 0x05: 14, 0x9F: 16}
LANES = {1: [2], 2: [3, 2], 4: [5, 4, 3, 2], 8: [9, 8, 7, 6, 5, 4, 3, 2]}   # most significant bit first
DQS = 10
KIND = {'cmd': 0, 'adr': 1, 'di': 2, 'do': 3, 'pem': 4, 'dmy': 5, 'ext': 6}


class Bus:
    def __init__(self):
        self.samples = []       # word per sample
        self.level = 1          # CS# high, SCLK low, lanes low
        self.units = []
        self.idle(30)

    def idle(self, n):
        self.samples.extend([self.level] * n)

    def set(self, channel, value):
        if value:
            self.level |= 1 << channel
        else:
            self.level &= ~(1 << channel)

    def now(self):
        return len(self.samples)

    def put(self, lanes, bits, flash=False):
        # a single-lane flash answers on SO (SIO1)
        for ch, b in zip([3] if flash and lanes == 1 else LANES[lanes], bits):
            self.set(ch, b)

    def frame(self, phases, dtr=False, cut_bits=None, dqs=False):
        """phases: (kind, bytes, lanes[, unit code fields]); cut_bits ends the frame after that
        many bits of the last phase's last byte."""
        self.set(0, 0)
        self.strobing = False
        self.idle(6)
        edges = []          # (sample, level) of every clock edge
        reading = False
        pending = None      # flash bits still to drive: list of (lanes, bits)
        out_units = []
        for ph in phases:
            kind, data, lanes = ph[0], ph[1], ph[2]
            for k, byte in enumerate(data):
                bits = [(byte >> (7 - i)) & 1 for i in range(8)]
                groups = [bits[i:i + lanes] for i in range(0, 8, lanes)]
                last = cut_bits is not None and ph is phases[-1] and k == len(data) - 1
                if last:
                    groups = groups[:cut_bits // lanes]
                if kind in ('do', 'over') and dqs:
                    start = self.strobe_bits(groups, lanes)
                elif kind in ('do', 'over'):
                    start = self.flash_bits(groups, lanes, dtr)
                else:
                    start = self.host_bits(groups, lanes, dtr)
                if not last:
                    out_units.append((ph, byte, start))
        # the clock (and the strobe) end low; chip select rises after the gap
        self.set(DQS, 0)
        if self.level & 2:
            self.idle(HALF)
            self.set(1, 0)
        self.idle(GAP // 2)
        cs_rise = self.now()
        self.set(0, 1)
        self.idle(GAP)
        for ph, byte, start in out_units:
            self.add(code_of(ph, byte) + (start,))
        self.add((7, cs_rise))
        return cs_rise

    def add(self, unit):
        # never two idle units in a row, never an idle unit first
        if unit[0] == 7 and (not self.units or self.units[-1][0] == 7):
            return
        self.units.append(unit)

    def host_bits(self, groups, lanes, dtr):
        start = None
        for g in groups:
            if not dtr:
                self.put(lanes, g)
                self.idle(HALF)
                self.set(1, 1)
                if start is None:
                    start = self.now()
                self.idle(HALF)
                self.set(1, 0)
            else:
                self.idle(1)
                self.put(lanes, g)
                self.idle(HALF - 1)
                self.set(1, 0 if self.level & 2 else 1)
                if start is None:
                    start = self.now()
        return start

    def strobe_bits(self, groups, lanes):
        """Octal double-rate data clocked by the flash's strobe: each bit launched by a DQS edge
        (SCLK switching with it), driven a sample later, taken at the next DQS edge."""
        start = None
        if not self.strobing:
            self.idle(HALF)  # the first strobe edge half a clock after the header's last edge
            self.strobing = True
        for g in groups:
            self.set(DQS, 0 if self.level >> DQS & 1 else 1)
            self.set(1, 0 if self.level & 2 else 1)
            launch = self.now()
            self.idle(1)
            self.put(lanes, g, True)
            self.idle(HALF - 1)
            if start is None:
                start = launch + TCLQV
        return start

    def flash_bits(self, groups, lanes, dtr):
        """Each bit: launched by the edge now (the clock is at the cell start), driven a sample
        later, counted from launch + TCLQV."""
        start = None
        for g in groups:
            launch = self.now()
            if not dtr:
                # the falling edge that launches was the end of the previous cell
                self.idle(1)
                self.put(lanes, g, True)
                self.idle(HALF - 1)
                self.set(1, 1)
                self.idle(HALF)
                self.set(1, 0)
            else:
                self.idle(1)
                self.put(lanes, g, True)
                self.idle(HALF - 1)
                self.set(1, 0 if self.level & 2 else 1)
            if start is None:
                start = launch + TCLQV
        return start


def code_of(ph, byte):
    if ph[0] == 'over':
        return (7,)     # data beyond the command's declared length
    kind = KIND[ph[0]]
    extra = ph[3] if len(ph) > 3 else {}
    if kind == 0:
        return (extra.get('lane', 0) << 24 | byte << 16 | extra.get('index', INDEX.get(byte, 0xFF)) << 8,)
    if kind == 1:
        return (byte << 16 | extra.get('bytes', 3) << 8 | 1,)
    if kind == 5:
        return (extra.get('bits', 8) << 8 | byte << 16 | 5,)
    return (extra.get('cont', 0) << 8 | byte << 16 | kind,)


def adr(value, n=3, lanes=1):
    return ('adr', [(value >> (8 * (n - 1 - i))) & 0xFF for i in range(n)], lanes, {'bytes': n})


def case_x1(bus):
    for phases in (
            [('cmd', [0x06], 1)],
            [('cmd', [0x05], 1), ('do', [0x5A], 1)],
            [('cmd', [0x9F], 1), ('do', [0xC2, 0x20, 0x18], 1)],
            [('cmd', [0x03], 1), adr(0x012345), ('do', [0x11, 0x22, 0xA5, 0xFF], 1)],
            [('cmd', [0x0B], 1), adr(0x000100), ('dmy', [0x00], 1), ('do', [0x3C, 0xC3, 0x81], 1)],
            [('cmd', [0x02], 1), adr(0x00FF00), ('di', [0xDE, 0xAD, 0xBE, 0xEF], 1)],
            [('cmd', [0x20], 1), adr(0x001000)],
            [('cmd', [0xD8], 1), adr(0x010000)],
            [('cmd', [0xC7], 1)],
            [('cmd', [0x77], 1), ('di', [0x12, 0x34], 1)]):
        bus.frame(phases)


def case_x1_coarse(bus):
    # the single-lane frames sampled at 25 MS/s (40 ns, above the part's 6 ns TCLQV): a clock half
    # of two samples, the flash's output still driven one sample after each falling edge, which
    # the first change after that edge shows
    global HALF, TCLQV
    HALF, TCLQV = 2, 1
    case_x1(bus)


def case_dual_quad(bus):
    for phases in (
            [('cmd', [0x3B], 1), adr(0x000040), ('dmy', [0x00], 1), ('do', [0x96, 0x69, 0x0F], 2)],
            [('cmd', [0xBB], 1), adr(0x000080, 3, 2), ('pem', [0x00], 2), ('do', [0x12, 0xEF], 2)],
            [('cmd', [0x6B], 1), adr(0x000200), ('dmy', [0x00], 1), ('do', [0xA5, 0x5A, 0x00, 0xFF], 4)],
            [('cmd', [0xEB], 1), adr(0x123456, 3, 4), ('pem', [0x00], 4), ('dmy', [0x00, 0x00], 4),
             ('do', [0x01, 0x23, 0x45, 0x67, 0x89], 4)]):
        bus.frame(phases)


def case_dtr(bus):
    # every frame at double rate (the "Startup in DTR mode" setting)
    for phases in (
            [('cmd', [0x0B], 1), adr(0x004000), ('dmy', [0x00], 1), ('do', [0x5A, 0xA5, 0x0F], 1)],
            [('cmd', [0x6B], 1), adr(0x000020), ('dmy', [0x00], 1), ('do', [0xC3, 0x3C], 4)],
            [('cmd', [0x02], 1), adr(0x000300), ('di', [0x01, 0x80], 1)]):
        bus.frame(phases, dtr=True)


def case_limits(bus):
    # a status read longer than its one byte, RDID longer than its four, a frame cut after 5 bits
    bus.frame([('cmd', [0x05], 1), ('do', [0x03], 1), ('over', [0x03, 0x03], 1)])
    bus.frame([('cmd', [0x9F], 1), ('do', [1, 2, 3, 4], 1), ('over', [5], 1)])
    bus.frame([('cmd', [0x03], 1), adr(0x000010), ('do', [0x44, 0x55], 1)], cut_bits=5)
    bus.frame([('cmd', [0x06], 1), ('di', [0x06], 1)], cut_bits=3)


def case_report(bus):
    for _ in range(5):
        bus.frame([('cmd', [0x05], 1), ('do', [0x00], 1)])
    bus.frame([('cmd', [0x03], 1), adr(0x000100), ('do', list(range(0x41, 0x41 + 20)), 1)])
    bus.frame([('cmd', [0x77], 1), ('di', [0x01], 1)])
    bus.frame([('cmd', [0x06], 1)])
    bus.frame([('cmd', [0x05], 1), ('do', [0x02], 1)])
    bus.frame([('cmd', [0x02], 1), adr(0x000200), ('di', [0x22, 0x5C], 1)])


def case_wrap(bus):
    # read with an 8-byte wrap window set (the "Wrap Around" setting): 0x001FFC..
    bus.frame([('cmd', [0x03], 1), adr(0x001FFC, 3, 1) + ({'bytes': 3},),
               ('do', list(range(0x30, 0x30 + 16)), 1)])


def case_octal_dqs(bus):
    # octal double rate from the start with the strobe: command, its extension byte, address,
    # dummy byte, then data clocked by DQS
    oct_cmd = {'lane': 2, 'index': 1}
    for data in ([0xA1, 0xB2, 0xC3, 0xD4], [0x0F, 0xF0]):
        bus.frame([('cmd', [0x0B], 8, oct_cmd), ('ext', [0xF4], 8), adr(0x00ABCD, 3, 8), ('dmy', [0x00], 8),
                   ('do', data, 8)], dtr=True, dqs=True)


def case_continuous(bus):
    # started in continuous read of 0xEB: frames begin with their address on four lanes
    for address, data in ((0x000100, [0x12, 0x34]), (0x000200, [0x56])):
        bus.frame([adr(address, 3, 4), ('pem', [0x00], 4, {'cont': 1}), ('dmy', [0x00, 0x00], 4),
                   ('do', data, 4, {'cont': 1})])


def case_secure(bus):
    # a KGEN input packet written into the secure window after Write Enable, its output read back
    bus.frame([('cmd', [0x06], 1)])
    bus.frame([('cmd', [0x02], 1), adr(0x7FF000), ('di', [10, 0x04, 0x21, 0, 0, 0, 0x12, 0x34, 0xAB, 0xCD], 1)])
    bus.frame([('cmd', [0x03], 1), adr(0x7FF000), ('do', [52, 0x00] + [0x33] * 50, 1)])


def case_secure_b(bus):
    # an LKD input packet of the second family written into the window, its output read back
    lkd = [0x00, 14, 0x14, 0x07, 0, 0, 0, 0, 0, 0x05, 0, 0, 0x3C, 0xC3]
    bus.frame([('cmd', [0x2E], 1, {'index': 0}), adr(0x7FF000), ('di', lkd, 1)])
    bus.frame([('cmd', [0x2A], 1, {'index': 2}), adr(0x7FF000), ('do', [0x00, 5, 0x00, 0x12, 0x34], 1)])


def case_secure_switch(bus):
    # the same KGEN packet and its output three times: before the part's Enter Secure Mailbox
    # command (0xB1), after it, and after its Exit Secure Mailbox command (0xC1)
    for switch in (None, 0xB1, 0xC1):
        if switch is not None:
            bus.frame([('cmd', [switch], 1)])
        case_secure(bus)


CASES = {'secure_b': case_secure_b, 'secure_switch': case_secure_switch, 'secure': case_secure, 'octal_dqs': case_octal_dqs, 'continuous': case_continuous, 'report': case_report, 'wrap': case_wrap, 'x1': case_x1, 'x1_coarse': case_x1_coarse, 'dual_quad': case_dual_quad, 'dtr': case_dtr, 'limits': case_limits}


def main():
    case, raw = sys.argv[1], sys.argv[2]
    bus = Bus()
    CASES[case](bus)
    bus.idle(30)
    with open(raw, 'wb') as f:
        f.write(b''.join(w.to_bytes(2, 'little') for w in bus.samples))
    for code, pos in bus.units:
        print('%08X %d' % (code, pos))
    print('end %d' % (len(bus.samples) - 1))


if __name__ == '__main__':
    main()
