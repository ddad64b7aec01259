#!/usr/bin/python3
"""USB packets for the ULPI decoder's tests, from the USB 2.0 definition: one line per packet,
"<name> <hex bytes>" (PID byte first). CRC16 from crcmod's 'crc-16-usb' (sent least significant
byte first); CRC5 from a bit-serial model of x^5 + x^2 + 1 over the 11 field bits, least
significant bit first, register all ones, complemented, sent first bit first."""
import crcmod.predefined


def crc5(value, bits=11):
    reg = 0x1F
    for i in range(bits):
        bit = (value >> i) & 1
        top = (reg >> 4) & 1
        reg = (reg << 1) & 0x1F
        if bit ^ top:
            reg ^= 0x05
    reg ^= 0x1F
    # The register's most significant bit goes on the line first: as line-order bits, reversed.
    return int('{:05b}'.format(reg)[::-1], 2)


def token(pid, address, endpoint):
    field = (address & 0x7F) | (endpoint & 0xF) << 7
    c = crc5(field)
    word = field | c << 11
    return [pid, word & 0xFF, word >> 8]


def sof(frame):
    c = crc5(frame & 0x7FF)
    word = (frame & 0x7FF) | c << 11
    return [0xA5, word & 0xFF, word >> 8]


def data(pid, payload):
    crc16 = crcmod.predefined.mkCrcFun('crc-16-usb')(bytes(payload))
    return [pid] + list(payload) + [crc16 & 0xFF, crc16 >> 8]


packets = [
    ('sof', sof(0x2C3)),
    ('in', token(0x69, 5, 1)),
    ('setup', token(0x2D, 0, 0)),
    ('data0', data(0xC3, [0x80, 0x06, 0x00, 0x01, 0x00, 0x00, 0x40, 0x00])),
    ('ack', [0xD2]),
    ('sof7ff', sof(0x7FF)),
    ('data1', data(0x4B, [0x12, 0x34])),
    ('nak', [0x5A]),
]
for name, b in packets:
    print(name, ' '.join('%02X' % x for x in b))
