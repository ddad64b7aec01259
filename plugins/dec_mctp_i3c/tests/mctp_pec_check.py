"""Checks MCTP-over-I3C packets against crcmod's CRC-8 (polynomial 07h, initial 0, no reflection,
no final inversion): each argument is one packet in hexadecimal, the address byte first and the
PEC last. Prints "check=XX" for the string "123456789" and "ok=N" for the packets whose PEC
matches."""
import sys

import crcmod

crc8 = crcmod.mkCrcFun(0x107, initCrc=0, rev=False, xorOut=0)
print("check=%d" % crc8(b"123456789"))
good = 0
for text in sys.argv[1:]:
    packet = bytes.fromhex(text)
    if crc8(packet[:-1]) == packet[-1]:
        good += 1
    else:
        print("bad=%s" % text)
print("ok=%d" % good)
