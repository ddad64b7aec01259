"""Journeys of the protocol-analyser window with the DALI module."""
import os
import struct

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog


def dali_words():
    """Capture words of the instrument's DALI engine as eight-byte records (a header word with
    the sample periods since the last record in bits 24-28, then the data word: bits 7-0 a byte,
    bit 10 the byte is present, bit 8 the frame's end): a query of the actual level to short
    address 1 and its answer 254, a broadcast QUERY STATUS and a group command."""
    words = []
    for frame in ([0x03, 0xA0], [0xFE], [0xFF, 0x90], [0x87, 0x00]):
        for i, v in enumerate(frame):
            words.append(1 << 10 | v | (1 << 8 if i == len(frame) - 1 else 0))
    return b''.join(struct.pack('<II', 20 << 24, w) for w in words)


@journey('mixscope')
def pa_dali_sim(args):
    """On a simulated analyser whose DALI engine delivers four frames, the user switches the
    protocol-analyser window to DALI in the protocol settings dialog (its DALI page shown), finds
    the DALI filter widget in the filter panel, starts a capture, and the table shows the frames
    between the start and stop markers: the query, its answer read against it, the broadcast and
    the group command."""
    path = os.path.join(os.path.abspath(args.out), 'dali_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(dali_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('DALI' in rows, 'the dialog does not list DALI: %r' % rows)
    app.set(listed[0], 'DALI')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cDALISetDlg'}, visible=True), "the DALI module's settings page")
    app.shot('protocol-dialog-dali')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'DALIFilterWidget'}), 'the DALI filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if any(x in ('03A0', 'FE', 'FF90', '8700') for x in r['cells'])]
        return found if len(found) >= 4 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('dali-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:10])
    check(any('03A0' in c and 'Short Address' in c and '160_QUERY ACTUAL LEVEL' in c for c in shown),
          'no query to short address 1: %r' % texts[:10])
    check(any('FE' in c and any(x.startswith('level = 254') for x in c) for c in shown),
          'the answer is not read against the query: %r' % texts[:10])
    check(any('FF90' in c and 'Broadcast' in c for c in shown), 'no broadcast: %r' % texts[:10])
    check(any('Group (135)' in c for c in shown), 'no group command: %r' % texts[:10])
    app.quit()
