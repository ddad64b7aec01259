"""Journeys of the protocol-analyser window with the CAN / CAN FD module."""
import os
import struct

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog

VALID, START, END = 1 << 10, 1 << 9, 1 << 8


def can_words():
    """Capture words of the instrument's CAN engine as eight-byte records (a header word with the
    sample periods since the last record in bits 24-28, then the data word: bits 7-0 a frame byte,
    bit 10 the byte belongs to the frame, bit 9 the start mark, bit 8 the end mark, bits 14-11 an
    error code): a base data frame of identifier 0x123, an extended data frame, a remote frame and
    a frame whose error code 5 reports a CRC error."""
    frames = (
        ([0x04, 0x8C, 0, 2, 0x11, 0x22, 0x34, 0x57, 0x80], -1),            # 0x123, 2 bytes
        ([0x1A, 0xAB, 0xEF, 0x37, 0x90, 1, 0x5A, 0x12, 0x35, 0x80], -1),   # extended, 1 byte
        ([0x1F, 0xFE, 0, 4, 0x02, 0x03, 0x80], -1),                        # remote 0x7FF
        ([0x01, 0x08, 0, 1, 0x77, 0x02, 0x01, 0x80], 5),                   # 0x042 with a CRC error
    )
    words = []
    for data, error_at in frames:
        for i, v in enumerate(data):
            w = VALID | v | (START if i == 0 else 0) | (END if i == len(data) - 1 else 0)
            if i == error_at:
                w |= 5 << 11
            words.append(w)
    return b''.join(struct.pack('<II', 4 << 24, w) for w in words)


@journey('mixscope')
def pa_can_sim(args):
    """On a simulated analyser whose CAN engine delivers four frames, the user switches the
    protocol-analyser window to CAN in the protocol settings dialog (its CAN page shown), finds
    the CAN filter widget in the filter panel, starts a capture, and the table shows the frames
    between the start and stop markers with their frame types and the CRC error."""
    path = os.path.join(os.path.abspath(args.out), 'can_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(can_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('CAN' in rows, 'the dialog does not list CAN: %r' % rows)
    app.set(listed[0], 'CAN')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cCANSetDlg'}, visible=True), "the CAN module's settings page")
    app.shot('protocol-dialog-can')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'CANFilterWidget'}), 'the CAN filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if any(x in ('Data', 'Data(Ext)', 'Remote') for x in r['cells'])]
        return found if len(found) >= 4 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('can-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:10])
    check(any('Data' in c and any('123' in x for x in c) for c in shown), 'no data frame 0x123: %r' % texts[:10])
    check(any('Data(Ext)' in c for c in shown), 'no extended data frame: %r' % texts[:10])
    check(any('Remote' in c for c in shown), 'no remote frame: %r' % texts[:10])
    check(any('CRC' in c for c in shown), 'no CRC error: %r' % texts[:10])
    app.quit()
