"""Journeys of the protocol-analyser window with the MIPI SPMI module."""
import os
import struct

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog

TS, MARB, SS, FRAME, ACK, END = 1 << 15, 1 << 10, 1 << 9, 1 << 16, 1 << 17, 1 << 14


def parity(bits):
    """The odd-parity bit over the given ones."""
    return 0 if bin(bits).count('1') % 2 else 1


def spmi_words():
    """Capture words of the instrument's SPMI engine as eight-byte records (a header word with
    the sample periods since the last record in bits 24-28, then the data word: bit 15 the
    transfer start, bit 10 the master-priority arbitration bits in bits 3-0, bit 9 the sequence
    start, bit 16 a 9-bit frame in bits 8-0 with odd parity in bit 0, the command frame's parity
    covering the slave address too, bit 17 an acknowledge frame with its code in bits 20-18,
    bit 14 the bus park): a Register Write and a Register Read of slave 3, a Register 0 Write of
    slave 2 and a Reset of slave 4 that is not acknowledged."""
    words = []
    for sa, command, frames, ack in ((3, 0x45, [0xA5], None), (3, 0x65, [0x5A], None), (2, 0x85, [], None),
                                     (4, 0x10, [], 2)):
        words += [TS, MARB | 1, SS, FRAME | sa]
        words.append(FRAME | command << 1 | parity(command << 4 | sa))
        words += [FRAME | f << 1 | parity(f) for f in frames]
        if ack is not None:
            words.append(ACK | ack << 18)
        words.append(END)
    return b''.join(struct.pack('<II', 4 << 24, w) for w in words)


@journey('mixscope')
def pa_spmi_sim(args):
    """On a simulated analyser whose SPMI engine delivers four command sequences, the user
    switches the protocol-analyser window to SPMI in the protocol settings dialog (its SPMI page
    shown), finds the SPMI filter widget in the filter panel, starts a capture, and the table
    shows the sequences between the start and stop markers with their arbitration, command,
    address and the missing acknowledge."""
    path = os.path.join(os.path.abspath(args.out), 'spmi_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(spmi_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('SPMI' in rows, 'the dialog does not list SPMI: %r' % rows)
    app.set(listed[0], 'SPMI')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cSPMISetDlg'}, visible=True), "the SPMI module's settings page")
    app.shot('protocol-dialog-spmi')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'cSPMIFilterWidget'}), 'the SPMI filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if any(x in ('RW', 'RR', 'R0W', 'RST') for x in r['cells'])]
        return found if len(found) >= 4 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('spmi-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:10])
    check(any('MPL0' in c and 'RW' in c and 'SA(3)' in c and '05' in c for c in shown),
          'no Register Write of slave 3: %r' % texts[:10])
    check(any('RR' in c for c in shown), 'no Register Read: %r' % texts[:10])
    check(any('R0W' in c and 'SA(2)' in c for c in shown), 'no Register 0 Write of slave 2: %r' % texts[:10])
    check(any('RST' in c and 'NACK' in c for c in shown), 'no Reset without acknowledge: %r' % texts[:10])
    app.quit()
