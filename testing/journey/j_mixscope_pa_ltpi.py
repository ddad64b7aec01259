"""Journeys of the protocol-analyser window with the LTPI module."""
import os
import struct

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog


def crc8(data):
    """CRC-8, polynomial 0x07, initial 0, most significant bit first (the plain form)."""
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = ((crc << 1) ^ 0x07) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
    return crc


def frame(head):
    body = bytes(head + [0] * (15 - len(head)))
    return body + bytes([crc8(body[1:15])])


def ltpi_words():
    """Capture words of the instrument's LTPI engine as eight-byte records (a header word with
    the sample periods since the last record in bits 24-28, then the data word: the Rx byte in
    bits 16-23 with its valid flag in bit 31 and K flag in bit 24, the Tx byte in bits 0-7 with
    its valid flag in bit 15 and K flag in bit 8): a Link Detect, a Link Speed, two Default I/O
    frames of the Tx direction whose low-latency GPIO bank changes from 0x0000 to 0x0005, and a
    Default Data memory read of the Rx direction."""
    out = b''
    for f, rx in ((frame([0xBC, 0x00, 0x21, 0x81, 0x80]), False), (frame([0xBC, 0x01, 0x21, 0x08, 0x80]), True),
                  (frame([0xFC, 0x00, 1, 0, 0, 0, 0, 0x77]), False), (frame([0xFC, 0x00, 2, 5, 0, 0, 0, 0x77]), False),
                  (frame([0xFC, 0x01, 0, 0, 7, 0, 0x12, 0x34, 0x56, 0x78, 0x0F]), True)):
        for i, b in enumerate(f):
            k = i == 0
            data = (1 << 31 | b << 16 | (1 << 24 if k else 0)) if rx else (1 << 15 | b | (1 << 8 if k else 0))
            out += struct.pack('<II', 2 << 24, data)
    return out


@journey('mixscope')
def pa_ltpi_sim(args):
    """On a simulated analyser whose LTPI engine delivers a Link Detect, a Link Speed, two
    Default I/O frames and a Default Data frame, the user switches the protocol-analyser window
    to LTPI in the protocol settings dialog (its LTPI page shown), finds the LTPI filter widget in
    the filter panel, starts a capture, and the frame table shows the frames between the start
    and stop markers with their CRC verdicts; the tunnel table lists the GPIO change."""
    path = os.path.join(os.path.abspath(args.out), 'ltpi_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(ltpi_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('LTPI' in rows, 'the dialog does not list LTPI: %r' % rows)
    app.set(listed[0], 'LTPI')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'LTPISetDlg'}, visible=True), "the LTPI module's settings page")
    app.shot('protocol-dialog-ltpi')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'LTPIFilterWidget'}), 'the LTPI filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if any(x in ('Link Detect', 'Link Speed', 'Default I/O',
                                                              'Default Data') for x in r['cells'])]
        return found if len(found) >= 5 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('ltpi-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:10])
    check(any('Link Detect' in c and 'Tx' in c and 'OK' in c for c in shown), 'no Link Detect record: %r' % texts[:10])
    check(any('Link Speed' in c and 'Rx' in c for c in shown), 'no Link Speed record: %r' % texts[:10])
    check(any('Default Data' in c and 'Memory Read' in c and 'Tag=0x07  Addr=0x12345678' in ' '.join(c)
              for c in shown), 'no Default Data memory read: %r' % texts[:10])
    check(sum('Default I/O' in c for c in shown) == 2, 'not two Default I/O records: %r' % texts[:10])
    tunnels = app.find(name='tableView_2', visible=True)
    check(tunnels, 'the tunnel table is not shown')
    second = [r['cells'] for r in app.get(tunnels[0]).get('rows') or []]
    check(any('GPIO' in c and 'LL' in c and '0x0005' in c for c in second),
          'the tunnel table lacks the GPIO change: %r' % second[:10])
    app.quit()
