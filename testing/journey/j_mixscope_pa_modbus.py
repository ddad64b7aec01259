"""Journeys of the protocol-analyser window with the Modbus and PROFIBUS modules."""
import os
import struct

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog

VALID, RX = 1 << 16, 1 << 21
START, END, BYTE = 1 << 9, 1 << 8, 1 << 10


def crc16(data):
    """The Modbus CRC of the bytes, low-order byte first."""
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return data + [crc & 0xFF, crc >> 8]


def records(words):
    """Eight-byte capture records: a header word with the sample periods since the last record
    (bits 24-28, longer silences as gap records with bit 31), then the data word."""
    out = b''
    for periods, w in words:
        while periods > 31:
            n = min(periods, 0xFFFFFF)
            out += struct.pack('<II', 0x80000000 | n, 0)
            periods -= n
        out += struct.pack('<II', periods << 24, w)
    return out


def modbus_words():
    """Capture words of the serial receivers at the 1 MHz the Modbus page stores for 9600 baud
    (one character of ten bits every 1042 periods; bit 16 a complete character, bit 21 the Rx
    line): a read request to server 17 on Tx, its response on Rx, and a request whose CRC is
    damaged, 10 ms apart."""
    frames = [(0, crc16([0x11, 0x03, 0x00, 0x6B, 0x00, 0x02])), (RX, crc16([0x11, 0x03, 0x04, 0x02, 0x2B, 0x00, 0x64])),
              (0, crc16([0x11, 0x06, 0x00, 0x01, 0x00, 0x03])[:-1] + [0x00]),
              (0, crc16([0x11, 0x07]))]
    words = []
    for line, chars in frames:
        for i, c in enumerate(chars):
            words.append((10000 if i == 0 else 1042, VALID | line | c))
    return records(words)


def profibus_words():
    """Telegram-receiver words at the 100 kHz the PROFIBUS page stores for 9600 baud (one byte
    every 11 periods; bit 9 the start mark, bit 8 the end mark, bit 10 a byte): a request for the
    FDL status, a token and a short acknowledgement."""
    words = []
    for t in ([0x10, 0x02, 0x01, 0x49, 0x4C, 0x16], [0xDC, 0x05, 0x06, 0x16], [0xE5]):
        for i, b in enumerate(t):
            w = BYTE | b | (START if i == 0 else 0) | (END if i == len(t) - 1 else 0)
            words.append((500 if i == 0 else 11, w))
    return records(words)


def run(args, name, words, page, widget, wanted, checks):
    path = os.path.join(os.path.abspath(args.out), '%s_words.bin' % name.lower())
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(words)
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check(name in rows, 'the dialog does not list %s: %r' % (name, rows))
    app.set(listed[0], name)
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': page}, visible=True), "the %s module's settings page" % name)
    app.shot('protocol-dialog-%s' % name.lower())
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': widget}), 'the %s filter widget is not in the filter panel' % name)

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r for r in shown_rows() if not marker_texts([r])]
        return found if len(found) >= wanted else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('%s-records' % name.lower())
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:10])
    checks(shown, texts)
    app.quit()


@journey('mixscope')
def pa_modbus_sim(args):
    """On a simulated analyser whose serial receivers deliver a Modbus read request, its response
    and a request with a damaged CRC, the user switches the protocol-analyser window to Modbus in
    the protocol settings dialog (its Modbus page shown), finds the Modbus filter widget in the
    filter panel, starts a capture, and the table shows the request on Tx and the response on Rx
    with their address, function and data, and the damaged CRC marked."""
    def checks(shown, texts):
        check(any('Tx(RTU N-8-1)' in c and '11' in c and '00 6B 00 02 ' in c for c in shown),
              'no read request to server 17: %r' % texts[:10])
        check(any('Rx(RTU N-8-1)' in c and '04 02 2B 00 64 ' in c for c in shown), 'no response: %r' % texts[:10])
        check(any(x.endswith('(Err)') for c in shown for x in c), 'no damaged CRC: %r' % texts[:10])
    run(args, 'Modbus', modbus_words(), 'cMODBUSSetDlg', 'MODBUSFilterWidget', 3, checks)


@journey('mixscope')
def pa_profibus_sim(args):
    """On a simulated analyser whose telegram receiver delivers a request for the FDL status, a
    token and a short acknowledgement, the user switches the window to PROFIBUS, and the table
    lists each telegram field by field."""
    def checks(shown, texts):
        check(any('SD1 (10)' in c for c in shown), 'no SD1 telegram: %r' % texts[:12])
        check(any('Request FDL Status With Reply' in c for c in shown), 'no function text: %r' % texts[:12])
        check(any('SD4 (DC)' in c for c in shown), 'no token: %r' % texts[:12])
        check(any('SC (E5)' in c for c in shown), 'no short acknowledgement: %r' % texts[:12])
    run(args, 'PROFIBUS', profibus_words(), 'cProfiBusSetDlg', 'ProfiBusFilterWidget', 11, checks)
