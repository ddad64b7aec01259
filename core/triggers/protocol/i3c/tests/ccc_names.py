#!/usr/bin/python3
"""Writes the I3C condition editor's CCC list, one row per line, from the MIPI I3C common
command codes: each defined code with its name and direction, the reserved and vendor ranges
by their owners. Row 0 is the no-CCC row."""
import sys

DEFINED = {
    0x00: ('ENEC ', 'Broadcast'), 0x01: ('DISEC ', 'Broadcast'),
    0x02: ('ENTAS0', 'Broadcast'), 0x03: ('ENTAS1', 'Broadcast'), 0x04: ('ENTAS2', 'Broadcast'),
    0x05: ('ENTAS3', 'Broadcast'), 0x06: ('RSTDAA', 'Broadcast'), 0x07: ('ENTDAA', 'Broadcast'),
    0x08: ('DEFSLVS', 'Broadcast'), 0x09: ('SETMWL', 'Broadcast'), 0x0A: ('SETMRL', 'Broadcast'),
    0x0B: ('ENTTM', 'Broadcast'), 0x0C: ('SETBUSCON', 'Broadcast'), 0x12: ('ENDXFER', 'Broadcast'),
    0x28: ('SETXTIME', 'Broadcast'), 0x29: ('SETAASA', 'Broadcast'), 0x2A: ('RSTACT', 'Broadcast'),
    0x2B: ('DEFGRPA', 'Broadcast'), 0x2C: ('RSTGRPA', 'Broadcast'), 0x2D: ('MLANE', 'Broadcast'),
    0x80: ('ENEC', 'Direct'), 0x81: ('DISEC', 'Direct'), 0x82: ('ENTAS0', 'Direct'), 0x83: ('ENTAS1', 'Direct'),
    0x84: ('ENTAS2', 'Direct'), 0x85: ('ENTAS3', 'Direct'), 0x86: ('RSTDAA', 'Direct'),
    0x87: ('SETDASA', 'Direct Set'), 0x88: ('SETNEWDA', 'Direct Set'), 0x89: ('SETMWL', 'Direct Set'),
    0x8A: ('SETMRL', 'Direct Set'), 0x8B: ('GETMWL', 'Direct Get'), 0x8C: ('GETMRL', 'Direct Get'),
    0x8D: ('GETPID', 'Direct Get'), 0x8E: ('GETBCR', 'Direct Get'), 0x8F: ('GETDCR', 'Direct Get'),
    0x90: ('GETSTATUS', 'Direct Get'), 0x91: ('GETACCCR', 'Direct Get'), 0x92: ('ENDXFER', 'Direct'),
    0x93: ('SETBRGTGT', 'Direct Set'), 0x94: ('GETMXDS', 'Direct Get'), 0x95: ('GETCAPS', 'Direct Get'),
    0x96: ('SETROUTE', 'Direct'), 0x97: ('D2DXFER', 'Direct'), 0x98: ('SETXTIME', 'Direct'),
    0x99: ('GETXTIME', 'Direct'), 0x9A: ('RSTACT', 'Direct'), 0x9B: ('SETGRPA', 'Direct'),
    0x9C: ('RSTGRPA', 'Direct'), 0x9D: ('MLANE', 'Direct'),
}
for hdr in range(8):
    DEFINED[0x20 + hdr] = ('ENTHDR%d' % hdr, 'Broadcast')


def owner(code):
    if 0x0D <= code <= 0x1F:
        return 'MIPI Reserved'
    if 0x2E <= code <= 0x48 or 0x9E <= code <= 0xBF or code == 0xFF:
        return 'MIPI Sensor WG Reserved'
    if 0x49 <= code <= 0x57 or 0xC0 <= code <= 0xD6:
        return "MIPI Reserved for other WG's"
    if 0x58 <= code <= 0x5B or 0xD7 <= code <= 0xDA:
        return 'MIPI Debug WG Reserved'
    if 0x5C <= code <= 0x60 or 0xDB <= code <= 0xDF:
        return 'MIPI RIO WG Reserved'
    if 0x61 <= code <= 0x7F:
        return 'Vendor Extension (Broadcast)'
    if 0xE0 <= code <= 0xFE:
        return 'Vendor Extension'
    raise ValueError(code)


rows = ['XXh'.ljust(26)]
for code in range(256):
    if code in DEFINED:
        name, direction = DEFINED[code]
        rows.append('%02Xh %s(%s)' % (code, name, direction))
    else:
        text = '%02Xh %s' % (code, owner(code))
        rows.append(text.ljust(26) if owner(code) == 'MIPI Reserved' else text)
sys.stdout.write(''.join(row + '\n' for row in rows))
