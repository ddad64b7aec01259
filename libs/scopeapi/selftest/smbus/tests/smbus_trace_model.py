"""An independent model of the self test's SMBus exchange, written from the description of its
edges: writes SCL then SDA as little-endian 16-bit millivolt samples into the file named first."""
import struct
import sys

HIGH = 3300


class Bus:
    def __init__(self):
        self.scl, self.sda = [], []
        self.level = {"scl": HIGH, "sda": HIGH}

    def hold(self, n):
        self.scl += [self.level["scl"]] * n
        self.sda += [self.level["sda"]] * n

    def ramp(self, line, target):
        start = self.level[line]
        d = target - start
        for k in range(1, 81):
            step = abs(d * k) // 80  # toward zero
            self.level[line] = start + (step if d >= 0 else -step)
            self.hold(1)

    def clock(self, v):
        self.ramp("scl", 0)
        self.hold(160)
        if self.level["sda"] == v:
            self.hold(80)
        else:
            self.ramp("sda", v)
        self.hold(2080)
        self.ramp("scl", HIGH)
        self.hold(2570)

    def byte(self, value):
        for bit in range(7, -1, -1):
            self.clock(HIGH if (value >> bit) & 1 else 0)
        self.clock(0)  # acknowledge

    def repeated_start(self):
        self.ramp("scl", 0)
        self.hold(160)
        self.ramp("sda", HIGH)
        self.hold(2160)
        self.ramp("scl", HIGH)
        self.hold(2500)
        self.ramp("sda", 0)
        self.hold(2400)

    def start(self):
        self.ramp("sda", 0)
        self.hold(2400)

    def stop(self, tail):
        self.hold(100)
        self.ramp("sda", HIGH)
        self.hold(tail)


def main():
    b = Bus()
    b.hold(1000)
    b.start()
    b.byte(0xE0)
    b.byte(0x22)
    b.repeated_start()
    b.byte(0xE0)
    b.stop(2600)
    b.start()
    b.byte(0xE1)
    b.stop(1000)
    assert len(b.scl) == len(b.sda)
    with open(sys.argv[1], "wb") as f:
        f.write(struct.pack("<%dh" % len(b.scl), *b.scl))
        f.write(struct.pack("<%dh" % len(b.sda), *b.sda))
    print("samples=%d" % len(b.scl))


if __name__ == "__main__":
    main()
