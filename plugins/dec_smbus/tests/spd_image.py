"""Writes an SPD image as a hex dump ("00: 23 11 ..." lines of 16 bytes) laid out as JEDEC
defines it: a DDR4 UDIMM (or RDIMM) of 8 Gb x8 devices in two ranks at DDR4-1600 with a base CRC,
a DDR3 UDIMM with its medium timebase, or a DDR2, DDR or SDRAM DIMM. Usage:
spd_image.py ddr4|ddr4r|ddr3|ddr2|ddr|sdram OUT."""
import sys


def crc16(data):
    crc = 0
    for b in data:
        crc ^= b << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else crc << 1
            crc &= 0xFFFF
    return crc


def ddr4(module_type):
    img = [0] * 512
    img[0:8] = [0x23, 0x11, 0x0C, module_type, 0x45, 0x19, 0x00, 0x08]
    img[11] = 0x03                  # 1.2 V operable and endurant
    img[12] = 0x09                  # x8, two package ranks
    img[13] = 0x03                  # 64-bit bus, no ECC
    img[18] = 0x0A                  # tCKmin 1.25 ns
    img[19] = 0x0D                  # tCKmax 1.6 ns
    img[20:24] = [0xFE, 0x03, 0x00, 0x00]  # CL 8..16
    img[24:27] = [110, 110, 110]    # tAA, tRCD, tRP 13.75 ns
    img[27:30] = [0x11, 0x18, 0x1E]
    img[30:32] = [0x30, 0x11]       # tRFC1 550 ns
    c = crc16(img[:126])
    img[126], img[127] = c & 0xFF, c >> 8
    img[320:322] = [0x80, 0x2C]     # module manufacturer: bank 1 + one continuation code
    img[329:349] = list(b"TEST-DDR4-8G        ")
    return img


def ddr3(maker=(0x80, 0x2C)):
    """A DDR3 unbuffered DIMM; maker: byte 117 (the continuation count with its parity bit) and
    byte 118 (the code), Micron in bank 1 unless given."""
    img = [0] * 256
    img[0:9] = [0x92, 0x10, 0x0B, 0x02, 0x03, 0x19, 0x00, 0x09, 0x03]
    img[9] = 0x11                   # FTB 1 ps
    img[10:13] = [1, 8, 0x0C]       # MTB 1/8 ns, tCKmin 1.5 ns (DDR3-1333)
    img[14:16] = [0x7E, 0x00]       # CL 5..10
    img[16] = 0x6C                  # tAA 13.5 ns
    img[18] = 0x6C
    img[20] = 0x6C
    c = crc16(img[:117])
    img[126], img[127] = c & 0xFF, c >> 8
    img[117:119] = list(maker)
    img[128:146] = list(b"TEST-DDR3-4G      ")
    return img


def older(kind, maker=None):
    """A DDR2, DDR or SDRAM unbuffered DIMM of two ranks; the manufacturer field carries the
    continuation codes of its JEP106 bank (Kingston in bank 2, Corsair in bank 3, Micron in 1,
    unless maker gives the field)."""
    img = [0] * 256
    mem_type, tck, cas, default_maker = {
        "ddr2": (0x08, 0x25, 0x38, [0x7F, 0x98]),
        "ddr": (0x07, 0x50, 0x1C, [0x7F, 0x7F, 0x9E]),
        "sdram": (0x04, 0x75, 0x06, [0x2C]),
    }[kind]
    maker = default_maker if maker is None else maker
    img[0:9] = [0x80, 0x08, mem_type, 0x0D, 0x0A, 0x61 if kind == "ddr2" else 0x02, 0x40, 0x00,
                0x05 if kind == "ddr2" else 0x04 if kind == "ddr" else 0x01]
    img[9], img[10], img[11], img[12] = tck, 0x40, 0x00, 0x82
    img[13], img[14], img[16], img[17], img[18] = 0x08, 0x00, 0x0C if kind == "ddr2" else 0x0E, 0x04, cas
    img[20] = 0x02 if kind == "ddr2" else 0x00
    img[27], img[28], img[29], img[30] = 0x3C, 0x28, 0x3C, 0x2D
    img[31] = 0x01 if kind == "ddr2" else 0x40
    img[62] = 0x12 if kind == "ddr2" else 0x10
    img[63] = sum(img[:63]) & 0xFF
    img[64:64 + len(maker)] = maker
    img[73:91] = list(("TEST-%s-1G" % kind.upper()).ljust(18).encode())
    img[93], img[94] = 0x10, 0x20
    return img


def main():
    kind, out = sys.argv[1], sys.argv[2]
    img = {"ddr4": lambda: ddr4(0x02), "ddr4r": lambda: ddr4(0x01), "ddr3": ddr3,
           "ddr2": lambda: older("ddr2"), "ddr": lambda: older("ddr"), "sdram": lambda: older("sdram"),
           # Makers of the later JEP106 banks: G Skill (bank 5), Nanya (4), Crucial (6), EKMemory (8).
           "ddr3-bank5": lambda: ddr3((0x04, 0xCD)),
           "ddr2-bank4": lambda: older("ddr2", [0x7F] * 3 + [0x0B]),
           "ddr-bank6": lambda: older("ddr", [0x7F] * 5 + [0x9B]),
           "sdram-bank8": lambda: older("sdram", [0x7F] * 7 + [0x0B])}[kind]()
    with open(out, "w") as f:
        for o in range(0, len(img), 16):
            f.write("%02x: %s\n" % (o, " ".join("%02x" % b for b in img[o:o + 16])))


main()
