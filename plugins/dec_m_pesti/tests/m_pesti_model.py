#!/usr/bin/env python3
"""The M-PESTI packet records of a line, written from the sideband bus's packet rules: a break
starts a request; 00h reads the static payload (twelve header bytes, the end-point descriptors
the header names, two destination wire bytes, padding to the payload size and its CRC-8 over
the request and every payload byte before it); 01h exchanges the virtual-wire bytes, as many as
the settings (or the last header) say; FFh is a Broadcast whose next byte 00h is a Power Break.

Input (argv): the settings' input and output counts, then the events: "B" for a break or a byte
in hex. Output: one record kind (hex) a line."""
import crcmod
import sys

crc8 = crcmod.mkCrcFun(0x107, initCrc=0, rev=False, xorOut=0)


def records(vw_in, vw_out, events):
    out = []
    state, index, phase, size, eps, gathered = 'request', -1, 0, 0, 0, []
    for e in events:
        if e == 'B':
            out.append(0xF0)
            state = 'request'
            continue
        v = int(e, 16)
        if state == 'request':
            if v == 0x00:
                out.append(0xE0)
                gathered.append(v)
                state = 'header'
            elif v == 0x01:
                out.append(0x70)
                state = 'in' if vw_in else 'request'
            elif v == 0xFF:
                out.append(0x40)
                state, phase = 'broadcast', 0
            else:
                out.append(0x30)
                state = 'data'
        elif state == 'data':
            out.append(0x30)
        elif state == 'header':
            gathered.append(v)
            index += 1
            phase += 1
            out.append(0xD0)
            if index == 2:
                size = v * 8
            elif index == 3:
                vw_in, vw_out = v & 0xF, v >> 4
            elif index == 10:
                eps = v & 0x1F
            elif index == 11:
                state, index = ('endpoints' if eps else 'dst'), 0
        elif state == 'endpoints':
            gathered.append(v)
            index += 1
            phase += 1
            out.append(0xC0)
            if index == 5 * eps:
                state, index = 'dst', 0
        elif state == 'dst':
            gathered.append(v)
            index += 1
            phase += 1
            out.append(0xB0)
            if index >= 2:
                state, index = 'padding', 0
        elif state in ('padding', 'checksum'):
            if state == 'padding' and not (phase == size - 1 and index == 0):
                gathered.append(v)
                out.append(0xA0)
                phase += 1
                index += 1
                if phase >= size - 1:
                    state = 'checksum'
                continue
            out.append(0x90 if crc8(bytes(gathered)) == v else 0x80)
            gathered, state, index, phase = [], 'request', -1, 0
        elif state == 'in':
            phase += 1
            out.append(0x60)
            if phase == vw_in:
                phase = 0
                state = 'out' if vw_out else 'request'
        elif state == 'out':
            phase += 1
            out.append(0x50)
            if phase == vw_out:
                phase, state = 0, 'request'
        elif state == 'broadcast':
            out.append(0x4F if v == 0 else 0x20)
            state = 'request'
    return out


if __name__ == '__main__':
    for kind in records(int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]):
        print('%02X' % kind)
