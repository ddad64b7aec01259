"""Journey: what the I2C settings dialog stores is what the I2C decoder and report read. The dialog
in the analyser program is set to 8-bit addressing and 16 report columns: the report comes out with
the 8-bit address column and 16 data columns, and lists the addresses (with their R/W bit) and the
bytes sigrok-cli decodes from the same samples."""
import os

import bus_traffic
from journeys import check, journey, launch, open_project, table_rows
from j_mixscope_bus_decode import add_decode, capture_project, data_bytes


@journey('mixscope', timeout=300)
def i2c_dialog_settings_reach_the_report(args):
    """I2C on CH-00/CH-01 with 8-bit addressing and 16 columns: the report's columns and its
    addresses follow the dialog."""
    raw = os.path.join(args.out, 'bus.bin')
    bus_traffic.write_raw(raw)
    ref = bus_traffic.sigrok(raw, 'i2c:scl=0:sda=1', 'i2c=address-write:data-write')
    seven = [int(t.rsplit(': ', 1)[1], 16) for _, _, _, t in sorted(ref) if ': ' in t]
    check(seven == [0x50, 0x12, 0x34, 0x3C, 0xAB], 'sigrok-cli reads the I2C traffic as %r' % seven)
    # The writes' addresses as 8-bit addressing shows them: the address shifted over the R/W bit (0).
    want = [0x50 << 1, 0x12, 0x34, 0x3C << 1, 0xAB]

    bus = capture_project(args, 'i2c-fields.MSW', bus_traffic.samples())
    app, main = launch(args)
    open_project(app, bus)
    add_decode(app, 'I2C', 0, settings=[
        ({'class': 'QRadioButton', 'text': '8-bit addressing (Include R/W in Address)'}, True),
        ({'class': 'QComboBox', 'text': '8 Columns'}, '16 Columns')])
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        headers, rows = table_rows(app, table)
        seen.update(headers=headers, rows=rows)
        address = 'Address(8b)' if 'Address(8b)' in headers else None
        seen['bytes'] = data_bytes(headers, rows, address) if rows and address else []
        return len(seen['bytes']) >= len(want)
    try:
        app.wait_until(listed, '%d bytes in the I2C report' % len(want))
    finally:
        app.shot('i2c-report-8bit-16')
    columns = [h for h in seen['headers'] if h.startswith('D') and h[1:].isdigit()]
    check(len(columns) == 16, 'the report has the 16 data columns the dialog set, not %r' % seen['headers'])
    check(seen['bytes'] == want, 'the I2C report lists %r, sigrok-cli %r as 8-bit addresses (rows %r)'
          % (seen['bytes'], want, seen['rows']))
    app.quit()
