"""The SMBus PEC of each hex line of the file given, by crcmod's predefined 'crc-8'."""
import sys

import crcmod.predefined

crc8 = crcmod.predefined.mkCrcFun('crc-8')
for line in open(sys.argv[1], encoding='ascii'):
    print('%02X' % crc8(bytes.fromhex(line.strip())))
