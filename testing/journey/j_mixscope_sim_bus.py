"""Journey: a new user without hardware captures the simulated analyser's bus traffic
(JX_SIM_ANALYSER=1 with JX_SIM_LA_SIGNALS=bus; sim/stream/SimBusTraffic.h: I2C on CH-00/CH-01,
UART on CH-02, SPI on CH-03..CH-05, CAN on CH-06, changing only every eight samples) and decodes
each bus through the label menu's Add Protocol Decode; every report lists what sigrok-cli decodes
from the captured samples, read back from the saved project."""
import math
import os

import bus_traffic
from journeys import (check, journey, launch, open_la_window, open_label_menu, open_project, save_project,
                      table_rows, waveform_area)
from j_mixscope_bus_decode import data_bytes
from j_mixscope_sim import capture, logic_only, window_of
from project_file import read_project

SIM = {'JX_SIM_ANALYSER': '1', 'JX_SIM_LA_SIGNALS': 'bus'}
RATE = 50000000          # the capture's sample rate, at which the traffic has the rates below
STEP = 8                 # samples between the inputs' possible changes
UART_BIT = 25 * STEP     # samples a UART bit: 250000 baud
CAN_BITRATE = 125000


def steps_of(w):
    """The captured inputs (channels 0-7) once every step, and the step's length in ps: every
    change but the first and last sample's falls on a step, so the changes' gaps share it."""
    ts, vs = w['timestamps'], w['samples']
    inner = ts[1:-1]
    step_ps = 0
    for a, b in zip(inner, inner[1:]):
        step_ps = math.gcd(step_ps, b - a)
    check(step_ps > 0 and step_ps * RATE == STEP * 10 ** 12,
          'the captured changes are %d ps apart at the least, not %d samples at %d Hz' % (step_ps, STEP, RATE))
    start = inner[0] - (inner[0] - ts[0]) // step_ps * step_ps
    out, k = bytearray(), 0
    for t in range(start, ts[-1] + 1, step_ps):
        while k + 1 < len(ts) and ts[k + 1] <= t:
            k += 1
        out.append(vs[k] & 0xFF)
    return bytes(out), step_ps


def spin_beside(app, dialog, label):
    """The spin box on the row of the dialog's label `label`."""
    title = app.find_in(dialog, visible=True, **{'class': 'QLabel', 'text': label})
    check(title, 'the dialog has no label %r' % label)
    y = title[0]['geometry'][1] + title[0]['geometry'][3] // 2
    spins = app.find_in(dialog, visible=True, **{'class': 'QSpinBox'})
    return min(spins, key=lambda s: abs(s['geometry'][1] + s['geometry'][3] // 2 - y))


def decode(app, entry, settings):
    """Add Protocol Decode > entry from the first label (CH-00), its dialog set and accepted:
    settings are (where, value) pairs, where either (filters,) for the first shown widget that
    matches, or ('name', title) for the spin box on the row of the label `title`."""
    area = waveform_area(app)
    for bar in app.find_in(area, visible=True, **{'class': 'QScrollBar'}):
        if bar['geometry'][3] > bar['geometry'][2]:
            app.set(bar, app.get(bar).get('minimum', 0))   # the label column from its first row
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', entry)
    dialog = app.wait_modal()
    for where, value in settings:
        if where[0] == 'name':
            widget = spin_beside(app, dialog, where[1])
        else:
            found = app.find_in(dialog, visible=True, **where[0])
            check(found, 'the %s dialog has no %r' % (entry, where[0]))
            widget = found[0]
        app.set(widget, value)
    app.shot('%s-settings' % entry.split('(')[0].split()[0].lower(), dialog)
    app.press(dialog, 'OK')
    app.no_modal()


# What each bus carries in one period of the traffic, in the order its report lists it.
PERIODS = {
    'I2C': [0x50, 0x12, 0x34, 0x3C, 0xAB],
    'UART': list(b'Hi!'),
    'SPI': [0xA5, 0x3C, 0x0F],
    'CAN': [0x123, 0x11, 0x22, 0x33, 0x7A5, 0xDE, 0xAD, 0x045, 0x01, 0x02, 0x03, 0x04, 0x05],
}


def whole_periods(values, what):
    """The values from the first whole period of the traffic to the end of the last: a capture
    starts and ends inside transfers, which two decoders may read differently."""
    one = PERIODS[what]
    starts = [i for i in range(len(values) - len(one) + 1) if values[i:i + len(one)] == one]
    return values[starts[0]:starts[-1] + len(one)] if starts else []


def report_values(app, what):
    """The values of the decode report on screen, in order: the address and data bytes, or a CAN
    frame's identifier and data bytes; and its rows."""
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    headers, rows = table_rows(app, table)
    if what != 'CAN':
        return (data_bytes(headers, rows, 'Address' if what == 'I2C' else None) if rows else []), rows
    values = []
    if 'Data' in headers and 'ID(h)' in headers:
        for cells in rows:
            if cells[headers.index('ID(h)')].strip():
                values.append(int(cells[headers.index('ID(h)')].strip(), 16))
            values += [int(b, 16) for b in cells[headers.index('Data')].split()]
    return values, rows


def report_agrees(app, what, want):
    """Waits until the report lists as many whole periods as sigrok-cli's `want` holds, then
    checks that they are the same."""
    seen = {}

    def enough():
        seen['values'], seen['rows'] = report_values(app, what)
        return len(whole_periods(seen['values'], what)) >= len(want)
    try:
        app.wait_until(enough, '%d values of whole periods in the %s report' % (len(want), what))
    finally:
        app.shot('%s-report' % what.lower())
    got = whole_periods(seen['values'], what)
    check(got == want, 'the %s report lists %r, sigrok-cli %r (rows %r)' % (what, got, want, seen['rows'][:40]))


@journey('mixscope', timeout=600)
def sim_bus_traffic_decodes_like_sigrok(args):
    """Simulated capture at 50 MHz → Add Protocol Decode of I2C, UART, SPI and CAN: each report
    lists the bytes sigrok-cli decodes from the same captured samples."""
    app, main = launch(args, env=SIM)
    go = open_la_window(app)
    win = window_of(app, go)
    logic_only(app, win, device_ram=True, rate=RATE)
    capture(app, go, win)
    app.shot('bus-captured')
    path = os.path.join(app.out, 'bus.MSW')
    save_project(app, path)
    raw, step_ps = steps_of(read_project(path)['waveform'])
    raw_path = os.path.join(app.out, 'bus_steps.bin')
    with open(raw_path, 'wb') as f:
        f.write(raw)
    step_rate = 10 ** 12 // step_ps

    def sigrok(decoder, annotations):
        rows = bus_traffic.sigrok(raw_path, decoder, annotations, channels=8, rate=step_rate)
        return [t for _, _, _, t in sorted(rows)]

    def hex_tail(t):
        return int(t.rsplit(': ', 1)[-1].replace('0x', ''), 16)
    want_i2c = [hex_tail(t) for t in sigrok('i2c:scl=0:sda=1', 'i2c=address-write:data-write') if ': ' in t]
    want_uart = [int(t, 16) for t in sigrok('uart:rx=2:baudrate=%d' % (RATE // UART_BIT), 'uart=rx-data')]
    want_spi = [int(t, 16) for t in sigrok('spi:clk=3:mosi=4:cs=5', 'spi=mosi-data')]
    want_can = [int(t.split('(0x')[1].rstrip(')'), 16) if t.startswith('Identifier') else hex_tail(t)
                for t in sigrok('can:can_rx=6:nominal_bitrate=%d' % CAN_BITRATE, 'can=id:data')]
    want = {name: whole_periods(values, name) for name, values in
            (('I2C', want_i2c), ('UART', want_uart), ('SPI', want_spi), ('CAN', want_can))}
    for name, values in want.items():
        check(len(values) >= 3 * len(PERIODS[name]), 'sigrok-cli finds less than three whole periods of %s '
              'traffic in the capture: %r' % (name, values[:40]))

    # I2C on the capture just made; each other bus on a fresh opening of the saved capture, as
    # the label panel a decode leaves open covers the label column.
    decode(app, 'I2C', [(('name', 'Clock Channel (SCL)'), 0), (('name', 'Data Channel (SDA)'), 1)])
    report_agrees(app, 'I2C', want['I2C'])
    app.quit()

    def reopened(entry, settings):
        app, main = launch(args, env=SIM)
        open_project(app, path)
        decode(app, entry, settings)
        return app
    app = reopened('UART(RS232)', [(({'class': 'QSpinBox'},), 2),                    # Tx on CH 2
                                   (({'class': 'QLineEdit', 'text': '9600'},), str(RATE // UART_BIT))])
    report_agrees(app, 'UART', want['UART'])
    app.quit()
    app = reopened('SPI', [(('name', 'Clock Channel(SCK)'), 3), (({'name': 'id6029'},), 5),
                           (({'name': 'id6035'},), 4)])
    report_agrees(app, 'SPI', want['SPI'])
    app.quit()
    app = reopened('CAN 2.0B/FD', [(({'name': 'canSource'},), 1), (('name', 'CAN_L'), 6)])  # CAN_L(Rx), detected rate
    report_agrees(app, 'CAN', want['CAN'])
    app.quit()
