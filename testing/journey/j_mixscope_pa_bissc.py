"""Journeys of the protocol-analyser window with the BiSS-C module."""
import os
import struct
import sys

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'apps', 'mixscope', 'protocol',
                                'modules', 'bissc', 'tests'))
import bissc_model  # noqa: E402


def bissc_words():
    """Capture words of the instrument's BiSS-C engine as eight-byte records (a header word with
    the sample periods since the last record in bits 24-28, then the data word: one word per BiSS
    cycle, bit 4 the strobe, bit 1 the CDM bit, bit 0 the CDS bit), written by the frame model: a
    register write of A5 to address 12, a read of three bytes from address 05 and a broadcast
    command."""
    words = (bissc_model.IDLE + bissc_model.register(3, 0x12, 1, [0xA5]) + bissc_model.IDLE
             + bissc_model.register(1, 0x05, 2, [0x11, 0x22, 0x33]) + bissc_model.IDLE
             + bissc_model.command(0x9C, 3, True, idl=0x12) + bissc_model.IDLE)
    return b''.join(struct.pack('<II', 4 << 24, w) for w in words)


@journey('mixscope')
def pa_bissc_sim(args):
    """On a simulated analyser whose BiSS-C engine delivers three control frames, the user
    switches the protocol-analyser window to BiSS-C in the protocol settings dialog (its BiSS-C
    page shown), finds the BiSS-C filter widget in the filter panel, starts a capture, and the
    table shows the frames between the start and stop markers with their status, data and the
    broadcast command's text."""
    path = os.path.join(os.path.abspath(args.out), 'bissc_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(bissc_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('BiSS-C' in rows, 'the dialog does not list BiSS-C: %r' % rows)
    app.set(listed[0], 'BiSS-C')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cBissCSetDlg'}, visible=True), "the BiSS-C module's settings page")
    app.shot('protocol-dialog-bissc')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'BissCFilterWidget'}), 'the BiSS-C filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if any(x.startswith('IDL') for x in r['cells'])]
        return found if len(found) >= 3 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('bissc-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:10])
    cells = [[x.strip() for x in c] for c in shown]
    check(any('Write' in c and 'A5' in c and '12' in c for c in cells), 'no register write of A5: %r' % texts[:10])
    check(any('Read' in c and '11 22 33' in c and '05' in c for c in cells), 'no read of three bytes: %r' % texts[:10])
    check(any(any('Broadcast Command' in x for x in c) for c in shown), 'no broadcast command: %r' % texts[:10])
    app.quit()
