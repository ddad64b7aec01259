"""Journeys of the protocol-analyser window with the LIN module."""
import os
import struct

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import open_pa_window, open_protocol_dialog


def lin_words():
    """Capture words of the instrument's LIN engine (layout of the module's reader): a LIN 2.x
    frame 3C (7C) with 41 42 and checksum 3A, the same with a parity error on the identifier,
    a frame 11 (11) and a checksum error."""
    def word(data):
        return struct.pack('<I', 3 << 24 | data)

    def byte(v, status=0, end=0):
        return word(0x400 | v | status << 11 | end << 8)

    brk = word(0x200)
    frame = brk + byte(0x55) + byte(0x7C) + byte(0x41) + byte(0x42) + byte(0x3A) + byte(0, 0, 1)
    parity = brk + byte(0x55) + byte(0x7C, 2) + byte(0x41) + byte(0x42) + byte(0x3A) + byte(0, 0, 1)
    other = brk + byte(0x55) + byte(0x11) + byte(0x20) + byte(0x21) + byte(0xAD) + byte(0, 0, 1)
    error = brk + byte(0x55) + byte(0x85) + byte(0x01) + word(3 << 11)
    return frame + parity + other + error


@journey('mixscope')
def pa_lin_sim(args):
    """On a simulated analyser whose LIN engine delivers four frames, the user switches the
    protocol-analyser window to LIN in the protocol settings dialog (its LIN page shown), starts
    a capture, and the window's table shows the frames and the error record."""
    path = os.path.join(os.path.abspath(args.out), 'lin_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(lin_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('LIN' in rows, 'the dialog does not list LIN: %r' % rows)
    app.set(listed[0], 'LIN')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cLINSetDlg'}, visible=True), "the LIN module's settings page")
    app.shot('protocol-dialog-lin')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()

    table = app.wait_for(name='tableView', visible=True)
    headers = app.get(table).get('headers') or []
    app.click(app.wait_enabled(start))

    def cells():
        return [r['cells'] for r in app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []]

    def decoded():
        found = [c for c in cells() if any(x in ('3C (7C)', '11 (11)', 'CheckSum error') for x in c)]
        return found if len(found) >= 4 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.shot('lin-records')
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    shown = cells()
    texts = [' | '.join(c) for c in shown]
    check(any('3C (7C)' in c and '41 42' in ' '.join(c) and '[7c:Parity error]' in c for c in shown),
          'no record with the parity note: %r (columns %r)' % (texts[:10], headers))
    check(any('11 (11)' in c for c in shown), 'no record of identifier 11: %r' % texts[:10])
    check(any('CheckSum error' in c for c in shown), 'no checksum-error record: %r' % texts[:10])
    check(sum(1 for c in shown if '3C (7C)' in c) == 2, 'not two frames 3C (7C): %r' % texts[:10])
    app.quit()
