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
    check(clock.get('Mean') == '5.000 MHz', 'f_SCLK reads %r' % clock.get('Mean'))
    check(int(clock.get('Count', '0')) > 0, 'f_SCLK was counted %r times' % clock.get('Count'))
    setup = summary.get('t_SU,CS', {})
    check(int(setup.get('Count', '0')) > 0, 't_SU,CS was counted %r times' % setup.get('Count'))


def uart_line(summary):
    baud = summary.get('f_Baud', {})
    check(baud.get('Mean', '').startswith('115.') and baud.get('Mean', '').endswith('Kbps'),
          'f_Baud reads %r' % baud.get('Mean'))
    check(summary.get('f_UART', {}).get('Result') == 'Pass', 'f_UART: %r' % summary.get('f_UART'))


def defaults(app, wizard):
    pass


def uart_rate(app, wizard):
    app.set(app.wait_for(name='cbBaudRate', within=wizard['id'], visible=True), '115200')


# (label, environment, the bus list's word, the wizard's pages, what the first page is given,
# what the report must show)
BUSES = (
    ('i2c', DEFAULT, 'I2C', ('EVI2C_General', 'EVI2C_Decode', 'EVI2C_Trigger', 'EVI2C_EVParam'),
     defaults, i2c_bus),
    ('spi', dict(DEFAULT, JX_SIM_SCOPE_SIGNALS='spi'), 'SPI',
     ('EVSPI_General', 'EVSPI_Decode', 'EVSPI_Trigger', 'EVSPI_EVParam'), defaults, spi_bus),
    ('uart', dict(DEFAULT, JX_SIM_SCOPE_SIGNALS='uart'), 'UART',
     ('EVUART_General', 'EVUART_Decode', 'EVUART_EVParam'), uart_rate, uart_line),
)


def ev_run(bus):
    label, env, word, pages, choose, judge = bus

    def walk(args):
        judge(serial_bus_report(args, env, word, pages[0], pages, choose, label))
    walk.__doc__ = ('On two simulated scopes started with %r, the EV tab\'s Electrical Validation opens the '
                    'wizard; its %s row set up as a user does, an analysing run limited to two acquisitions to its '
                    'own stop, and the saved HTML report read back show the bus the scopes play measured.'
                    % (env, word))
    return walk


# One journey a bus, so that they run side by side.
for bus in BUSES:
    journey('scopeapp', name='ev_run_on_default_simulated_scopes_%s' % bus[0], timeout=300)(ev_run(bus))
