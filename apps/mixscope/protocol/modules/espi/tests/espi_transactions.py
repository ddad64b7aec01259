#!/usr/bin/python3
"""eSPI transactions as the bus carries them (command, header, data and CRC bytes), one per line, for the module's
tests, the fuzz seeds and the window test:

    name: request bytes | response bytes

each part as hex bytes with its CRC-8 (polynomial 07h, initial 0, no reflection, no final XOR)
computed by crcmod. "response bytes" starts with the turn-around byte; "-" marks a part that is
not there (Reset# and Alert lines are written by the test itself).
"""

import sys

import crcmod

crc8 = crcmod.mkCrcFun(0x107, initCrc=0, rev=False, xorOut=0)
assert crc8(b"abc") == 0x5F


def pkt(*parts):
    out = bytearray()
    for p in parts:
        out += bytes(p) if isinstance(p, (bytes, bytearray, list)) else bytes([p])
    return out


def with_crc(b):
    return bytes(b) + bytes([crc8(bytes(b))])


def transaction(request, response=None, status=0x030F, tar=0xFF, waits=0):
    req = with_crc(request)
    if response is None:
        return req, b""
    body = pkt(response, status & 0xFF, status >> 8)
    resp = bytes([tar]) + bytes([0x0F]) * waits + with_crc(body)
    return req, resp


def header(cycle, tag, length, *rest):
    return pkt(cycle, (tag << 4) | (length >> 8), length & 0xFF, *rest)


ACCEPT = 0x08
T = []
T.append(("GET_STATUS", transaction([0x25], ACCEPT)))
T.append(("SET_CONFIGURATION 0008 quad", transaction(pkt(0x22, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08), ACCEPT)))
T.append(("GET_CONFIGURATION 0008", transaction(pkt(0x21, 0x00, 0x08), pkt(ACCEPT, 0x07, 0x00, 0x00, 0x80))))
T.append(("GET_CONFIGURATION 0010", transaction(pkt(0x21, 0x00, 0x10), pkt(ACCEPT, 0x01, 0x00, 0x00, 0x00))))
T.append(("PUT_IORD_SHORT x1", transaction(pkt(0x40, 0x00, 0x80), pkt(ACCEPT, 0x5A))))
T.append(("PUT_IORD_SHORT x2", transaction(pkt(0x41, 0x00, 0x80), pkt(ACCEPT, 0x5A, 0xA5))))
T.append(("PUT_IORD_SHORT x4", transaction(pkt(0x43, 0x00, 0x80), pkt(ACCEPT, 1, 2, 3, 4))))
T.append(("PUT_IOWR_SHORT x1 64h", transaction(pkt(0x44, 0x00, 0x64, 0xAA), ACCEPT)))
T.append(("PUT_IOWR_SHORT x2", transaction(pkt(0x45, 0x00, 0x80, 0x11, 0x22), ACCEPT)))
T.append(("PUT_IOWR_SHORT x4", transaction(pkt(0x47, 0x00, 0x80, 1, 2, 3, 4), ACCEPT)))
T.append(("PUT_MEMRD32_SHORT x4", transaction(pkt(0x4B, 0xFE, 0xDC, 0xBA, 0x98), pkt(ACCEPT, 1, 2, 3, 4))))
T.append(("PUT_MEMWR32_SHORT x1", transaction(pkt(0x4C, 0x12, 0x34, 0x56, 0x78, 0x9A), ACCEPT)))
T.append(("PUT_VWIRE", transaction(pkt(0x04, 0x01, 0x02, 0x71, 0x03, 0x00), ACCEPT)))
T.append(("GET_VWIRE", transaction([0x05], pkt(ACCEPT, 0x00, 0x08, 0x11))))
# OOB tunneled SMBus with the PECI and MCTP destinations (slave address 0x20 PECI, 0x1E MCTP).
T.append(("PUT_OOB PECI", transaction(pkt(0x06, header(0x21, 0, 5, 0x20, 0x01, 0x03, 0x01, 0x02)), ACCEPT)))
T.append(("PUT_OOB MCTP", transaction(pkt(0x06, header(0x21, 1, 8, 0x1E, 0x0F, 0x05, 0x21, 0x01, 0x00, 0x00, 0xC8)), ACCEPT)))
T.append(("PUT_FLASH_NP read", transaction(pkt(0x0A, header(0x00, 2, 64, 0x00, 0x10, 0x00, 0x00)), ACCEPT)))
T.append(("GET_FLASH_C", transaction([0x0B], pkt(ACCEPT, header(0x0F, 2, 4, 0xDE, 0xAD, 0xBE, 0xEF)))))
T.append(("PUT_FLASH_C RPMC OP1", transaction(pkt(0x08, header(0x03, 3, 2, 0x9B, 0x00)), ACCEPT)))
T.append(("WAIT_STATE x3", transaction([0x25], ACCEPT, waits=3)))
T.append(("ACCEPT modifier 1", transaction([0x25], pkt(0x48, header(0x00, 0, 4, 0xFE, 0xD0, 0x00, 0x00)))))
T.append(("ACCEPT modifier 2", transaction([0x25], pkt(0x88, 0x00, 0x02, 0x81))))
T.append(("ACCEPT modifier 3", transaction([0x25], pkt(0xC8, header(0x00, 0, 0x10, 0x00, 0x00, 0x20, 0x00)))))
T.append(("RESET", (bytes([0xFF, 0xFF]), b"")))

# RPMC on the flash channel (target-attached flash): OP1 commands and OP2 reads put with
# PUT_FLASH_NP(SAF), their completions fetched with GET_FLASH_C(SAF). The cycle type carries the
# device: OP1 03h + 20h x device, OP2 04h + 20h x device. The status word is 0 so that the
# detail rows hold only the RPMC fields. In this order they form one capture.
PUT_FLASH_NP, GET_FLASH_C, PUT_PC = 0x0A, 0x0B, 0x00
RPMC_OPCODE = 0x9B


def rpmc_op1(device, tag, cmd_type, counter, payload):
    data = [RPMC_OPCODE, cmd_type, counter, 0x00] + list(payload)
    return transaction(pkt(PUT_FLASH_NP, header(0x03 + 0x20 * device, tag, len(data), data)), ACCEPT, status=0)


def rpmc_op2(device, tag, length):
    return transaction(pkt(PUT_FLASH_NP, header(0x04 + 0x20 * device, tag, length)), ACCEPT, status=0)


def completion(tag, data):
    return transaction([GET_FLASH_C], pkt(ACCEPT, header(0x0F, tag, len(data), list(data))), status=0)


def run(start, n):
    return [(start + i) & 0xFF for i in range(n)]


T.append(("RPMC OP1 Write Root Key dev1", rpmc_op1(0, 1, 0, 0x00, run(0x00, 32) + run(0x80, 28))))
T.append(("RPMC OP1 Request Monotonic Counter dev3", rpmc_op1(2, 2, 3, 0x01, run(0xA0, 12) + run(0x40, 32))))
T.append(("RPMC OP2 dev3", rpmc_op2(2, 3, 49)))
T.append(("RPMC completion full", completion(3, [0x80] + run(0xA0, 12) + [0x00, 0x00, 0x00, 0x05] + run(0x60, 32))))
T.append(("RPMC OP1 Increment Monotonic Counter dev3", rpmc_op1(2, 4, 2, 0x01, [0x00, 0x00, 0x00, 0x05] + run(0x20, 32))))
T.append(("RPMC OP2 dev3 again", rpmc_op2(2, 5, 1)))
# A flash read put while the OP2 is open, and a memory write on the peripheral channel: the
# read's completion is flash data, the memory write leaves the OP2 open.
T.append(("RPMC flash read", transaction(pkt(PUT_FLASH_NP, header(0x00, 6, 4, 0x00, 0x20, 0x00, 0x00)), 0x01, status=0)))
T.append(("RPMC memory write", transaction(pkt(PUT_PC, header(0x01, 7, 2, 0xFE, 0xD4, 0x00, 0x40, 0x5A, 0xA5)), ACCEPT, status=0)))
T.append(("RPMC completion of the read", completion(6, [0x11, 0x22, 0x33, 0x44])))
T.append(("RPMC completion short", completion(5, [0x14])))
# Refused: no completion follows, so the next completion is the OP2's.
T.append(("RPMC flash read refused", transaction(pkt(PUT_FLASH_NP, header(0x00, 7, 4, 0x00, 0x30, 0x00, 0x00)), 0x03, status=0)))
T.append(("RPMC OP1 Update HMAC Key dev4", rpmc_op1(3, 8, 1, 0x02, [0x0A, 0x0B, 0x0C, 0x0D] + run(0xC0, 32))))
T.append(("RPMC OP2 dev4", rpmc_op2(3, 9, 1)))
T.append(("RPMC completion dev4", completion(9, [0x03])))
T.append(("RPMC OP1 CmdType 7 dev2", rpmc_op1(1, 10, 7, 0x00, [0x00] * 4)))


def hexs(b):
    return " ".join("%02X" % x for x in b) if b else "-"


for name, (req, resp) in T:
    sys.stdout.write("%s: %s | %s\n" % (name, hexs(req), hexs(resp)))
