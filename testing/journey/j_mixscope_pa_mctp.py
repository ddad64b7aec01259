"""Journeys of the protocol-analyser window with the MCTP module."""
import os
import struct
import time

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog


def pec8(data):
    """The SMBus PEC: CRC-8, polynomial 07h, starting at 0."""
    c = 0
    for b in data:
        c ^= b
        for _ in range(8):
            c = ((c << 1) ^ 0x07) & 0xFF if c & 0x80 else (c << 1) & 0xFF
    return c


def mctp_smbus_words():
    """Capture words of the instrument's I3C engine carrying MCTP over SMBus to the endpoint at
    30h (in the default address plan): a one-packet Get Endpoint ID request, then a PLDM message
    in two packets, then a PCIe-MI message whose detail runs to eleven rows; a START closes the
    last frame."""
    def word(data):
        return struct.pack('<I', 3 << 24 | data)

    def group(byte, t=False):
        return word(1 << 12 | byte << 1 | int(t))

    def packet(header, body):
        b = [0x60, 0x0F, 0, 0x11] + header + body
        b[2] = len(b) - 3
        b.append(pec8(b))
        return word(1 << 11) + b''.join(group(x) for x in b) + word(1 << 9)

    return (packet([1, 0x0A, 0x08, 0xC9], [0x00, 0x80, 0x02]) + packet([1, 0x0A, 0x08, 0x8A], [0x01, 0x80, 0x00])
            + packet([1, 0x0A, 0x08, 0x5A], [0x02, 0x99])
            + packet([1, 0x0A, 0x08, 0xCB], [0x09] + list(range(1, 10))) + word(1 << 11))


@journey('mixscope')
def pa_mctp_sim(args):
    """On a simulated analyser whose engine delivers MCTP over SMBus (a control request and a
    PLDM message of two packets), the user finds both MCTP entries in the protocol settings
    dialog, switches the window to MCTP over SMBus/I2C (its MCTP page shown), finds the MCTP
    filter widget, starts a capture, and the packet table lists the three packets while the
    message table lists the messages; a click on the PLDM message shows its detail, and in the
    long detail of the PCIe-MI message a click on its toggle link shows it in full."""
    path = os.path.join(os.path.abspath(args.out), 'mctp_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(mctp_smbus_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    for name in ('MCTP over SMBus/I2C', 'MCTP over I3C'):
        check(name in rows, 'the dialog does not list %s: %r' % (name, rows))
    app.set(listed[0], 'MCTP over SMBus/I2C')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'MCTPSetDlg'}, visible=True), "the MCTP module's settings page")
    app.shot('protocol-dialog-mctp')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'MCTPFilterWidget'}), 'the MCTP filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows(name):
        found = app.find(name=name)
        return (app.get(found[0]).get('rows') or []) if found else []

    def decoded():
        found = [r for r in shown_rows('tableView') if not marker_texts([r])]
        return found if len(found) >= 4 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('mctp-records')
    rows = shown_rows('tableView')
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS, 'the records do not follow the start marker: %r' % texts[:10])
    check(any('MCTP Control' in c and '30(Wr)' in c for c in shown), 'no control packet: %r' % texts[:10])
    check(sum(1 for c in shown if 'PLDM' in c) == 2, 'no two PLDM packets: %r' % texts[:10])
    check(any('CC=0F, BC=08, SSA=08(MCTP)' in c for c in shown), 'no SMBus framing: %r' % texts[:10])
    messages = [' | '.join(r['cells']) for r in shown_rows('tableView_2') if not marker_texts([r])]
    check(any('MCTP Control (00)' in m for m in messages), 'no control message: %r' % messages)
    check(any('PLDM (01)' in m and '80 00 02 99' in m for m in messages), 'no PLDM message: %r' % messages)

    # A click on a message row shows the message's HTML detail.
    table = app.wait_for(name='tableView_2', visible=True)
    viewport = app.find_in(table, name='qt_scrollarea_viewport')
    check(viewport, 'the message table has no viewport')
    height = viewport[0]['geometry'][3]
    detail = {}

    def message_detail():
        for name in ('detailEdit2', 'detialEdit'):
            for found in app.find(name=name, visible=True):
                text = app.get(found).get('text') or ''
                detail['text'] = text
                if 'MsgType 01h' in text:
                    return text
        return None
    for y in range(4, min(height, 200), 6):
        app.click(viewport[0], x=60, y=y)
        time.sleep(0.2)
        if message_detail():
            break
    app.wait_until(message_detail, 'the detail of the PLDM message (last seen %r)' % detail.get('text'), 10)
    check('PLDM' in detail['text'] and 'Decoded' in detail['text'], 'the detail reads %r' % detail['text'])
    app.shot('mctp-message-detail')

    # The PCIe-MI message's detail is shortened; its link at the end shows it in full.
    def long_detail(word):
        for name in ('detailEdit2', 'detialEdit'):
            for found in app.find(name=name, visible=True):
                text = app.get(found).get('text') or ''
                detail['text'] = text
                if 'MsgType 09h' in text and word in text:
                    return found
        return None
    for y in range(4, min(height, 200), 6):
        app.click(viewport[0], x=60, y=y)
        time.sleep(0.2)
        if long_detail('展開全部'):
            break
    pane = app.wait_until(lambda: long_detail('展開全部'), 'the shortened PCIe-MI detail (last seen %r)'
                          % detail.get('text'), 10)
    bars = [b for b in app.find_in(pane, **{'class': 'QScrollBar'}) if b.get('geometry', [0, 0, 0, 0])[3] > 40]
    for bar in bars:
        app.set(bar, app.get(bar).get('maximum', 100000))
    inner = app.find_in(pane, name='qt_scrollarea_viewport')
    check(inner, 'the detail pane has no viewport')
    w, h = inner[0]['geometry'][2], inner[0]['geometry'][3]
    for y in range(h - 3, 0, -3):
        for x in (20, 60):
            app.click(inner[0], x=x, y=y)
            time.sleep(0.05)
            if long_detail('收合'):
                break
        if long_detail('收合'):
            break
    app.wait_until(lambda: long_detail('收合'), 'the PCIe-MI detail in full after its link (last seen %r)'
                   % detail.get('text'), 10)
    check('[Raw Data]' in detail['text'], 'the full detail has no raw data: %r' % detail['text'])
    app.shot('mctp-message-detail-full')
    app.quit()
