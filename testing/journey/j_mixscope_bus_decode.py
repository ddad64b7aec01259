"""Journey: captures of I2C, UART and SPI traffic decoded in the analyser program through the
label menu's Add Protocol Decode, its decode reports compared with sigrok-cli on the same
samples."""
import os

import bus_traffic
from journeys import (check, demo_capture, journey, launch, open_label_menu, open_la_window, open_project,
                      save_project, table_rows)
from project_file import write_with_capture


def data_bytes(headers, rows, address_column=None):
    """The bytes a report lists, row by row: the address column's (when named), then D0, D1 ..."""
    got = []
    a = headers.index(address_column) if address_column else None
    for cells in rows:
        if a is not None and cells[a].strip():
            # "Wr 50": the direction, then the 7-bit address.
            got.append(int(cells[a].split()[-1], 16))
        for h, c in zip(headers, cells):
            if h.startswith('D') and h[1:].isdigit() and c.strip():
                got.append(int(c.strip().rstrip('hH'), 16))
    return got


def report_bytes(app, want, what, address_column=None):
    """The bytes of the decode report once it lists as many as `want` (the decode fills it while
    it runs), and its rows: the whole report, scrolled through as a user reads it."""
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}
    def enough():
        headers, seen['rows'] = table_rows(app, table)
        seen['bytes'] = data_bytes(headers, seen['rows'], address_column) if seen['rows'] else []
        return len(seen['bytes']) >= len(want)
    try:
        app.wait_until(enough, '%d bytes in the %s report' % (len(want), what))
    finally:
        app.shot('%s-report' % what.lower())
    check(seen['bytes'] == want, 'the %s report lists %r, sigrok-cli %r (rows %r)' % (what, seen['bytes'], want, seen['rows']))


def add_decode(app, entry, row, settings=()):
    """Add Protocol Decode > entry on label `row`, its dialog set ((filters, value) pairs: the
    first shown widget that matches takes the value) and accepted."""
    open_label_menu(app, row)
    app.pick('Add Protocol Decode', entry)
    dialog = app.wait_modal()
    for filters, value in settings:
        widgets = app.find_in(dialog, visible=True, **filters)
        check(widgets, 'the %s dialog has no %r' % (entry, filters))
        app.set(widgets[0], value)
    app.shot('%s-settings' % entry.split('(')[0].lower(), dialog)
    app.press(dialog, 'OK')
    app.no_modal()


def capture_project(args, name, words):
    """A project file of the demo analyser whose capture is `words` (1 MHz samples), as a capture
    of that traffic would leave it: a demo capture saved, its capture replaced."""
    demo = os.path.join(args.out, 'demo.MSW')
    if not os.path.exists(demo):
        app, main = launch(args)
        open_la_window(app)
        demo_capture(app)
        save_project(app, demo)
        app.quit()
    path = os.path.join(args.out, name)
    ts, changes = bus_traffic.change_list(words)
    write_with_capture(demo, path, ts, changes)
    return path


@journey('mixscope', timeout=300)
def bus_decode_matches_sigrok(args):
    """I2C on CH-00/CH-01 and UART on CH-02, 3 ms at 1 MHz: the I2C and UART reports list the bytes
    sigrok-cli decodes from the same samples."""
    raw = os.path.join(args.out, 'bus.bin')
    bus_traffic.write_raw(raw)
    i2c_ref = bus_traffic.sigrok(raw, 'i2c:scl=0:sda=1', 'i2c=address-write:data-write')
    uart_ref = bus_traffic.sigrok(raw, 'uart:rx=2:baudrate=%d' % (bus_traffic.RATE // bus_traffic.UART_BIT),
                                  'uart=rx-data')
    want_i2c = [int(t.rsplit(': ', 1)[1], 16) for _, _, _, t in sorted(i2c_ref) if ': ' in t]
    want_uart = [int(t, 16) for _, _, _, t in sorted(uart_ref)]
    check(want_i2c == [0x50, 0x12, 0x34, 0x3C, 0xAB] and want_uart == list(bus_traffic.UART_TEXT),
          'sigrok-cli reads the traffic as %r / %r' % (want_i2c, want_uart))

    bus = capture_project(args, 'bus.MSW', bus_traffic.samples())
    app, main = launch(args)
    open_project(app, bus)
    app.shot('bus-capture')

    add_decode(app, 'I2C', 0)
    report_bytes(app, want_i2c, 'I2C', address_column='Address')
    app.quit()

    # The UART decode on a fresh opening of the same file.
    app, main = launch(args)
    open_project(app, bus)
    add_decode(app, 'UART(RS232)', 0, settings=[
        ({'class': 'QSpinBox'}, 2),                                   # Tx on CH 2
        ({'class': 'QLineEdit', 'text': '9600'}, str(bus_traffic.RATE // bus_traffic.UART_BIT))])  # baud rate
    report_bytes(app, want_uart, 'UART')
    app.quit()


@journey('mixscope', timeout=300)
def spi_decode_matches_sigrok(args):
    """3-wire SPI (SCK on CH-00, data on CH-01, chip select on CH-03): the SPI report lists the
    bytes sigrok-cli decodes from the same samples."""
    spi_words = bus_traffic.spi_samples()
    spi_raw = os.path.join(args.out, 'spi.bin')
    bus_traffic.write_raw(spi_raw, spi_words)
    want_spi = [int(t, 16) for _, _, _, t in sorted(bus_traffic.sigrok(spi_raw, 'spi:clk=0:mosi=1:cs=3', 'spi=mosi-data'))]
    check(want_spi == bus_traffic.SPI_BYTES, 'sigrok-cli reads the SPI traffic as %r' % want_spi)
    spi = capture_project(args, 'spi.MSW', spi_words)
    app, main = launch(args)
    open_project(app, spi)
    app.shot('spi-capture')
    add_decode(app, 'SPI', 0, settings=[({'class': 'QSpinBox'}, 0), ({'name': 'id6029'}, 3), ({'name': 'id6035'}, 1)])
    report_bytes(app, want_spi, 'SPI')
    app.quit()
