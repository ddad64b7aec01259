"""Journeys of the oscilloscope program on the simulated scopes as a new user starts them
(JX_SIM_SCOPE=2 and nothing else, or with JX_SIM_SCOPE_SIGNALS naming another bus): electrical
validation is offered, and the EV wizard's buses validate the traffic the scopes play."""
from journeys import check, journey
from j_scopeapp_files_ev import serial_bus_report

# Two stacked simulated scopes as the README starts them: their own model and signals.
DEFAULT = {'JX_SIM_SCOPE': '2'}


def i2c_bus(summary):
    scl = summary.get('f_SCL', {})
    check(scl.get('Mean') == '100.000 KHz', 'f_SCL reads %r' % scl.get('Mean'))
    check(int(scl.get('Count', '0')) > 0, 'f_SCL was counted %r times' % scl.get('Count'))
    measured = [name for name, row in summary.items() if row.get('Mean') != '---']
    check(len(measured) >= 5, 'only %r measured' % measured)


def spi_bus(summary):
    clock = summary.get('f_SCLK', {})
    check(clock.get('Mean') == '10.000 MHz', 'f_SCLK reads %r' % clock.get('Mean'))
    check(int(clock.get('Count', '0')) > 0, 'f_SCLK was counted %r times' % clock.get('Count'))
    setup = summary.get('t_SU,CS', {})
    check(int(setup.get('Count', '0')) > 0, 't_SU,CS was counted %r times' % setup.get('Count'))


# (label, environment, the bus list's word, the wizard's pages, what the report must show)
BUSES = (
    ('default-i2c', DEFAULT, 'I2C', ('EVI2C_General', 'EVI2C_Decode', 'EVI2C_Trigger', 'EVI2C_EVParam'), i2c_bus),
    ('sim-spi', dict(DEFAULT, JX_SIM_SCOPE_SIGNALS='spi'), 'SPI',
     ('EVSPI_General', 'EVSPI_Decode', 'EVSPI_Trigger', 'EVSPI_EVParam'), spi_bus),
)


@journey('scopeapp', timeout=600)
def ev_runs_on_default_simulated_scopes(args):
    """On two simulated scopes started with JX_SIM_SCOPE=2 alone, the EV tab's Electrical
    Validation opens the wizard; its I2C row with the defaults, an analysing run limited to two
    acquisitions to its own stop and the saved HTML report read back show the bus the scopes play
    measured (f_SCL at 100 kHz). With JX_SIM_SCOPE_SIGNALS=spi the same road on the SPI row shows
    the SPI bus (f_SCLK at 10 MHz, the chip select's set-up counted)."""
    for label, env, word, pages, judge in BUSES:
        summary = serial_bus_report(args, env, word, pages[0], pages, lambda app, wizard: None, label)
        judge(summary)
