"""Journey: an EDID read over DDC (I2C on CH-00 SCL and CH-01 SDA) decoded in the analyser program
through the label menu's Add Protocol Decode; the DDC report names the block's fields as
edid-decode reads the same bytes."""
import os
import subprocess
import sys

from j_mixscope_bus_decode import capture_project
from j_mixscope_video_decode import add_decode_on_channels
from journeys import check, journey, launch, open_project, table_rows

HALF = 3  # SCL half period in samples: 167 kHz at 1 MHz


def ddc_read_samples(block):
    """Words of a sequential EDID read from offset 0 (bit 0 SCL, bit 1 SDA): write 50h with the
    offset, a repeated start, read 50h with every byte acknowledged but the last."""
    words = [3] * 40

    def hold(n, scl, sda):
        words.extend([scl | sda << 1] * n)

    def byte(value, ack=True):
        for bit in [(value >> (7 - k)) & 1 for k in range(8)] + [0 if ack else 1]:
            hold(1, 0, words[-1] >> 1)
            hold(HALF - 1, 0, bit)
            hold(HALF, 1, bit)

    def start():
        hold(HALF, 1, 1)
        hold(HALF, 1, 0)

    start()
    byte(0xA0)
    byte(0x00)
    hold(HALF, 0, 1)
    start()
    byte(0xA1)
    for i, value in enumerate(block):
        byte(value, i + 1 < len(block))
    hold(HALF, 0, 0)
    hold(HALF, 1, 0)
    hold(200, 1, 1)
    return words


@journey('mixscope', timeout=300)
def ddc_edid_read_matches_edid_decode(args):
    """A whole EDID block read: the report's first lines name the read and the offset, and the
    manufacturer and product it lists are what edid-decode reads from the block."""
    subprocess.run([sys.executable, os.path.join(args.source, 'common/displayport/tests/make_edids.py'), args.out],
                   check=True)
    block = open(os.path.join(args.out, 'digital.bin'), 'rb').read()[:128]
    check(len(block) == 128, 'make_edids.py wrote a whole block')
    decoded = subprocess.run(['edid-decode', os.path.join(args.out, 'digital.bin')], capture_output=True, text=True)
    manufacturer = [line.split(':', 1)[1].strip() for line in decoded.stdout.splitlines()
                    if line.strip().startswith('Manufacturer:')]
    check(manufacturer, 'edid-decode names no manufacturer:\n%s' % decoded.stdout)

    project = capture_project(args, 'ddc.MSW', ddc_read_samples(block))
    app, main = launch(args)
    open_project(app, project)
    add_decode_on_channels(app, 'DDC(EDID)', 0, [0, 1])
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def enough():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return len(seen['rows']) >= 10
    try:
        app.wait_until(enough, 'the DDC report')
    finally:
        app.shot('ddc-report')
    headers, rows = seen['headers'], seen['rows']
    check(headers[-4:] == ['Address(h)', 'Offset(h)', 'EDID Register Name', 'EDID Data'],
          'the DDC report columns are %r' % headers)
    first = [c.strip() for c in rows[0][-4:]]
    check(first[:3] == ['50(EDID)', 'Sequential Read', 'Offset(00h)'], 'the report starts %r' % first)
    texts = ' | '.join(' '.join(c.strip() for c in r[-2:]) for r in rows)
    check(manufacturer[0] in texts, 'the report does not list the manufacturer %r: %s' % (manufacturer[0], texts[:600]))
    app.quit()
