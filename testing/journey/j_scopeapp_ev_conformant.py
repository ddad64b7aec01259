"""Journeys of the oscilloscope program's electrical validation on the simulated buses the README
names: each bus, validated with the limits the wizard shows a new user, passes every row it
measures (but the two rows of the I2C table no bus meets); with JX_SIM_SCOPE_OFF_SPEC=1 a bus
breaks the one limit the README names for it, and that row alone fails."""
import os
import sys
import tempfile

from journeys import check, journey, launch
from j_scopeapp_files_ev import counted

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from html_table_rows import TableRows  # noqa: E402

# One simulated scope of a validating model, as the other EV journeys take it.
SIM_EV = {'JX_SIM_SCOPE': '1', 'JX_SIM_SCOPE_MODEL': '504'}


def report_rows(app, label):
    """The saved HTML report's overview rows by name, as dictionaries of the header's columns."""
    with tempfile.TemporaryDirectory(prefix='scope-ev-%s-' % label) as folder:
        app.click(app.wait_enabled(app.wait_for(name='btnSaveHtml')))
        dialog = app.wait_modal(title='Save as Html')
        app.click(app.wait_for(name='bnBrowse', within=dialog['id']))
        app.choose_file(os.path.join(folder, 'bus.html'))
        app.press(dialog, 'OK')
        page = os.path.join(folder, 'bus', 'bus.html')
        app.wait_until(lambda: os.path.exists(page), 'the %s report page' % label, timeout=120)
        app.no_modal(timeout=120)
        table = TableRows()
        with open(page, encoding='utf-8') as f:
            table.feed(f.read())
    header = next((r for r in table.rows if r[:3] == ['Index', 'Name', 'Description']), None)
    check(header is not None, 'the %s report has no overview table' % label)
    return {r[1]: dict(zip(header, r)) for r in table.rows if len(r) == len(header) and r[0].isdigit()}


def validate(app, bus_word, label, first_page=None):
    """The EV wizard on the bus list's row of `bus_word`, `first_page` given what the bus needs on
    its General page and every limit left as the wizard shows it, Next to Apply; an analysing run
    of two acquisitions to its own stop; the saved report's overview rows by name, with a count."""
    if app.find(name='bnExitEV', visible=True):
        app.click(app.wait_enabled(app.wait_for(name='bnExitEV')))
        modal = app.modal()
        if modal:
            app.press(modal, 'Exit')
    app.set(app.wait_for(name='tabWidget'), 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnEV')))
    wizard = app.wait_modal(title='Electrical Validation')
    app.set(app.wait_for(name='EVList', within=wizard['id']), bus_word)
    if first_page:
        first_page(app, wizard)
    # Next through the pages; on the Validation page it applies.
    while True:
        limits = [w for w in app.find(visible=True) if str(w.get('name', '')).endswith('_EVParam')]
        if limits:
            # Limits the General page's choices made stale are offered anew: take them.
            overwrite = app.find_in(wizard, name='btnOverwrite', visible=True)
            if overwrite:
                app.click(overwrite[0])
            app.shot('ev-%s-limits' % label, wizard)
        app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
        if limits:
            break
    app.no_modal()

    app.click(app.wait_enabled(app.wait_for(name='bnStopEV')))
    app.no_modal()
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
    app.set(app.wait_for(name='ckEVAcqStop'), True)
    app.set(app.wait_for(name='spEVAcqStop'), 2)
    info = app.wait_for(name='lbEVInfo')
    app.click(app.wait_enabled(app.wait_for(name='bnRunStopEV')))
    app.wait_until(lambda: counted(app.get(info).get('text', '')) >= 2, 'two counted %s acquisitions' % label,
                   timeout=180)
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'), timeout=60)
    app.shot('ev-%s-analysed' % label)
    rows = report_rows(app, label)
    for name, row in rows.items():
        print('%-18s %-5s [%s .. %s] min %s max %s count %s' % (
            name, row.get('Result'), row.get('Limit Min'), row.get('Limit Max'), row.get('Min'), row.get('Max'),
            row.get('Count')))
    measured = {n: r for n, r in rows.items() if r.get('Count', '0').isdigit() and int(r['Count']) > 0}
    check(len(measured) >= 5, 'only %r measured' % sorted(measured))
    return measured


def failing(rows):
    return sorted(n for n, r in rows.items() if r.get('Result') != 'Pass')


def uart_rate(app, wizard):
    app.set(app.wait_for(name='cbBaudRate', within=wizard['id'], visible=True), '115200')


def fast_pair(app, wizard):
    """The 400 kHz pair: SCL on CH3, SDA on CH4, fast mode (whose limits the Validation page then
    offers to overwrite with its defaults)."""
    app.set(app.wait_for(name='cbSCL', within=wizard['id'], visible=True), 2)
    app.set(app.wait_for(name='cbSDA', within=wizard['id'], visible=True), 3)
    app.click(app.wait_for(name='raFastMode', within=wizard['id'], visible=True))


# The I2C test's limits as the wizard first shows them give the clock's and the data's high-level
# input voltage 2.31 V as both minimum and maximum (the Validation page's Default button makes them
# 0.7 times the working voltage to that voltage plus 0.5 V): a bus high at 3.3 V fails those two
# rows and no other.
I2C_TABLE_WINDOW = ['V_CLK,High', 'V_DAT,High']

# (label, JX_SIM_SCOPE_SIGNALS, its runs: the bus list's row, what its General page is given, the
# rows that fail however the bus plays). The I2C signals carry both pairs: one program validates
# the 100 kHz one, then the 400 kHz one.
BUSES = (
    ('i2c', 'i2c', (('I2C', None, I2C_TABLE_WINDOW), ('I2C', fast_pair, []))),
    ('spi', 'spi', (('SPI', None, []),)),
    ('uart', 'uart', (('UART(RS232)', uart_rate, []),)),
    ('i3c', 'i3c', (('MIPI I3C', None, []),)),
    ('pdm', 'pdm', (('PDM', None, []),)),
    ('i2s', 'i2s', (('I2S', None, []),)),
    ('rffe', 'rffe', (('MIPI RFFE', None, []),)),
)


# The level rows of the buses whose edges the scope samples on their way (12 ns edges at 2 ns a
# sample on the RFFE bus): each row's lowest and highest phase level are its plateau's, within the
# simulated front end's code step and noise, none of them a sample on an edge.
LEVEL_ROWS = {
    'pdm': ('V_ClkLow', 'V_DataLow', 'V_ClkHigh', 'V_DataHigh'),
    'i2s': ('V_Low', 'V_High'),
    'rffe': ('V_Low', 'V_High'),
}
PLATEAU_SPREAD = 0.025  # volts: about one code step of the front end


def volts(text):
    """A level cell's volts ("324.000 mV", "1.457 V")."""
    number, unit = text.split(' ')
    return float(number) * {'uV': 1e-6, 'mV': 1e-3, 'V': 1.0}[unit]


def check_plateaus(rows, label):
    for name in LEVEL_ROWS.get(label, ()):
        check(name in rows, 'the %s run measured no %s' % (label, name))
        low, high = volts(rows[name]['Min']), volts(rows[name]['Max'])
        check(high - low <= PLATEAU_SPREAD,
              '%s on the %s bus spans %s .. %s: a phase took samples of its edges' % (
                  name, label, rows[name]['Min'], rows[name]['Max']))


def conformant(bus):
    label, signals, runs = bus

    def walk(args):
        app, _ = launch(args, env=dict(SIM_EV, JX_SIM_SCOPE_SIGNALS=signals))
        for k, (word, first_page, table_fails) in enumerate(runs):
            rows = validate(app, word, '%s-%d' % (label, k + 1), first_page)
            check(failing(rows) == table_fails, 'run %d on the %s bus fails %r' % (k + 1, label, failing(rows)))
            check_plateaus(rows, label)
        app.quit()
    walk.__doc__ = ('On a simulated scope playing its %s bus (JX_SIM_SCOPE_SIGNALS=%s), the EV wizard with the limits '
                    'it shows, an analysing run of two acquisitions and the saved report: every row measured '
                    'passes, but those the I2C test\'s first limits fail on any bus, and a level row\'s extremes '
                    'are its plateau\'s.' % (label, signals))
    return walk


for bus in BUSES:
    journey('scopeapp', name='ev_default_limits_pass_on_simulated_%s' % bus[0], timeout=300)(conformant(bus))


@journey('scopeapp', timeout=300)
def ev_off_spec_simulated_spi_fails_its_duty_cycle(args):
    """With JX_SIM_SCOPE_OFF_SPEC=1 the simulated SPI bus's clock is high for 40 % of its period:
    the EV run with the wizard's limits fails t_DUTY (45 % to 55 %) and passes every other row."""
    app, _ = launch(args, env=dict(SIM_EV, JX_SIM_SCOPE_SIGNALS='spi', JX_SIM_SCOPE_OFF_SPEC='1'))
    rows = validate(app, 'SPI', 'spi-off')
    app.quit()
    check(failing(rows) == ['t_DUTY'], 'the off-spec bus fails %r' % failing(rows))
    check(rows['t_DUTY'].get('Max') in ('39.9 %', '40.0 %', '40.1 %'), 't_DUTY reads %r' % rows['t_DUTY'])
