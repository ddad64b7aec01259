"""Journeys of the protocol-analyser window with the SMBus module."""
from journeys import check, journey
from j_mixscope_pa_modbus import run
from j_mixscope_pa_pmbus import i2c_records


def smbus_words():
    """A Smart Battery Voltage read (command 09h, then 4660 mV after a repeated START), an SPD
    read of the DRAM type byte of the module at 50h, and a write to the SMBus host address."""
    b = lambda *v: [(x, False) for x in v]
    steps = (['S'] + b(0x16, 0x09) + ['Sr'] + b(0x17, 0x34, 0x12) + ['P', 'S'] + b(0xA0, 0x02) + ['Sr']
             + b(0xA1, 0x0B) + ['P', 'S'] + b(0x10, 0x01) + ['P'])
    return i2c_records(steps)


@journey('mixscope')
def pa_smbus_sim(args):
    """On a simulated analyser whose I2C engine delivers a battery voltage read, an SPD byte read
    and a host write, the user switches the protocol-analyser window to SMBus in the protocol
    settings dialog (its SMBus page shown), finds the SMBus filter widget in the filter panel,
    starts a capture, and the table names the commands and decodes their values."""
    def checks(shown, texts):
        check(any('Voltage (09)' in c for c in shown), 'no Voltage command: %r' % texts[:10])
        check(any('4660 mV' in c for c in shown), 'no voltage value: %r' % texts[:10])
        check(any('Key Byte/DRAM Device Type (02)' in c for c in shown), 'no SPD byte name: %r' % texts[:10])
        check(any('DDR3 SDRAM' in c for c in shown), 'no SPD value: %r' % texts[:10])
        check(any('SMBus Host' in c for c in shown), 'no host address: %r' % texts[:10])
    run(args, 'SMBus', smbus_words(), 'cSMBusSetDlg', 'SMBusFilterWidget', 5, checks)
