"""Journey: what a decoder's settings dialog stores is what its decoder and report read. The UART
dialog in the analyser program is set to the line's channel and baud rate and to the 32-byte
report: the report comes out 32 columns wide and lists the bytes sigrok-cli decodes from the same
samples."""
import os

import bus_traffic
from journeys import check, journey, launch, open_project, table_rows
from j_mixscope_bus_decode import add_decode, capture_project, data_bytes


@journey('mixscope', timeout=300)
def uart_dialog_settings_reach_the_report(args):
    """UART on CH-02: the dialog's channel, baud rate and report size (32) reach the decode and
    the report's layout."""
    raw = os.path.join(args.out, 'bus.bin')
    bus_traffic.write_raw(raw)
    baud = bus_traffic.RATE // bus_traffic.UART_BIT
    ref = bus_traffic.sigrok(raw, 'uart:rx=2:baudrate=%d' % baud, 'uart=rx-data')
    want = [int(t, 16) for _, _, _, t in sorted(ref)]
    check(want == list(bus_traffic.UART_TEXT), 'sigrok-cli reads the UART traffic as %r' % want)

    bus = capture_project(args, 'fields.MSW', bus_traffic.samples())
    app, main = launch(args)
    open_project(app, bus)
    add_decode(app, 'UART(RS232)', 0, settings=[
        ({'class': 'QSpinBox'}, 2),                              # Tx on CH 2
        ({'class': 'QLineEdit', 'text': '9600'}, str(baud)),     # the baud rate
        ({'class': 'QComboBox', 'text': '16'}, '32')])           # Report Size
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        headers, rows = table_rows(app, table)
        seen.update(headers=headers, rows=rows, bytes=data_bytes(headers, rows) if rows else [])
        return len(seen['bytes']) >= len(want)
    try:
        app.wait_until(listed, '%d bytes in the UART report' % len(want))
    finally:
        app.shot('uart-report-32')
    columns = [h for h in seen['headers'] if h.startswith('D') and h[1:].isdigit()]
    check(len(columns) == 32, 'the report has the 32 data columns the dialog set, not %r' % seen['headers'])
    check(seen['bytes'] == want, 'the UART report lists %r, sigrok-cli %r (rows %r)' % (seen['bytes'], want,
                                                                                      seen['rows']))
    app.quit()
