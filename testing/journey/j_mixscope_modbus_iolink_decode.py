"""Journeys: the serial-line fieldbus decoders on the UART engine, added in the analyser program
from a channel label's Add Protocol Decode with their settings dialogs. Modbus RTU requests on
CH-00 and responses on CH-01 at 19200 bit/s 8E1: the report lists each frame's state, address,
function, data and CRC verdict as sigrok-cli's modbus decoder reads them, with the function
names and field lines, and the saved report holds the same frames. IO-Link M-sequences on CH-00
at COM2: the Frame report lists each message's octets as sent and as sigrok-cli's uart decoder
reads them, with the check sums right."""
import csv
import os

import bus_traffic
from j_mixscope_bus_decode import add_decode, capture_project
from journeys import check, journey, launch, open_project, table_rows

MODBUS_BIT = 1000000 / 19200.0  # samples a bit at 1 MHz
IOLINK_BIT = 1000000 / 38400.0


def modbus_crc(data):
    crc = 0xFFFF
    for v in data:
        crc ^= v
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return [crc & 0xFF, crc >> 8]


def serial_words(lines, bit, length):
    """Words (bit n = channel n, idle high) of 8E1 characters: `lines` maps a channel to its
    characters as (start in bit times, byte)."""
    levels = {c: [1] * length for c in lines}
    for channel, chars in lines.items():
        for start, byte in chars:
            bits = [0] + [(byte >> i) & 1 for i in range(8)]
            bits += [sum(bits) % 2, 1]
            for k, b in enumerate(bits):
                a, e = int(round((start + k) * bit)), int(round((start + k + 1) * bit))
                levels[channel][a:e] = [b] * (e - a)
    return [sum(levels[c][i] << c for c in levels) for i in range(length)]


# Requests on Tx, each answered on Rx; the exception response's CRC is wrong.
MODBUS_FRAMES = [
    (0, [0x11, 0x03, 0x00, 0x6B, 0x00, 0x03]),
    (1, [0x11, 0x03, 0x06, 0x02, 0x2B, 0x00, 0x00, 0x00, 0x64]),
    (0, [0x11, 0x06, 0x00, 0x01, 0x00, 0x03]),
    (1, [0x11, 0x86, 0x02]),
    (0, [0x11, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04, 0x00, 0x0A, 0x01, 0x02]),
    (1, [0x11, 0x10, 0x00, 0x01, 0x00, 0x02]),
]
WRONG_CRC = 3


def modbus_traffic():
    """The words and each frame's bytes as sent (CRC included) and whether its CRC is right."""
    chars = {0: [], 1: []}
    sent = []
    t = 40.0
    for k, (line, data) in enumerate(MODBUS_FRAMES):
        frame = data + modbus_crc(data)
        if k == WRONG_CRC:
            frame[-1] ^= 0x01
        for b in frame:
            chars[line].append((t, b))
            t += 11.5
        sent.append((line, frame, k != WRONG_CRC))
        t += 60
    return serial_words(chars, MODBUS_BIT, int((t + 40) * MODBUS_BIT)), sent


def sigrok_modbus(raw):
    """sigrok-cli's frames, in time order: (address, function with bit 7 for an exception, bytes,
    CRC right)."""
    rows = bus_traffic.sigrok(raw, 'uart:tx=0:rx=1:baudrate=19200:parity=even,modbus',
                              'uart=rx-data:tx-data,modbus', channels=2)
    frames = []
    for start, _, who, text in sorted(rows, key=lambda r: (r[0], r[2].startswith('uart'))):
        if text.startswith('Slave ID: '):
            frames.append({'address': int(text[10:]), 'function': None, 'bytes': [], 'ok': False})
        elif not frames:
            continue
        elif who.startswith('uart') and len(text) == 2:
            frames[-1]['bytes'].append(int(text, 16))
        elif text.startswith('Function ') and frames[-1]['function'] is None:
            frames[-1]['function'] = int(text.split(':')[0].split()[1])
        elif text.startswith('Error for function '):
            frames[-1]['function'] = int(text.split(':')[0].split()[3]) | 0x80
        elif text == 'CRC correct':
            frames[-1]['ok'] = True
    return [(f['address'], f['function'], f['bytes'], f['ok']) for f in frames]


def report_of(app, enough, what):
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def ready():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return enough(seen['headers'], seen['rows'])
    try:
        app.wait_until(ready, what)
    finally:
        app.shot(what.replace(' ', '-'))
    return seen['headers'], [[c.strip() for c in r] for r in seen['rows']]


def saved_report(app, project, what):
    """The report saved through the window's Save Report button to the file it proposes (the
    capture's name with .CSV), read back as rows."""
    path = os.path.splitext(project)[0] + '.CSV'
    if os.path.exists(path):
        os.remove(path)  # a run before this one's: no question to replace it
    app.click(app.wait_enabled(app.wait_for(name='tbSaveReport')))
    dialog = app.wait_modal()
    app.shot('%s-save-report' % what, dialog)
    app.press(dialog, 'Save')
    app.no_modal()
    app.wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, 'the saved %s report' % what)
    with open(path, newline='', encoding='latin-1') as f:
        return [[c.strip() for c in r] for r in csv.reader(f)]


@journey('mixscope', timeout=300)
def modbus_decode_matches_sigrok(args):
    """Modbus RTU at 19200 bit/s 8E1 on CH-00 (Tx) and CH-01 (Rx), 1 MHz samples: the report's
    frames are sigrok-cli's, in time order, with their function names and field lines, and the
    saved report holds them."""
    words, sent = modbus_traffic()
    raw = os.path.join(args.out, 'modbus.bin')
    bus_traffic.write_raw(raw, words)
    ref = sigrok_modbus(raw)
    want = [(f[0], f[1], f, ok) for _, f, ok in sent]
    check([(a, fn, bytes(b), ok) for a, fn, b, ok in ref] == [(a, fn, bytes(b), ok) for a, fn, b, ok in want],
          'sigrok-cli reads the traffic as %r' % ref)

    project = capture_project(args, 'modbus.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('modbus-capture')
    add_decode(app, 'Modbus', 0, settings=[
        ({'class': 'QRadioButton', 'text': 'RTU'}, True),
        ({'class': 'QRadioButton', 'text': 'Manual'}, True),
        ({'class': 'QComboBox', 'text': '9600'}, '19200'),
        ({'class': 'QComboBox', 'text': 'None'}, 'Even'),
        ({'class': 'QCheckBox', 'text': 'Rx'}, True),
        ({'class': 'QCheckBox', 'text': 'CRC Check'}, True),
        ({'class': 'QCheckBox', 'text': 'Adv. Report'}, True)])
    headers, rows = report_of(app, lambda h, r: 'CRC' in h and sum(1 for x in r if x[h.index('State')].strip()) >= 6,
                              'modbus report')
    check(headers[-6:] == ['State', 'Address', 'Function', 'Data', 'CRC', 'Information'],
          'the Modbus report columns are %r' % headers)
    col = {name: headers.index(name) for name in headers}
    frames = [r for r in rows if r[col['State']] in ('Tx', 'Rx')]
    check(len(frames) == len(sent), 'the report lists %d frames: %r' % (len(frames), rows))
    for (line, frame, ok), row in zip(sent, frames):
        data = frame[2:-2]
        check(row[col['State']] == ('Tx', 'Rx')[line] and row[col['Address']] == '%02X' % frame[0] and
              row[col['Function']] == '%02X' % frame[1], 'a frame reads %r, sent %r' % (row, frame))
        check(row[col['Data']].split() == ['%02X' % b for b in data], 'the data of %r' % row)
        check(row[col['CRC']].split() == ['%02X%s' % (b, '' if ok else '*') for b in frame[-2:]], 'the CRC of %r' % row)
    info = col['Information']
    check(frames[0][info] == 'Read Holding Registers(03)' and frames[3][info] == '(86)',
          'the function names are %r' % [f[info] for f in frames])
    fields = [r[info] for r in rows if not r[col['State']]]
    for line in ('[0]Starting Address= 00 6B', '[1]Register value= 02 2B 00 00 00 64', '[0]Exception code= 02'):
        check(line in fields, 'no field line %r in %r' % (line, fields))

    saved = saved_report(app, project, 'modbus')
    texts = [' '.join(r) for r in saved]
    for (line, frame, ok), row in zip(sent, frames):
        check(any(('%02X' % frame[1]) in t and row[col['Data']] in t for t in texts), 'the saved report lacks %r' % row)
    app.quit()


def iolink_checksum(octets):
    c = 0x52
    for o in octets:
        c ^= o
    b = [(c >> i) & 1 for i in range(8)]
    d = [b[1] ^ b[0], b[3] ^ b[2], b[5] ^ b[4], b[7] ^ b[6], b[6] ^ b[4] ^ b[2] ^ b[0], b[7] ^ b[5] ^ b[3] ^ b[1]]
    return sum(v << i for i, v in enumerate(d))


# (MC, M-sequence type, master octets after CKT, device octets before CKS)
IOLINK_MESSAGES = [
    (0xA1, 0, [], [0x4A]),                       # page read: MasterCycleTime
    (0x00, 1, [0x12, 0x34], []),                 # type 1 process data write
    (0xA4, 0, [], [0x11]),                       # page read: RevisionID
    (0x80, 2, [0xA1, 0xA2], [0xB1, 0xB2, 0xC1, 0xC2]),  # type 2: PD out, OD and PD in
]


def iolink_traffic():
    chars = []
    sent = []
    t = 40.0
    for mc, kind, master, device in IOLINK_MESSAGES:
        m = [mc, kind << 6] + master
        m[1] |= iolink_checksum(m)
        d = device + [0]
        d[-1] |= iolink_checksum(d)
        for o in m:
            chars.append((t, o))
            t += 11.5
        t += 14
        for o in d:
            chars.append((t, o))
            t += 11.5
        sent.append((m, d))
        t += 40
    return serial_words({0: chars}, IOLINK_BIT, int((t + 40) * IOLINK_BIT)), sent


@journey('mixscope', timeout=300)
def iolink_decode_frames(args):
    """IO-Link at COM2 on CH-00, 1 MHz samples, in the Frame mode: each message's octets as sent and
    as sigrok-cli's uart decoder reads them, its process data and on-request data where the
    M-sequence type puts them, the check sums right; the saved report holds the same messages."""
    words, sent = iolink_traffic()
    raw = os.path.join(args.out, 'iolink.bin')
    bus_traffic.write_raw(raw, words)
    ref = [int(t, 16) for _, _, _, t in sorted(bus_traffic.sigrok(raw, 'uart:rx=0:baudrate=38400:parity=even',
                                                                  'uart=rx-data', channels=1))]
    octets = [o for m, d in sent for o in m + d]
    check(ref == octets, 'sigrok-cli reads the characters as %r, sent %r' % (ref, octets))

    project = capture_project(args, 'iolink.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    add_decode(app, 'IOLink', 0, settings=[({'class': 'QRadioButton', 'text': 'Frame'}, True)])
    headers, rows = report_of(app, lambda h, r: 'Master Raw Data' in h and len(r) >= len(sent), 'iolink report')
    check(len(rows) == len(sent), 'the Frame report lists %d messages: %r' % (len(rows), rows))
    col = {name: headers.index(name) for name in headers}
    for (m, d), row in zip(sent, rows):
        check(row[col['Master Raw Data']].split() == ['%02X' % o for o in m] and
              row[col['Device Raw Data']].split() == ['%02X' % o for o in d],
              'a message reads %r, sent %r %r' % (row, m, d))
        check('Error' not in row[col['CKT']] + row[col['CKS']], 'a check sum is wrong in %r' % row)
        check(row[col['COM Speed']] == 'COM2', 'the speed of %r' % row)
    check(rows[0][col['Channel']] == 'Page' and rows[0][col['OD']] == '4A', 'the page read is %r' % rows[0])
    check(rows[1][col['PD Out']] == '12 34' and rows[1][col['Frame Type']] == 'Type 1', 'the write is %r' % rows[1])
    check(rows[3][col['PD Out']] == 'A1 A2' and rows[3][col['OD']] == 'B1 B2' and rows[3][col['PD In']] == 'C1 C2',
          'the type 2 message is %r' % rows[3])

    saved = saved_report(app, project, 'iolink')
    texts = [' '.join(r) for r in saved]
    for row in rows:
        check(any(row[col['Master Raw Data']] in t for t in texts), 'the saved report lacks %r' % row)
    app.quit()
