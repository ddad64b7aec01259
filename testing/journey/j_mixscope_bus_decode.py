"""Journey: a capture of I2C and UART traffic decoded in the analyser program through the label
menu's Add Protocol Decode, its decode report compared with sigrok-cli on the same samples."""
import os

import bus_traffic
from journeys import (check, demo_capture, journey, launch, open_label_menu, open_la_window, open_project,
                      save_project)
from project_file import write_with_capture


def report_rows(app, at_least, what):
    """The decode report's rows once it holds `at_least` of them."""
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    def rows():
        got = app.get(table)
        return got if len(got.get('rows') or []) >= at_least else None
    got = app.wait_until(rows, '%d rows in the %s report' % (at_least, what))
    return got['headers'], [r['cells'] for r in got['rows']]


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


@journey('mixscope', timeout=300)
def bus_decode_matches_sigrok(args):
    """I2C on CH-00/CH-01 and UART on CH-02, 3 ms at 1 MHz: the I2C and UART reports list the
    bytes sigrok-cli decodes from the same samples."""
    raw = os.path.join(args.out, 'bus.bin')
    bus_traffic.write_raw(raw)
    i2c_ref = bus_traffic.sigrok(raw, 'i2c:scl=0:sda=1', 'i2c=address-write:data-write')
    uart_ref = bus_traffic.sigrok(raw, 'uart:rx=2:baudrate=%d' % (bus_traffic.RATE // bus_traffic.UART_BIT),
                                  'uart=rx-data')
    want_i2c = [int(t.rsplit(': ', 1)[1], 16) for _, _, _, t in sorted(i2c_ref) if ': ' in t]
    want_uart = [int(t, 16) for _, _, _, t in sorted(uart_ref)]
    check(want_i2c == [0x50, 0x12, 0x34, 0x3C, 0xAB] and want_uart == list(bus_traffic.UART_TEXT),
          'sigrok-cli reads the traffic as %r / %r' % (want_i2c, want_uart))

    # A project of the demo analyser whose capture is the traffic, as a capture would leave it.
    app, main = launch(args)
    open_la_window(app)
    demo_capture(app)
    demo = os.path.join(args.out, 'demo.MSW')
    save_project(app, demo)
    bus = os.path.join(args.out, 'bus.MSW')
    ts, words = bus_traffic.change_list()
    write_with_capture(demo, bus, ts, words)
    app.quit()

    app, main = launch(args)
    open_project(app, bus)
    app.shot('bus-capture')

    add_decode(app, 'I2C', 0)
    headers, rows = report_rows(app, 2, 'I2C')
    app.shot('i2c-report')
    got = []
    a = headers.index('Address')
    for cells in rows:
        if cells[a].strip():
            # "Wr 50": the direction, then the 7-bit address.
            got.append(int(cells[a].split()[-1], 16))
        for h, c in zip(headers, cells):
            if h.startswith('D') and h[1:].isdigit() and c.strip():
                got.append(int(c.strip().rstrip('hH'), 16))
    check(got == want_i2c, 'the I2C report lists %r, sigrok-cli %r (rows %r)' % (got, want_i2c, rows))

    app.quit()

    # The UART decode on a fresh opening of the same file.
    app, main = launch(args)
    open_project(app, bus)
    add_decode(app, 'UART(RS232)', 0, settings=[
        ({'class': 'QSpinBox'}, 2),                                   # Tx on CH 2
        ({'class': 'QLineEdit', 'text': '9600'}, str(bus_traffic.RATE // bus_traffic.UART_BIT))])  # baud rate
    headers, rows = report_rows(app, 1, 'UART')
    app.shot('uart-report')
    got = []
    for cells in rows:
        for h, c in zip(headers, cells):
            if h.startswith('D') and h[1:].isdigit() and c.strip():
                got.append(int(c.strip().rstrip('hH'), 16))
    check(got == want_uart, 'the UART report lists %r, sigrok-cli %r (rows %r)' % (got, want_uart, rows))
    app.quit()
