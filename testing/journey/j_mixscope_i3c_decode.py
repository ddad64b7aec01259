"""Journey: a capture of MIPI I3C SDR traffic decoded in the analyser program through the label
menu's Add Protocol Decode > MIPI I3C, its settings dialog grabbed, its report's addresses and
data bytes compared with sigrok-cli's i2c decoder on the same samples."""
import os

import bus_traffic
from j_mixscope_bus_decode import add_decode, capture_project
from journeys import check, journey, launch, open_project, table_rows

HALF = 10  # SCL half period in samples at 1 MHz


def i3c_samples():
    """A private write of three bytes to 32h and a broadcast ENEC with its data byte 0Bh, each
    byte with its T-bit of odd parity (bit 0 SCL, bit 1 SDA)."""
    words = [3] * 100
    level = {'scl': 1, 'sda': 1}

    def hold(n):
        words.extend([level['scl'] | level['sda'] << 1] * n)

    def unit(nine):
        for k in range(8, -1, -1):
            level['sda'] = (nine >> k) & 1
            hold(HALF // 2)
            level['scl'] = 1
            hold(HALF)
            level['scl'] = 0
            hold(HALF - HALF // 2)

    def byte(b):
        unit(b << 1 | (0 if bin(b).count('1') % 2 else 1))

    for address, data in [(0x32, [0x12, 0x34, 0x56]), (0x7E, [0x00, 0x0B])]:
        level['sda'] = 0
        hold(HALF)
        level['scl'] = 0
        hold(HALF)
        unit(address << 2)  # write, ACK
        for b in data:
            byte(b)
        level['sda'] = 0
        hold(HALF // 2)
        level['scl'] = 1
        hold(HALF)
        level['sda'] = 1
        hold(4 * HALF)
    words.extend([3] * (bus_traffic.SAMPLES - len(words)))
    return words


@journey('mixscope', timeout=300)
def i3c_decode_matches_sigrok(args):
    """I3C SDR on CH-00 (SCL) and CH-01 (SDA), 3 ms at 1 MHz: the MIPI I3C report lists the
    addresses and data bytes sigrok-cli's i2c decoder reads from the same samples (the CCC code
    is the report's Command, not a data byte)."""
    words = i3c_samples()
    raw = os.path.join(args.out, 'i3c.bin')
    bus_traffic.write_raw(raw, words)
    ref = bus_traffic.sigrok(raw, 'i2c:scl=0:sda=1', 'i2c=address-write:data-write')
    values = [int(t.rsplit(': ', 1)[1], 16) for _, _, _, t in sorted(ref) if ': ' in t]
    check(values == [0x32, 0x12, 0x34, 0x56, 0x7E, 0x00, 0x0B], 'sigrok-cli reads the traffic as %r' % values)
    want = values[:5] + values[6:]

    project = capture_project(args, 'i3c.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('i3c-capture')
    add_decode(app, 'MIPI I3C', 0)
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        headers, rows = table_rows(app, table)
        got = []
        if rows and 'Address (h)' in headers and 'Data (h)' in headers:
            a, d = headers.index('Address (h)'), headers.index('Data (h)')
            for cells in rows:
                if cells[a].strip():
                    got.append(int(cells[a].split()[1], 16))
                got += [int(x, 16) for x in cells[d].split()]
        seen['got'], seen['rows'] = got, rows
        return len(got) >= len(want)
    try:
        app.wait_until(listed, '%d values in the I3C report' % len(want))
    finally:
        app.shot('i3c-report')
    check(seen['got'] == want, 'the I3C report lists %r, sigrok-cli %r (rows %r)' % (seen['got'], want, seen['rows']))
    check(any('Broadcast ENEC (00)' in c for cells in seen['rows'] for c in cells),
          'no ENEC command in %r' % seen['rows'])
    app.quit()
