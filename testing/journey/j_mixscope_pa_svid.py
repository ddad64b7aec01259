"""Journeys of the protocol-analyser window with the SVID module."""
import os
import struct

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog

START, BYTE, END, ALERT = 1 << 10, 1 << 11, 1 << 9, 1 << 8


def parity(bits):
    """The even-parity bit over the given ones."""
    return 0 if bin(bits).count('1') % 2 else 1


def transaction(address, command, payload, ack=2, answer=0):
    """The data words of one SVID transaction: the processor's start pattern, address, command,
    payload, parity and end pattern, the turnaround, the regulator's acknowledge, payload and
    parity, collected into six bytes (six padding bits between the regulator's two lowest
    payload bits), one word per byte: bit 11 a byte in bits 7-0, bit 10 the start, bit 9 the
    end."""
    w = address << 30 | command << 25 | payload << 17
    w |= parity(w) << 16 | 3 << 13
    reply = ack << 9 | answer << 1
    w |= reply | parity(reply)
    r = 2 << 40 | (w >> 2) << 8 | 0x2A << 2 | (w & 3)
    data = [(r >> (8 * (5 - i))) & 0xFF for i in range(6)]
    return [BYTE | b | (START if i == 0 else 0) | (END if i == 5 else 0) for i, b in enumerate(data)]


def svid_words():
    """Capture words of the instrument's SVID engine as eight-byte records (a header word with
    the sample periods since the last record in bits 24-28, then the data word): a SetVID-fast of
    regulator 0 to 1.000 V, its PROTOCOL_ID read (VR12.0), a SetWP of regulator 3 and a STATUS1
    read of regulator 3 that is not acknowledged."""
    words = (transaction(0, 0x01, 0x97) + transaction(0, 0x07, 0x05, answer=1) + transaction(3, 0x09, 0x2B)
             + transaction(3, 0x07, 0x10, ack=1, answer=1))
    return b''.join(struct.pack('<II', 4 << 24, w) for w in words)


@journey('mixscope')
def pa_svid_sim(args):
    """On a simulated analyser whose SVID engine delivers four transactions, the user switches
    the protocol-analyser window to SVID in the protocol settings dialog (its SVID page shown),
    finds the SVID filter widget in the filter panel, starts a capture, and the table shows the
    transactions between the start and stop markers with their address, command, payload texts
    and acknowledge."""
    path = os.path.join(os.path.abspath(args.out), 'svid_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(svid_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('SVID' in rows, 'the dialog does not list SVID: %r' % rows)
    app.set(listed[0], 'SVID')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cSVIDSetDlg'}, visible=True), "the SVID module's settings page")
    app.shot('protocol-dialog-svid')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'SVIDFilterWidget'}), 'the SVID filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if any(x.endswith('(07h)') or x.endswith('(01h)')
                                                         or x.endswith('(09h)') for x in r['cells'])]
        return found if len(found) >= 4 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('svid-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:10])
    check(any('SetVID-fast(01h)' in c and '1.000V (97h)' in c and 'ACK(2)' in c for c in shown),
          'no SetVID-fast to 1.000 V: %r' % texts[:10])
    check(any('PROTOCOL_ID(05h)' in c and 'VR12.0,IMVP7 (01h)' in c for c in shown),
          'no PROTOCOL_ID read: %r' % texts[:10])
    check(any('3' in c and 'WP3; Slew Rate: Slow; Alert# (2Bh)' in c for c in shown), 'no SetWP of regulator 3: %r'
          % texts[:10])
    check(any('STATUS1(10h)' in c and 'NAK(1)' in c for c in shown), 'no STATUS1 read without acknowledge: %r'
          % texts[:10])
    app.quit()
