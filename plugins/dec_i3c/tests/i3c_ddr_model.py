#!/usr/bin/env python3
"""An independent model of I3C HDR-DDR words on raw samples (one byte a sample, SCL bit 0, SDA
bit 1): SDR bits on SCL rises up to the ENTHDR0 CCC, then HDR-DDR bits on both SCL edges, HDR
Restart (4 SDA edges under a low SCL, then SCL rising) and HDR Exit (7 edges). Prints one line
per word: "word XXXX 0", "parity P BAD" after each command, CCC and data word, and
"crc RECEIVED EXPECTED BAD" for CRC words (CRC-5, x^5 + x^2 + 1, seed 0x1F, over every
16-bit payload since the last CRC word)."""
import sys


def crc5(crc, word):
    for bit in range(15, -1, -1):
        fb = ((word >> bit) & 1) ^ ((crc >> 4) & 1)
        crc = ((crc << 1) & 0x1E) ^ (5 if fb else 0)
    return crc


def parity_good(word18):
    d = word18 >> 2
    pa1, pa0 = (word18 >> 1) & 1, word18 & 1
    odd = 0
    even = 0
    for b in range(15, 0, -2):
        odd ^= (d >> b) & 1
    for b in range(14, -1, -2):
        even ^= (d >> b) & 1
    return pa1 == odd and pa0 == (even ^ 1)


def main(path):
    data = open(path, 'rb').read()
    out = []
    scl, sda = data[0] & 1, (data[0] >> 1) & 1
    mode = 'sdr'
    bits = []
    units = 0
    pending_ddr = False
    toggles = 0
    skip_to_fall = False
    flow = 'cmd'  # what the next DDR word is: cmd, ccc, data, crc, none
    preamble = None
    crc = 0x1F
    for v in data[1:]:
        nscl, nsda = v & 1, (v >> 1) & 1
        if nscl == scl and nsda == sda:
            continue
        dscl, dsda = nscl - scl, nsda - sda
        scl, sda = nscl, nsda
        if mode == 'sdr':
            if dsda < 0 and scl == 1 and dscl == 0:
                bits = []
                units = 0
                continue
            if dscl > 0:
                bits.append(sda)
                if len(bits) == 9:
                    unit = 0
                    for b in bits:
                        unit = unit << 1 | b
                    units += 1
                    if units == 2 and (unit >> 1) == 0x20:
                        pending_ddr = True
            elif dscl < 0 and len(bits) == 9:
                bits = []
                if pending_ddr:
                    mode = 'ddr'
                    bits = []
            continue
        # HDR-DDR
        if dscl == 0 and scl == 0:
            toggles += 1
            continue
        if toggles:
            if dscl > 0 and toggles == 4:
                toggles = 0
                flow = 'cmd'
                bits = []
                preamble = None
                skip_to_fall = True
                continue
            if dscl > 0 and toggles == 7:
                break
            toggles = 0
        if skip_to_fall:
            if dscl < 0:
                skip_to_fall = False
            continue
        if dscl == 0 or flow == 'none':
            continue
        bits.append(sda)
        if preamble is None:
            if len(bits) == 2:
                preamble = bits[0] << 1 | bits[1]
                bits = []
                if flow == 'data1' and preamble == 3:
                    flow = 'none'
                elif flow in ('data', 'cccdata') and preamble in (1, 2):
                    flow = 'crc'
            continue
        need = 10 if flow == 'crc' else 18
        if len(bits) < need:
            continue
        word = 0
        for b in bits:
            word = word << 1 | b
        bits = []
        preamble = None
        if flow == 'crc':
            received = (word >> 1) & 0x1F
            out.append('crc %02X %02X %d' % (received, crc, 1 if received != crc else 0))
            crc = 0x1F
            flow = 'none'
            continue
        payload = word >> 2
        out.append('word %04X 0' % payload)
        out.append('parity %d %d' % (word & 3, 0 if parity_good(word) else 1))
        crc = crc5(crc, payload)
        if flow == 'cmd':
            flow = 'ccc' if ((payload >> 1) & 0xFF) == 0x7E else 'data1'
        elif flow == 'ccc':
            flow = 'data' if (payload >> 8) == 0x1F else 'cccdata'
        elif flow == 'data1':
            flow = 'data'
    print('\n'.join(out))


if __name__ == '__main__':
    main(sys.argv[1])
