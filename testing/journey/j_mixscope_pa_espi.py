"""Journeys of the protocol-analyser window with the eSPI module."""
import os
import struct
import time

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import marker_texts, open_pa_window, open_protocol_dialog

VALID, END_SYNC, NO_ERROR, ALERT = 1 << 10, 1 << 9, 4 << 12, 1 << 15


def crc8(data):
    """The eSPI CRC-8: polynomial 07h, initial 0, most significant bit first, no final XOR."""
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = ((crc << 1) ^ 0x07) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
    return crc


def exchange(request, response):
    """The request with its CRC, the turn-around byte, the response with status 030Fh and CRC."""
    body = bytes(response) + bytes([0x0F, 0x03])
    return bytes(request) + bytes([crc8(request), 0xFF]) + body + bytes([crc8(body)])


def espi_words():
    """Capture words of the instrument's eSPI engine as eight-byte records (a header word with
    the sample periods since the last record in bits 24-28, then the data word: bits 7-0 the
    byte, bit 10 the byte is valid, bits 14-12 the error code (4 none), bit 9 the end of a
    transaction, bit 15 Alert): a synchronising end, GET_STATUS, a configuration read of the
    General Capabilities register, a short I/O write of 5Ah to port 80h and an Alert."""
    words = [NO_ERROR | END_SYNC]
    for t in (exchange([0x25], [0x08]), exchange([0x21, 0x00, 0x08], [0x08, 0x07, 0x00, 0x00, 0x80]),
              exchange([0x44, 0x00, 0x80, 0x5A], [0x08])):
        words += [NO_ERROR | VALID | b for b in t] + [NO_ERROR | END_SYNC]
    words.append(NO_ERROR | ALERT)
    return b''.join(struct.pack('<II', 4 << 24, w) for w in words)


@journey('mixscope')
def pa_espi_sim(args):
    """On a simulated analyser whose eSPI engine delivers three transactions and an Alert, the
    user switches the protocol-analyser window to eSPI in the protocol settings dialog (its eSPI
    page shown), finds the eSPI filter widget in the filter panel, starts a capture, and the
    table shows the commands, their responses and the Alert between the start and stop markers;
    a click on the configuration read shows its detail: the status bits and the fields of the
    General Capabilities register."""
    path = os.path.join(os.path.abspath(args.out), 'espi_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(espi_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('eSPI' in rows, 'the dialog does not list eSPI: %r' % rows)
    app.set(listed[0], 'eSPI')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'ceSPISetDlg'}, visible=True), "the eSPI module's settings page")
    app.shot('protocol-dialog-espi')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'eSPIFilterWidget'}), 'the eSPI filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if any('(' in x or x == 'Alert' for x in r['cells'])]
        return found if len(found) >= 7 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('espi-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    # The eSPI CS column holds bytes, so the window shows the marker rows there as the hex of
    # their text after its first byte ("** ...").
    def marker_row(row):
        return bool(marker_texts([row])) or any(c.startswith('2A 2A 20') for c in row['cells'])
    check(rows and marker_row(rows[0]) and marker_row(rows[-1]),
          'the records are not between the start and stop markers: %r' % texts[:12])
    check(any('GET_STATUS(25)' in c for c in shown), 'no GET_STATUS: %r' % texts[:12])
    check(any('GET_CONFIGURATION(21)' in c and '0008' in c for c in shown),
          'no configuration read of register 0008: %r' % texts[:12])
    check(any('07 00 00 80' in c for c in shown), 'no configuration data: %r' % texts[:12])
    check(any('PUT_IOWR_SHORT(44)' in c and '0080' in c for c in shown), 'no short I/O write: %r' % texts[:12])
    check(any('Alert' in c for c in shown), 'no Alert: %r' % texts[:12])
    check(any('(Bit 9) FLASH_NP_FREE' in c for c in shown), 'no status bit rows: %r' % texts[:12])

    # From the top of the table, clicks on the rows until the detail pane explains the
    # configuration read.
    table = app.wait_for(name='tableView', visible=True)
    for bar in app.find_in(table, **{'class': 'QScrollBar'}):
        shape = bar.get('geometry') or [0, 0, 0, 0]
        if shape[3] > shape[2]:
            app.set(bar, 0)
    viewport = app.find_in(table, name='qt_scrollarea_viewport')
    check(viewport, 'the table has no viewport')
    height = viewport[0]['geometry'][3]
    detail = {}

    def register_detail():
        found = app.find(name='detialEdit', visible=True)
        text = (app.get(found[0]).get('text') if found else '') or ''
        detail['text'] = text
        return text if 'General Capabilities and Configurations' in text else None
    for y in range(4, min(height, 300), 6):
        app.click(viewport[0], x=60, y=y)
        time.sleep(0.2)
        if register_detail():
            break
    app.wait_until(register_detail, 'the detail text of the configuration read (last seen %r)' % detail.get('text'), 10)
    for text in ('I/O Mode Select', 'Single I/O(0)', 'Channel Supported', 'OOB Message Channel(7)', 'FLASH_NP_FREE'):
        check(text in detail['text'], 'the detail lacks %r: %r' % (text, detail['text']))
    # Scrolled to its end, the detail pane shows the register's fields in the picture.
    pane = app.find(name='detialEdit', visible=True)
    for bar in app.find_in(pane[0], **{'class': 'QScrollBar'}) if pane else []:
        shape = bar.get('geometry') or [0, 0, 0, 0]
        state = app.get(bar)
        if shape[3] > shape[2] and state.get('maximum'):
            app.set(bar, state['maximum'])
    app.shot('espi-detail')
    app.quit()
