"""Journeys of the protocol-analyser window with the DUZ3 module."""
import os
import struct
import time

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog

SVD = 1 << 16
END, START, BYTE, CRC = 1, 2, 4, 6


def word(svd, kind, data=0):
    return (SVD if svd else 0) | kind << 8 | data


def frame(svd, data, crc=None):
    words = [word(svd, START)] + [word(svd, BYTE, b) for b in data]
    if crc is not None:
        words.append(word(svd, CRC, crc))
    return words + [word(svd, END)]


def duz3_words():
    """Capture words of the instrument's DUZ3 engine as eight-byte records (a header word with
    the sample periods since the last record in bits 24-28, then the data word: bit 16 the line,
    1 SVD and 0 SVT, bits 15-11 an error code, bits 10-8 the kind, 1 end, 2 start, 4 a byte,
    6 a CRC value, bits 7-0 the byte): a VID packet of address 1 (VIDSEL, address 000001, VID
    064), a complete acknowledgement, a register write of 5A to offset 22, a telemetry stream of
    the regulators 1 and 0 (header packets and 10-bit telemetry) and the global command that
    enables CRC verification."""
    words = frame(True, [0x82, 0x64], 5) + frame(False, [0x10]) + frame(True, [0x10, 0x22, 0x5A], 2)
    words += frame(False, [0xC1, 0x85, 0x55, 0xC0, 0x81, 0x00]) + frame(True, [0x3A])
    return b''.join(struct.pack('<II', 4 << 24, w) for w in words)


@journey('mixscope')
def pa_duz3_sim(args):
    """On a simulated analyser whose DUZ3 engine delivers SVD and SVT frames, the user switches
    the protocol-analyser window to DUZ3 in the protocol settings dialog (its DUZ3 page shown),
    finds the DUZ3 filter widget in the filter panel, starts a capture, and the table shows the
    packets between the start and stop markers: the VID packet, the acknowledgement, the
    register write, the header packets and telemetry with the completed stream, and the global
    command. A click on the register write shows what the regulator's register makes of the
    value (VOUT_OFFSET 5A: an offset of 200 mV), a click on the telemetry word of regulator 1
    its output voltage."""
    path = os.path.join(os.path.abspath(args.out), 'duz3_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(duz3_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('DUZ3' in rows, 'the dialog does not list DUZ3: %r' % rows)
    app.set(listed[0], 'DUZ3')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cDUZ3SetDlg'}, visible=True), "the DUZ3 module's settings page")
    app.shot('protocol-dialog-duz3')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'DUZ3FilterWidget'}), 'the DUZ3 filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if any(x in ('SVD', 'SVT') for x in r['cells'])]
        return found if len(found) >= 8 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('duz3-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:12])
    check(any('VID' in c and '064' in c for c in shown), 'no VID packet: %r' % texts[:12])
    check(any('COMP ACK (1)' in c for c in shown), 'no complete acknowledgement: %r' % texts[:12])
    check(any('REG WR (2)' in c and 'Reg. Offset (22)' in c and '5A' in c for c in shown),
          'no register write: %r' % texts[:12])
    check(any('Completed Telemetry Stream' in c for c in shown), 'no completed telemetry stream: %r' % texts[:12])
    check(any('Enable CRC Verification' in c for c in shown), 'no global command: %r' % texts[:12])

    # Clicks on the rows show their detail texts: the register write explained by the register
    # model of regulator 1, and its telemetry word on the type 1 scale.
    table = app.wait_for(name='tableView', visible=True)
    viewport = app.find_in(table, name='qt_scrollarea_viewport')
    check(viewport, 'the table has no viewport')
    height = viewport[0]['geometry'][3]
    seen = {}

    def detail_with(marker):
        found = app.find(name='detialEdit', visible=True)
        text = (app.get(found[0]).get('text') if found else '') or ''
        seen['text'] = text
        return text if marker in text else None

    def click_until(marker):
        for y in range(4, min(height, 260), 6):
            app.click(viewport[0], x=60, y=y)
            time.sleep(0.2)
            if detail_with(marker):
                return
        app.wait_until(lambda: detail_with(marker), 'a detail text with %r (last seen %r)' % (marker, seen.get('text')), 10)
    click_until('VOUT_OFFSET(5Ah)')
    check('Offset=200 mV' in seen['text'], 'the register write reads %r' % seen['text'])
    # Scrolled to its end, the detail pane shows the register's lines in the picture.
    pane = app.find(name='detialEdit', visible=True)
    for bar in app.find_in(pane[0], **{'class': 'QScrollBar'}) if pane else []:
        shape = bar.get('geometry') or [0, 0, 0, 0]
        state = app.get(bar)
        if shape[3] > shape[2] and state.get('maximum'):
            app.set(bar, state['maximum'])
    app.shot('duz3-register-detail')
    click_until('Output Voltage(155h)')
    check('1.705 V' in seen['text'], 'the telemetry word reads %r' % seen['text'])
    app.quit()
