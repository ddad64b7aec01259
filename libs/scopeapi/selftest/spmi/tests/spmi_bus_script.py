"""The simulated SPMI bus of the analog self test, built from its description alone, compared
sample for sample with the traces a test wrote: cases of int32 pre-idle, int32 N, then N SCLK and
N SDATA samples (int16, little-endian). Prints one "case<i>=<first differing sample or -1>" line
per case, "cases=" and "mismatches="."""
import struct
import sys

HIGH = 1200


class Bus:
    def __init__(self):
        self.sclk, self.sdata = [], []

    def hold(self, clock, data, count):
        self.sclk += [HIGH if clock else 0] * count
        self.sdata += [HIGH if data else 0] * count

    def bit(self, b, low=9):
        # One clock cycle of 20 samples at 2 ns: a 25 MHz clock.
        self.hold(0, b, low)
        self.hold(1, b, 10)
        self.hold(0, b, 1)

    def frame(self, bits):
        # Odd parity: the parity bit makes the count of ones odd.
        for b in bits:
            self.bit(b)
        self.bit(1 if bits.count(1) % 2 == 0 else 0)

    def command(self, slave, high, d1, d2):
        self.hold(0, 1, 10)
        self.hold(0, 0, 20)
        self.frame(msb(slave, 4) + msb(0x31, 8))
        for byte in (high, 0x40, d1, d2):
            self.frame(msb(byte, 8))
        for b in (0, 1, 0):
            self.bit(b)


def msb(value, width):
    return [(value >> (width - 1 - i)) & 1 for i in range(width)]


def script(pre_idle):
    bus = Bus()
    bus.hold(0, 0, max(pre_idle, 100))
    for i, b in enumerate((1, 0, 0, 1, 0)):
        bus.bit(b, 8 if i == 0 else 9)
    for _ in range(8):
        bus.bit(0)
    bus.hold(0, 0, 940)
    bus.command(7, 0xA1, 0x12, 0x34)
    bus.hold(0, 0, 200)
    bus.command(3, 0xB2, 0x56, 0x78)
    bus.hold(0, 0, 500)
    return bus


def main():
    data = open(sys.argv[1], "rb").read()
    at, case, bad = 0, 0, 0
    while at < len(data):
        pre, n = struct.unpack_from("<ii", data, at)
        at += 8
        sclk = list(struct.unpack_from("<%dh" % n, data, at))
        at += 2 * n
        sdata = list(struct.unpack_from("<%dh" % n, data, at))
        at += 2 * n
        bus = script(pre)
        first = -1
        if len(bus.sclk) != n:
            first = min(n, len(bus.sclk))
        else:
            for i in range(n):
                if sclk[i] != bus.sclk[i] or sdata[i] != bus.sdata[i]:
                    first = i
                    break
        print("case%d=%d" % (case, first))
        print("length%d=%d" % (case, len(bus.sclk)))
        bad += first != -1
        case += 1
    print("cases=%d" % case)
    print("mismatches=%d" % bad)
    return 0


if __name__ == "__main__":
    sys.exit(main())
