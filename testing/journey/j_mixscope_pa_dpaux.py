"""Journeys of the protocol-analyser window with the DisplayPort AUX module."""
import os
import struct

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog

STOP, SYNC, BYTE = 1 << 8, 1 << 9, 1 << 10
GAP = 1 << 31


def record(delta, word):
    """One eight-byte record: a gap record first when the delta does not fit the header."""
    out = b''
    if delta > 31:
        while delta > 0:
            n = min(delta, 0xFFFFFF)
            out += struct.pack('<II', GAP | n, 0)
            delta -= n
        delta = 0
    return out + struct.pack('<II', delta << 24, word)


def transaction(data, gap):
    """A SYNC word, one word per byte, a STOP word."""
    return record(gap, SYNC) + b''.join(record(10, BYTE | b) for b in data) + record(10, STOP)


def aux_words():
    """Capture words of the instrument's AUX engine (sample period 5 ns): a native read of the
    sixteen receiver capability registers from 00000h and its reply, a native write of 00100h
    and its acknowledge, an I2C-over-AUX read that is not acknowledged, then a quiet second and
    a record without data, after which the records reach the table while the capture runs."""
    caps = [0x14, 0x1E, 0xC4, 0x81, 0x01, 0x00, 0x01, 0xC0, 0x02, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00]
    out = transaction([0x90, 0x00, 0x00, 0x0F], 20000) + transaction([0x00] + caps, 200)
    out += transaction([0x80, 0x01, 0x00, 0x00, 0x0A], 20000) + transaction([0x00], 200)
    out += transaction([0x10, 0x00, 0x50, 0x00], 20000) + transaction([0x40], 200)
    return out + record(240000000, 0) + record(1, 0)


@journey('mixscope')
def pa_dpaux_sim(args):
    """On a simulated analyser whose AUX engine delivers DPCD transfers, the user switches the
    protocol-analyser window to DP AUX in the protocol settings dialog (its page shown, with
    "Show detail in Main Report" ticked), finds the AUX filter widget in the filter panel, starts
    a capture, and the table shows the requests and replies between the start and stop markers
    with the DPCD registers of the read and the missing I2C acknowledge."""
    path = os.path.join(os.path.abspath(args.out), 'dpaux_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(aux_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('DP AUX' in rows, 'the dialog does not list DP AUX: %r' % rows)
    app.set(listed[0], 'DP AUX')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cDP_AUXSetDlg'}, visible=True), "the DP AUX module's settings page")
    detail = app.wait_for(name='ckDeatil', visible=True)
    if not app.get(detail).get('checked'):
        app.click(detail)
    app.shot('protocol-dialog-dpaux')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'DP_AUXFilterWidget'}), 'the DP AUX filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if any(x in ('Request', 'Reply') for x in r['cells'])]
        return found if len(found) >= 6 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('dpaux-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:10])
    check(any('Request' in c and 'Native Read (9)' in c and '00000h' in c and '16' in c for c in shown),
          'no native read of 00000h: %r' % texts[:10])
    check(any('00000h DPCD_REV' in c for c in shown), 'no DPCD_REV row after the read: %r' % texts[:20])
    check(any('Native Write (8)' in c and '00100h' in c for c in shown), 'no native write of 00100h: %r' % texts[:20])
    check(any('Reply' in c and 'I2C NACK' in c for c in shown), 'no I2C NACK reply: %r' % texts[-10:])
    app.quit()
