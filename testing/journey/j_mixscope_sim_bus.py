"""Journey: a new user without hardware captures the simulated analyser's bus traffic
(JX_SIM_ANALYSER=1 with JX_SIM_LA_SIGNALS=bus; sim/stream/SimBusTraffic.h: I2C on CH-00/CH-01,
UART on CH-02, SPI on CH-03..CH-05, CAN on CH-06, changing only every eight samples) and decodes
each bus through the label menu's Add Protocol Decode; every report lists what sigrok-cli decodes
from the captured samples, read back from the saved project."""
import math
import os

import bus_traffic
from journeys import check, journey, launch, open_label_menu, save_project, table_rows
from j_mixscope_bus_decode import add_decode, report_bytes
from j_mixscope_sim import add_la_window, capture, logic_only, window_of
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


def can_report(app):
    """The identifiers and data bytes of the CAN report, in order, once it has rows."""
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    headers, rows = table_rows(app, table)
    values = []
    if 'Data' in headers and 'ID(h)' in headers:
        for cells in rows:
            if cells[headers.index('ID(h)')].strip():
                values.append(int(cells[headers.index('ID(h)')].strip(), 16))
            values += [int(b, 16) for b in cells[headers.index('Data')].split()]
    return values, rows


@journey('mixscope', timeout=600)
def sim_bus_traffic_decodes_like_sigrok(args):
    """Simulated capture at 50 MHz → Add Protocol Decode of I2C, UART, SPI and CAN: each report
    lists the bytes sigrok-cli decodes from the same captured samples."""
    app, main = launch(args, env=SIM)
    go = add_la_window(app, stack=False)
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
    # The capture holds the traffic's transfers (each repeated as often as the capture is long).
    for name, got, one in (('I2C', want_i2c, [0x50, 0x12, 0x34, 0x3C, 0xAB]), ('UART', want_uart, list(b'Hi!')),
                           ('SPI', want_spi, [0xA5, 0x3C, 0x0F]),
                           ('CAN', want_can, [0x123, 0x11, 0x22, 0x33, 0x7A5, 0xDE, 0xAD])):
        check(any(got[i:i + len(one)] == one for i in range(len(got))),
              'sigrok-cli finds no %s transfer %r in the capture: %r' % (name, one, got[:40]))

    add_decode(app, 'I2C', 0)
    report_bytes(app, want_i2c, 'I2C', address_column='Address')
    add_decode(app, 'UART(RS232)', 2, settings=[
        ({'class': 'QSpinBox'}, 2),                                               # Tx on CH 2
        ({'class': 'QLineEdit', 'text': '9600'}, str(RATE // UART_BIT))])        # baud rate
    report_bytes(app, want_uart, 'UART')

    # SPI: the clock's spin box stands on the row of its title; chip select and data below.
    open_label_menu(app, 3)
    app.pick('Add Protocol Decode', 'SPI')
    dialog = app.wait_modal()
    app.set(spin_beside(app, dialog, 'Clock Channel(SCK)'), 3)
    for name, channel in (('id6029', 5), ('id6035', 4)):
        spin = app.find_in(dialog, visible=True, name=name)
        check(spin, 'the SPI dialog has no %s' % name)
        app.set(spin[0], channel)
    app.shot('spi-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    report_bytes(app, want_spi, 'SPI')

    add_decode(app, 'CAN 2.0B/FD', 6, settings=[({'name': 'canSource'}, 1)])     # CAN_L(Rx), detected rate
    seen = {}

    def listed():
        seen['values'], seen['rows'] = can_report(app)
        return len(seen['values']) >= len(want_can)
    try:
        app.wait_until(listed, 'the CAN report lists %d identifiers and bytes' % len(want_can))
    finally:
        app.shot('can-report')
    check(seen['values'] == want_can, 'the CAN report lists %r, sigrok-cli %r (rows %r)'
          % (seen['values'], want_can, seen['rows']))
    app.quit()
