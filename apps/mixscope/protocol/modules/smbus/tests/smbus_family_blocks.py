"""What the SMBus family's block readers (SMBus, and PMBus on top of it) share: the hardware
block's fixed fields and the firmware block's clock-stretching area, on the modules' shared
check list (check, read and report are the shared reader's)."""
import os
import struct
import sys

sys.dont_write_bytecode = True   # the shared reader is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "tests"))
from block_reader import check, read, report  # noqa: E402,F401


def check_param_tail(p):
    """The clock-stretching options and the timeout of the parameter block, as the defaults leave them."""
    check("stretching", tuple(p[428:431]) + (p[436],), (0, 0, 0, 0))
    check("timeout", struct.unpack_from("<i", p, 432)[0], 0)


def check_hw(folder, name, words, flags, scl, sda):
    """The 390-byte hardware block: its three words, flags and the SCL and SDA channels."""
    h = read(folder, name, 390)
    check(f"{name} 0", h[0], 1)
    check(f"{name} words", struct.unpack_from("<III", h, 1), words)
    check(f"{name} 13-128", set(h[13:129]), {0})
    check(f"{name} 129", h[129], 1)
    check(f"{name} flags", struct.unpack_from("<H", h, 130)[0], flags)
    check(f"{name} channels", struct.unpack_from("<HH", h, 132), (scl, sda))
    check(f"{name} 136-387", set(h[136:388]), {0})
    check(f"{name} 388", struct.unpack_from("<H", h, 388)[0], 2)


def check_fw(folder, name, channels, byte3, samples):
    """The 556-byte firmware buffer (a 307-byte block): channels and the clock-stretching area."""
    f = read(folder, name, 556)
    check(f"{name} channels", (f[8], f[9]), channels)
    check(f"{name} beyond the block", set(f[307:]), {0})
    area = f[137:137 + 26]
    check(f"{name} area 0-2", tuple(area[0:3]), (0, 0, 0))
    check(f"{name} area 3", area[3], byte3)
    check(f"{name} timeout", area[4] | area[5] << 8 | area[6] << 16, samples)
    check(f"{name} area 7-25", set(area[7:]), {0})
