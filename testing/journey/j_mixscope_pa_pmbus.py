"""Journeys of the protocol-analyser window with the PMBus module."""
import struct

from journeys import check, journey
from j_mixscope_pa_modbus import run

NAK, STOP, SR, START, BYTE = 1, 1 << 9, 1 << 10, 1 << 11, 1 << 12


def i2c_records(steps):
    """Eight-byte capture records of the I2C engine (a header word with 4 sample periods, then
    the data word): 'S', 'Sr' and 'P' conditions and bytes (value, NAK)."""
    out = b''
    for s in steps:
        if s == 'S':
            w = START
        elif s == 'Sr':
            w = SR
        elif s == 'P':
            w = STOP
        else:
            w = BYTE | s[0] << 1 | (NAK if s[1] else 0)
        out += struct.pack('<II', 4 << 24, w)
    return out


def pmbus_words():
    """VOUT_MODE (linear, exponent -9), VOUT_COMMAND of 5 V and a STATUS_WORD read after a
    repeated START to the device at 5Ah, then a START that closes the last frame."""
    b = lambda *v: [(x, False) for x in v]
    steps = (['S'] + b(0xB4, 0x20, 0x17) + ['P', 'S'] + b(0xB4, 0x21, 0x00, 0x0A) + ['P', 'S'] + b(0xB4, 0x79)
             + ['Sr'] + b(0xB5, 0x42, 0x80) + ['P', 'S'])
    return i2c_records(steps)


@journey('mixscope')
def pa_pmbus_sim(args):
    """On a simulated analyser whose I2C engine delivers a VOUT_MODE, a VOUT_COMMAND and a
    STATUS_WORD read, the user switches the protocol-analyser window to PMBus in the protocol
    settings dialog (its PMBus page shown), finds the PMBus filter widget in the filter panel,
    starts a capture, and the table names each command with its code."""
    def checks(shown, texts):
        check(any('VOUT_MODE (20)' in c for c in shown), 'no VOUT_MODE: %r' % texts[:10])
        check(any('VOUT_COMMAND (21)' in c for c in shown), 'no VOUT_COMMAND: %r' % texts[:10])
        check(any('STATUS_WORD (79)' in c for c in shown), 'no STATUS_WORD: %r' % texts[:10])
        check(any('Repeat Start' in c for c in shown), 'no read after a repeated START: %r' % texts[:10])
    run(args, 'PMBus', pmbus_words(), 'cPMBusSetDlg', 'PMBusFilterWidget', 3, checks)
