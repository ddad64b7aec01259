"""Journeys of the protocol-analyser window with the MIPI I3C module."""
import os
import struct
import time

from journeys import answer_boxes, check, journey, launch, plain
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog


def i3c_words():
    """Capture words of the instrument's I3C engine (layout of the module's reader: T bit 0, the
    byte in bits 1-8, STOP 9, Sr 10, START 11, a bit group 12; periods since the last word in
    bits 24-28): a broadcast RSTDAA, a GETPID answered by 50h with six bytes, and a private
    write of 11 22 to 50h."""
    def word(data):
        return struct.pack('<I', 3 << 24 | data)

    def group(byte, t):
        return word(1 << 12 | byte << 1 | int(t))

    def wr(byte):
        # The T bit makes the nine bits odd.
        return group(byte, bin(byte).count('1') % 2 == 0)

    start, sr, stop = word(1 << 11), word(1 << 10), word(1 << 9)
    rstdaa = start + group(0xFC, False) + wr(0x06) + stop
    getpid = start + group(0xFC, False) + wr(0x8D) + sr + group(0xA1, False) + \
        b''.join(group(b, False) for b in (1, 2, 3, 4, 5, 6)) + stop
    private = start + group(0xA0, False) + wr(0x11) + wr(0x22) + stop
    return rstdaa + getpid + private


@journey('mixscope')
def pa_i3c_sim(args):
    """On a simulated analyser whose I3C engine delivers a broadcast RSTDAA, a GETPID and a
    private write, the user switches the protocol-analyser window to I3C in the protocol settings
    dialog (its I3C page shown), starts a capture, and the window's table shows the records
    between the start and stop markers; a click on the RSTDAA record shows its detail text."""
    path = os.path.join(os.path.abspath(args.out), 'i3c_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(i3c_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('I3C' in rows, 'the dialog does not list I3C: %r' % rows)
    app.set(listed[0], 'I3C')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'I3CSetDlg'}, visible=True), "the I3C module's settings page")
    app.shot('protocol-dialog-i3c')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()

    table = app.wait_for(name='tableView', visible=True)
    headers = app.get(table).get('headers') or []
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if any(x in ('RSTDAA(06)', 'GETPID(8D)', 'Private')
                                                          for x in r['cells'])]
        return found if len(found) >= 3 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('i3c-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:10])
    check(any('Broadcast' in c and 'RSTDAA(06)' in c and 'Broadcast Addr.(7Eh)' in c for c in shown),
          'no broadcast RSTDAA record: %r (columns %r)' % (texts[:10], headers))
    check(any('GETPID(8D)' in c for c in shown), 'no GETPID record: %r' % texts[:10])
    check(any('50h' in c and 'Rd' in c and '01 02 03 04 05 06' in ' '.join(c) for c in shown),
          'no six-byte reply from 50h: %r' % texts[:10])
    check(any('Private' in c and '50h' in c and '11 22' in ' '.join(c) for c in shown),
          'no private write to 50h: %r' % texts[:10])

    # A click on the RSTDAA row (the row after the start marker) shows its detail.
    table = app.wait_for(name='tableView', visible=True)
    viewport = app.find_in(table, name='qt_scrollarea_viewport')
    check(viewport, 'the table has no viewport')
    height = viewport[0]['geometry'][3]
    detail = {}

    def rstdaa_detail():
        found = app.find(name='detialEdit', visible=True)
        text = app.get(found[0]).get('text') if found else ''
        detail['text'] = text
        return text if 'Broadcast - RSTDAA' in (text or '') else None
    for y in range(4, min(height, 200), 6):
        app.click(viewport[0], x=60, y=y)
        time.sleep(0.2)
        if rstdaa_detail():
            break
    app.wait_until(rstdaa_detail, 'the detail text of the RSTDAA record (last seen %r)' % detail.get('text'), 10)
    check('Reset Dynamic Address Assignment' in detail['text'], 'the detail reads %r' % detail['text'])
    app.shot('i3c-detail')
    app.quit()


@journey('mixscope')
def pa_i3c_packet_trigger_sim(args):
    """On the I3C page of the protocol settings dialog, the user checks the packet trigger and
    its button opens the trigger family's single-condition dialog, titled "MIPI I3C Trigger
    Settings"; choosing the GETPID command there and OK labels the button "CMD:8Dh"."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1'})
    open_pa_window(app)
    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    app.set(listed[0], 'I3C')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    page = app.wait_until(lambda: (app.find(**{'class': 'I3CSetDlg'}, visible=True) or [None])[0],
                          "the I3C module's settings page")
    tabs = app.find_in(page, name='triggerTabWidget')
    check(tabs, 'the I3C page has no trigger tabs')
    app.set(tabs[0], 'Packet')
    box = app.wait_for(name='ckI3Cpacket')
    if not app.get(box).get('checked'):
        app.click(box)
    button = app.wait_enabled(app.wait_for(name='bnI3Cpacket'))
    app.click(button)
    single = app.wait_modal(cls='I3C_SingleTrigDlg')
    check(plain(single.get('title')) == 'MIPI I3C Trigger Settings', 'the dialog is titled %r' % single.get('title'))
    ccc = app.find_in(single, name='cbCCC')
    check(ccc, 'the dialog has no CCC list')
    items = app.get(ccc[0]).get('items') or []
    check(len(items) == 257, 'the CCC list has %d rows' % len(items))
    app.set(ccc[0], items[0x8D + 1])
    app.shot('i3c-single-trigger-dialog')
    app.press(single, 'OK')
    app.wait_until(lambda: plain(app.get(button).get('text')) == 'CMD:8Dh',
                   'the packet button to read CMD:8Dh (it reads %r)' % app.get(button).get('text'))
    app.shot('i3c-packet-button')
    app.press(app.wait_modal(cls='RQT_PAProtocolDlg'), 'Cancel')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.quit()
