#!/usr/bin/python3
"""Writes EV capture logs as their layout describes them, independently of the program: the
32-byte header base (magic "EVRC" read big-endian as 0x43525645, the version, two reserved words,
16 zero bytes), the standard type, the result blob and (version 3) the settings blob, then one
record per acquisition: a 48-byte big-endian header (total length, time stamp in ns, type,
reserved, extra, settings and waveform lengths, 12 zero bytes) and its three blocks.

  ev_capture_log_writer.py OUT VERSION STANDARD_TYPE SETTINGS_FILE WAVE_FILE COUNT [DAMAGE]

SETTINGS_FILE and WAVE_FILE hold one record's settings and waveform bytes (the test takes them
from the program); COUNT records are written. DAMAGE "cut" ends the file in the middle of the last
record, "settings" spoils the last record's settings bytes. The header's settings blob is the
file EVSETTINGS beside OUT when it exists (else empty); the result blob stays empty.
"""
import os
import struct
import sys

MAGIC = 0x43525645


def header(version, standard_type, result=b'', settings=b''):
    out = struct.pack('>IIII', MAGIC, version, 0, 0) + bytes(16)
    out += struct.pack('>iI', standard_type, len(result)) + result
    if version >= 3:
        out += struct.pack('>I', len(settings)) + settings
    return out


def record(stamp, settings, waveform, extra=b'', kind=0):
    total = 48 + len(extra) + len(settings) + len(waveform)
    head = struct.pack('>qqIIIII', total, stamp, kind, 0, len(extra), len(settings), len(waveform)) + bytes(12)
    assert len(head) == 48
    return head + extra + settings + waveform


def log(version, standard_type, settings, waveform, count, damage=None, ev_settings=b''):
    out = header(version, standard_type, b'', ev_settings)
    for k in range(count):
        s = settings
        if damage == 'settings' and k == count - 1:
            s = b'\xff' * len(settings)
        out += record(1000000 * (k + 1), s, waveform)
    if damage == 'cut':
        out = out[:len(out) - len(waveform) // 2]
    return out


def main():
    out, version, standard_type = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    settings = open(sys.argv[4], 'rb').read()
    waveform = open(sys.argv[5], 'rb').read()
    count = int(sys.argv[6])
    damage = sys.argv[7] if len(sys.argv) > 7 else None
    side = os.path.join(os.path.dirname(out), 'EVSETTINGS')
    ev_settings = open(side, 'rb').read() if os.path.exists(side) else b''
    with open(out, 'wb') as f:
        f.write(log(version, standard_type, settings, waveform, count, damage, ev_settings))


if __name__ == '__main__':
    main()
