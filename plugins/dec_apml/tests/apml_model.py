#!/usr/bin/python3
"""A small model of APML traffic for the decoder's tests: reads a raw capture (one byte a sample,
bit 0 SCL, bit 1 SDA), finds START, repeated START, STOP and the bits sampled at SCL rises,
groups the bytes into transactions and segments, gives each byte its SB-TSI/SB-RMI role
(command, count, word byte, data, PEC checked with crcmod's SMBus CRC-8) and prints one
hexadecimal record code a line, as the decoder stores them, without the Idle records.

usage: apml_model.py capture.raw eightbit(0|1) pec(0|1)"""
import sys

import crcmod.predefined

crc8 = crcmod.predefined.mkCrcFun('crc-8')

ROLES = {1: 'C', 2: 'CD', 3: 'CLH', 807: 'D', 811: 'D', 887: 'CD', 1159: 'CLH', 1041: 'D', 1313: 'LH',
         1857: 'LH', 1431: 'CKD', 1585: 'KD', 2401: 'KD'}


def device(a7):
    return 1 if 0x48 <= a7 <= 0x4F else 2 if 0x38 <= a7 <= 0x3F else 0


def events(data):
    """('S',) ('P',) and ('b', level) in bus order."""
    out = []
    scl, sda = data[0] & 1, (data[0] >> 1) & 1
    for b in data[1:]:
        nscl, nsda = b & 1, (b >> 1) & 1
        if nscl and scl and nsda != sda:
            out.append(('S',) if sda else ('P',))
        elif nscl and not scl:
            out.append(('b', nsda))
        scl, sda = nscl, nsda
    return out


def transactions(evs, eightbit):
    """Each transaction: a list of segments (address byte, [data bytes], ended by 'Sr' or 'P')."""
    txs, tx, bits = [], None, None
    for e in evs:
        if e[0] == 'S':
            if tx is not None and bits is not None:
                tx[-1]['end'] = 'Sr'
            if tx is None:
                tx = []
                txs.append(tx)
            tx.append({'bits': [], 'end': None})
            bits = tx[-1]['bits']
        elif e[0] == 'P':
            if tx is not None:
                tx[-1]['end'] = 'P'
            tx, bits = None, None
        elif bits is not None:
            bits.append(e[1])
    result = []
    for tx in txs:
        segs = []
        for seg in tx:
            b = seg['bits']
            # address (8 bits) + ack, then 8 data bits + ack per byte; the bit after the last ack
            # (the STOP's or Sr's clock) is dropped.
            addr = int(''.join(map(str, b[:8])), 2) if len(b) >= 8 else None
            data = []
            k = 9
            while k + 9 <= len(b):
                data.append((int(''.join(map(str, b[k:k + 8])), 2), b[k + 8]))
                k += 9
            segs.append((addr, b[8] if len(b) > 8 else 1, data, seg['end']))
        result.append(segs)
    return result


def codes(txs, eightbit, pec_on):
    out, pec_failed = [], False
    for tx in txs:
        kind, roleless, allbytes = 0, 0, []
        first = True
        for addr, ack, data, end in tx:
            out.append(0x40000000 if first else 0x00080000)
            dev = device(addr >> 1)
            read = addr & 1
            allbytes.append(addr)
            if eightbit:
                out.append(0x02000000 + addr)
            else:
                out += [0x02000000 + (addr & 0xFE), 0x20000000 if read else 0x10000000]
            out.append(0x2000 if ack else 0x1000)
            allbytes += [v for v, _ in data]
            n, at_stop = len(data), end == 'P'
            pec = pec_on and at_stop and n > 1
            m = n - (1 if pec else 0)
            if n == 0:
                if at_stop:
                    kind = 539 if read else 535
            elif first:
                if m >= 4:
                    kind = 1431
                elif not at_stop:
                    kind = [1, 2, 3][m - 1] if not read else 0
                else:
                    kind = [807, 887, 1159][m - 1] if not read else [811, 0, 0][m - 1]
            elif m >= 4:
                kind = 1585 if kind in (1431, 1) else kind
            elif kind == 1:
                kind = [1041, 1313, 1585][m - 1]
            elif kind == 3:
                kind = [0, 1857, 2401][m - 1]
            else:
                kind = 0
            roles = ROLES.get(kind, '')
            for j, (v, a) in enumerate(data):
                if pec and j == n - 1:
                    ok = crc8(bytes(allbytes[:-1])) == allbytes[-1]
                    code = 0x04000000 + v + (0 if ok else 0x100)
                    pec_failed = not ok
                elif j < len(roles):
                    r = roles[j]
                    if r == 'C':
                        code = 0x01000000 + v + {1: 0x400000, 2: 0x200000}.get(dev, 0)
                    elif r == 'K':
                        code = 0x00800000 + v + (0x200 if v != m - (j + 1) else 0)
                    elif r == 'L':
                        code = 0x14000 + v
                    elif r == 'H':
                        code = 0x18000 + v
                    else:
                        code = 0x20000 + v
                else:
                    code = 0x20000 + v
                    if dev == 1 and not pec_failed:
                        code += 0x100000
                    elif dev == 2:
                        code += 0x200000
                    c = roleless
                    roleless += 1
                    if 1 <= c <= 10:
                        code += 0x10000000 + (c - 1) * 256
                    elif c == 11:
                        code += 0x20000800
                    elif 12 <= c <= 19:
                        code += 0x20000000 + (c - 12) * 256
                out += [code, 0x2000 if a else 0x1000]
            first = False
        out.append(0x80000000 + kind)
    return out


def main():
    data = open(sys.argv[1], 'rb').read()
    eightbit, pec = int(sys.argv[2]), int(sys.argv[3])
    for c in codes(transactions(events(data), eightbit), eightbit, pec):
        print('%08x' % c)


main()
