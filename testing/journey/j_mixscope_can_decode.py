"""Journey: CAN traffic on the receive line CH-00 (125 kbit/s at 1 MHz) decoded in the analyser
program through the label menu's Add Protocol Decode, its report compared with sigrok-cli's can
decoder on the same samples."""
import json
import os
import subprocess
import sys

import bus_traffic
from journeys import check, journey, launch, open_project, table_rows
from j_mixscope_bus_decode import add_decode, capture_project

FRAMES = [(0x123, [0x11, 0x22, 0x33]), (0x7A5, [0xDE, 0xAD]), (0x045, [0x01, 0x02, 0x03, 0x04, 0x05])]


def can_words(source):
    """One byte a sample (bit 0 the receive line, 1 recessive) from the plug-in tests' generator."""
    events = [['idle', 30]]
    for ident, data in FRAMES:
        events += [['frame', {'id': ident, 'data': data}], ['idle', 20]]
    script = {'rate': bus_traffic.RATE, 'nominal': 125000, 'events': events}
    out = subprocess.run([sys.executable, os.path.join(source, 'plugins', 'dec_can', 'tests', 'can_traffic.py'),
                          json.dumps(script)], capture_output=True, text=True, check=True).stdout
    changes, end = [], 0
    for line in out.splitlines():
        f = line.split()
        if f[0] == 'c':
            changes.append((int(f[1]), int(f[2])))
        elif f[0] == 'e':
            end = int(f[1])
    words = []
    for i, (at, level) in enumerate(changes):
        upto = changes[i + 1][0] if i + 1 < len(changes) else end + 200
        words += [level] * (upto - at)
    return words


@journey('mixscope', timeout=300)
def can_decode_matches_sigrok(args):
    """Three CAN frames on CH-00: the CAN report lists the identifiers and data bytes sigrok-cli
    decodes from the same samples."""
    words = can_words(args.source)
    raw = os.path.join(args.out, 'can.bin')
    bus_traffic.write_raw(raw, words)
    ref = bus_traffic.sigrok(raw, 'can:can_rx=0:nominal_bitrate=125000', 'can=id:data')
    want_ids = [int(t.split('(0x')[1].rstrip(')'), 16) for _, _, _, t in sorted(ref) if t.startswith('Identifier:')]
    want_bytes = [int(t.split('0x')[1], 16) for _, _, _, t in sorted(ref) if t.startswith('Data byte')]
    check(want_ids == [f[0] for f in FRAMES] and want_bytes == sum((f[1] for f in FRAMES), []),
          'sigrok-cli reads the traffic as %r / %r' % (want_ids, want_bytes))

    project = capture_project(args, 'can.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('can-capture')
    add_decode(app, 'CAN 2.0B/FD', 0, settings=[({'name': 'canSource'}, 1)])  # CAN_L(Rx), detected rate
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        headers, rows = table_rows(app, table)
        if 'Data' not in headers or 'ID(h)' not in headers:
            return False
        ids, data = [], []
        for cells in rows:
            if cells[headers.index('ID(h)')].strip():
                ids.append(int(cells[headers.index('ID(h)')].strip(), 16))
            data += [int(b, 16) for b in cells[headers.index('Data')].split()]
        seen.update(ids=ids, data=data, rows=rows)
        return len(ids) >= len(want_ids) and len(data) >= len(want_bytes)
    try:
        app.wait_until(listed, 'the CAN report lists %d frames' % len(want_ids))
    finally:
        app.shot('can-report')
    check(seen['ids'] == want_ids and seen['data'] == want_bytes,
          'the CAN report lists %r / %r, sigrok-cli %r / %r (rows %r)' % (seen['ids'], seen['data'], want_ids,
                                                                          want_bytes, seen['rows']))
    app.quit()
