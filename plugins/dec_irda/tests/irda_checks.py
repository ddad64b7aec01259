#!/usr/bin/python3
"""Frame checks of the two framed IrDA layers, by independent libraries: prints the HDLC FCS-16
(crcmod's X-25) and the CRC-32 (zlib) of each hexadecimal byte string given, one pair a line."""
import sys
import zlib

import crcmod.predefined


def main():
    fcs16 = crcmod.predefined.mkCrcFun('x-25')
    for arg in sys.argv[1:]:
        data = bytes.fromhex(arg)
        print("%04X %08X" % (fcs16(data), zlib.crc32(data) & 0xFFFFFFFF))


if __name__ == '__main__':
    main()
