"""Journeys of the protocol-analyser window with the MIPI RFFE module."""
import os
import struct

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog

SSC, BYTE, END = 1 << 11, 1 << 12, 1 << 10


def rffe_words():
    """Capture words of the instrument's RFFE engine as eight-byte records (a header word with
    the sample periods since the last record in bits 24-28, then the data word: bit 12 a frame
    byte in bits 8-1, bit 11 the sequence start with the slave address bits 3-1 in bits 3-1 and
    bit 0 in bit 0, bit 10 the bus park that ends the sequence, bits 14-13 an error code): a
    Register Write and a Register Read of slave 5, an Extended Register Read of slave 11, a
    Masked Write of slave 15 and a parity error."""
    words = []
    for sa, data in ((5, [0x5C, 0xAB]), (5, [0x7C, 0x85]), (0xB, [0x21, 0x1E, 0x34, 0x5A]), (0xF, [0x19, 0x2D, 0x0F, 0x81])):
        words.append(SSC | BYTE | ((sa >> 1) & 7) << 1 | (sa & 1))
        words += [BYTE | v << 1 for v in data]
        words.append(END)
    words.append(1 << 13)
    return b''.join(struct.pack('<II', 4 << 24, w) for w in words)


@journey('mixscope')
def pa_rffe_sim(args):
    """On a simulated analyser whose RFFE engine delivers four command sequences and a parity
    error, the user switches the protocol-analyser window to RFFE in the protocol settings dialog
    (its RFFE page shown), finds the RFFE filter widget in the filter panel, starts a capture,
    and the table shows the sequences between the start and stop markers with their slave names,
    command names and the parity error."""
    path = os.path.join(os.path.abspath(args.out), 'rffe_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(rffe_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('RFFE' in rows, 'the dialog does not list RFFE: %r' % rows)
    app.set(listed[0], 'RFFE')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cRFFESetDlg'}, visible=True), "the RFFE module's settings page")
    app.shot('protocol-dialog-rffe')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'RFFEFilterWidget'}), 'the RFFE filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if any('Module' in x or x == 'Parity Error' for x in r['cells'])]
        return found if len(found) >= 5 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('rffe-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:10])
    check(any('Power Control Module 1 (5)' in c and 'Register Write' in c for c in shown),
          'no Register Write of slave 5: %r' % texts[:10])
    check(any('Register Read' in c for c in shown), 'no Register Read: %r' % texts[:10])
    check(any('Antenna Switch Module 1 (B)' in c and 'Extended Register Read' in c for c in shown),
          'no Extended Register Read of slave B: %r' % texts[:10])
    check(any('PA Module 1 (F)' in c and 'Masked Write' in c for c in shown), 'no Masked Write: %r' % texts[:10])
    check(any('Parity Error' in c for c in shown), 'no parity error record: %r' % texts[:10])
    app.quit()
