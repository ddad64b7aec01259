"""Journeys: fieldbus traffic decoded in the analyser program through the label menu's Add Protocol
Decode, each settings dialog set and grabbed. M-Bus on CH-00 at 9600 baud 8E1: the report lists
the telegrams' fields and the advanced report's texts, its bytes those sigrok-cli's uart decoder
reads from the same samples. PROFIBUS on CH-01 at 9600 bit/s 8E1, bit rate and polarity found
on the line: the report lists the frames' fields and every FCS verdict of a Python sum, its bytes
those sigrok-cli reads."""
import os
import re

import bus_traffic
from j_mixscope_bus_decode import add_decode, capture_project
from journeys import JourneyFailure, check, journey, launch, open_project, table_rows

BIT = 1000000 / 9600.0  # samples a bit at 1 MHz


def uart_8e1_words(telegrams, channel=0):
    """Per-sample words of 8E1 characters on `channel` (idle high): each telegram (gap bits,
    bytes) after its idle, its characters back to back."""
    words = []
    clock = [0.0]

    def level(v, bits):
        n = int(round((clock[0] + bits) * BIT)) - int(round(clock[0] * BIT))
        words.extend([v << channel] * n)
        clock[0] += bits

    level(1, 20)
    for gap, data in telegrams:
        level(1, gap)
        for b in data:
            bits = [(b >> k) & 1 for k in range(8)]
            level(0, 1)
            for v in bits + [sum(bits) & 1]:
                level(v, 1)
            level(1, 1)
    level(1, 60)
    return words


def mbus_long(c, a, ci, data):
    n = 3 + len(data)
    return [0x68, n, n, 0x68, c, a, ci] + data + [(c + a + ci + sum(data)) & 0xFF, 0x16]


# A REQ_UD2 to address 1, the meter's RSP_UD (identification 12345678, manufacturer AAA, water,
# a volume of 12.345 l), and a SND_NKE.
MBUS = [(20, [0x10, 0x5B, 0x01, 0x5C, 0x16]),
        (33, mbus_long(0x08, 0x01, 0x72, [0x78, 0x56, 0x34, 0x12, 0x21, 0x04, 0x01, 0x07, 0x55, 0x00, 0x00, 0x00,
                                         0x04, 0x10, 0x39, 0x30, 0x00, 0x00])),
        (33, [0x10, 0x40, 0x05, 0x45, 0x16])]


def profibus_sd1(da, sa, fc, fcs_delta=0):
    return [0x10, da, sa, fc, (da + sa + fc + fcs_delta) & 0xFF, 0x16]


def profibus_sd2(da, sa, fc, du):
    n = 3 + len(du)
    return [0x68, n, n, 0x68, da, sa, fc] + du + [(da + sa + fc + sum(du)) & 0xFF, 0x16]


# A request for the FDL status, an SD2 response with three data units, a short acknowledgement,
# and the first request again with its check sum one off.
PROFIBUS = [(33, profibus_sd1(0x02, 0x01, 0x49)), (33, profibus_sd2(0x01, 0x02, 0x08, [0x3E, 0x00, 0x11])),
            (33, [0xE5]), (33, profibus_sd1(0x02, 0x01, 0x49, 1))]


def sigrok_bytes(args, name, words, channel):
    raw = os.path.join(args.out, name)
    bus_traffic.write_raw(raw, words)
    ref = bus_traffic.sigrok(raw, 'uart:rx=%d:baudrate=9600:parity=even' % channel, 'uart=rx-data')
    return [int(t, 16) for _, _, _, t in sorted(ref)]


def read_report(app, what, enough):
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def ready():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return seen['rows'] and enough(seen['headers'], seen['rows'])
    try:
        app.wait_until(ready, 'the %s report' % what)
    except JourneyFailure as failure:
        raise JourneyFailure('%s; the report holds %r %r' % (failure, seen.get('headers'), seen.get('rows')))
    finally:
        app.shot('%s-report' % what.lower().replace('-', ''))
    return seen['headers'], seen['rows']


def hex_cells(text):
    return [int(b, 16) for b in text.replace(',', ' ').split()]


def is_byte_group(text):
    """A user-data cell of bytes ("78, 56, 34, 12"), not an information text."""
    return re.fullmatch(r'[0-9A-F]{2}(, [0-9A-F]{2})*', text.strip()) is not None


def field_byte(cell):
    """The byte of a field cell: "05", or a name with it in parentheses ("REQ_UD2(5B)")."""
    text = cell.strip()
    return int(text.rsplit('(', 1)[-1].rstrip(')'), 16) if text else None


@journey('mixscope', timeout=300)
def mbus_decode_matches_sigrok(args):
    """M-Bus on CH-00: the dialog's even parity and advanced report; the report's lines give each
    telegram's format, fields and user data as sigrok-cli reads the bytes, and the texts of the
    response's header and volume record."""
    words = uart_8e1_words(MBUS)
    want = [b for _, t in MBUS for b in t]
    theirs = sigrok_bytes(args, 'mbus.bin', words, 0)
    check(theirs == want, 'sigrok-cli reads the M-Bus traffic as %r' % theirs)
    project = capture_project(args, 'mbus.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('mbus-capture')
    add_decode(app, 'MBus', 0, settings=[({'name': 'id1381'}, 2),      # Parity: Even
                                         ({'name': 'id24012'}, True)])  # Adv. report
    columns = ['Telegram Format', 'L Field(h)', 'C Field(h)', 'A Field(h)', 'CI Field(h)', 'User Data(h)',
               'Check Sum(h)']
    headers, rows = read_report(app, 'M-Bus', lambda h, r: sum('Short Frame' in c[h.index('Telegram Format')]
                                                                for c in r if 'Telegram Format' in h) >= 2)
    check(all(c in headers for c in columns), 'the M-Bus report columns are %r' % headers)
    at = {c: headers.index(c) for c in columns}
    formats = [r[at['Telegram Format']].strip() for r in rows if r[at['Telegram Format']].strip()]
    check(formats == ['Short Frame', 'Long Frame', 'Short Frame'], 'the telegrams are %r' % formats)
    texts = [r[at['User Data(h)']].strip() for r in rows]
    for text in ('Identification number = 12345678', 'Manufr.: AAA', 'medium: Water', 'Volume 12.345 l'):
        check(text in texts, 'the advanced report does not show %r: %r' % (text, texts))
    check(rows[0][at['C Field(h)']].strip() == 'REQ_UD2(5B)', 'the first C field reads %r' % rows[0][at['C Field(h)']])
    # The bytes of the report in the order of the line: start, L twice with the repeated 68h, C,
    # A, CI, user data, check sum and stop, as sigrok-cli reads them.
    got = []
    for telegram_rows in split_telegrams(rows, at['Telegram Format']):
        first = telegram_rows[0]
        l = hex_cells(first[at['L Field(h)']])
        fields = [field_byte(first[at[c]]) for c in ('C Field(h)', 'A Field(h)', 'CI Field(h)')]
        data = [b for r in telegram_rows if is_byte_group(r[at['User Data(h)']]) for b in hex_cells(r[at['User Data(h)']])]
        cs = [b for r in telegram_rows for b in hex_cells(r[at['Check Sum(h)']])]
        start = [0x10] if first[at['Telegram Format']].strip() == 'Short Frame' else [0x68] + l + l + [0x68]
        got += start + [f for f in fields if f is not None] + data + cs + [0x16]
    check(got == theirs, 'the M-Bus report holds %r, sigrok-cli %r (rows %r)' % (got, theirs, rows))
    app.quit()


def split_telegrams(rows, format_column):
    telegrams = []
    for r in rows:
        if r[format_column].strip():
            telegrams.append([r])
        elif telegrams:
            telegrams[-1].append(r)
    return telegrams


@journey('mixscope', timeout=300)
def profibus_decode_matches_sigrok(args):
    """PROFIBUS on CH-01, its channel picked in the dialog and its rate found on the line: the
    report's lines give every field of the four telegrams as sigrok-cli reads the bytes, and each
    check sum's verdict is that of a Python sum."""
    words = uart_8e1_words(PROFIBUS, channel=1)
    want = [b for _, t in PROFIBUS for b in t]
    theirs = sigrok_bytes(args, 'profibus.bin', words, 1)
    check(theirs == want, 'sigrok-cli reads the PROFIBUS traffic as %r' % theirs)
    verdicts = []
    for _, t in PROFIBUS:
        if t[0] == 0x10:
            verdicts.append(sum(t[1:4]) % 256 == t[4])
        elif t[0] == 0x68:
            verdicts.append(sum(t[4:-2]) % 256 == t[-2])
    project = capture_project(args, 'profibus.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    add_decode(app, 'Profibus', 1, settings=[({'name': 'id7002'}, 1)])
    headers, rows = read_report(app, 'PROFIBUS', lambda h, r: 'Frame' in h and
                                sum(c[h.index('Frame')].startswith('ED') for c in r) >= 3)
    check('Frame' in headers and 'Information' in headers, 'the PROFIBUS report columns are %r' % headers)
    frame, info = headers.index('Frame'), headers.index('Information')
    got = [int(r[frame].split('(')[1].rstrip(')'), 16) for r in rows if '(' in r[frame] and '--' not in r[frame]]
    check(got == theirs, 'the PROFIBUS report holds %r, sigrok-cli %r (rows %r)' % (got, theirs, rows))
    ours = [r[info].strip() != 'Error FCS!' for r in rows if r[frame].startswith('FCS')]
    check(ours == verdicts, 'the FCS verdicts are %r, the sums say %r' % (ours, verdicts))
    check(rows[0][info].startswith('Start Delimiter; Baud Rate: 9.'), 'the first line reads %r' % rows[0][info])
    check(any(r[info].strip() == 'Request FDL Status With Reply' for r in rows), 'no FC name in %r' % rows)
    app.quit()
