"""Journeys of the protocol-analyser window with the USB Power Delivery module."""
import os
import struct
import time

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog

VALID, START, END = 1 << 7, 1 << 6, 1 << 5
GAP = 1 << 31
SYNC1, SYNC2 = 24, 17
SOP = [SYNC1, SYNC1, SYNC1, SYNC2]
CODE = [30, 9, 20, 21, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 28, 29]  # 4b5b, nibble 0 to F


def record(periods, word):
    """One eight-byte record: a gap record first when the periods do not fit the header."""
    out = b''
    if periods > 31:
        while periods > 0:
            n = min(periods, 0xFFFFFF)
            out += struct.pack('<II', GAP | n, 0)
            periods -= n
        periods = 0
    return out + struct.pack('<II', periods << 24, word)


def nibbles(value, count):
    return [CODE[(value >> (4 * i)) & 15] for i in range(count)]


def packet(header, objects):
    """A SOP packet as the BMC receiver's symbol words: header, data objects, CRC."""
    symbols = SOP + nibbles(header, 4)
    for v in objects:
        symbols += nibbles(v, 8)
    symbols += nibbles(0x12345678, 8)
    out = record(40, 0)
    for i, s in enumerate(symbols):
        out += record(3, VALID | s | (START if i == 0 else 0) | (END if i + 1 == len(symbols) else 0))
    return out


def usbpd_words():
    """A source's capabilities (5 V 3 A and 9 V 3 A), the sink's Request for the first, its
    GoodCRC, a PS_RDY and a Discover Identity ACK, then a quiet second and a record without data,
    after which the records reach the table while the capture runs."""
    return (packet(0x21A1, [0x0801912C, 0x0002D12C]) + packet(0x1082, [0x1304B12C]) + packet(0x0041, [])
            + packet(0x03A6, []) + packet(0x4A8F, [0xFF00A041, 0xD1608087, 0x00000000, 0x00010002])
            + record(240000000, 0) + record(1, 0))


@journey('mixscope')
def pa_usbpd_sim(args):
    """On a simulated analyser whose BMC receiver delivers a power negotiation and a Discover
    Identity, the user switches the protocol-analyser window to USB PD in the protocol settings
    dialog (its page shown), finds the USB PD filter widget in the filter panel, starts a
    capture, and the table shows the messages between the start and stop markers; a click on
    the first capabilities row shows its fixed-supply object in the detail pane, one on the
    Discover Identity's second row its ID Header."""
    path = os.path.join(os.path.abspath(args.out), 'usbpd_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(usbpd_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('USB PD' in rows, 'the dialog does not list USB PD: %r' % rows)
    app.set(listed[0], 'USB PD')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cUSB_PDSetDlg'}, visible=True), "the USB PD module's settings page")
    app.shot('protocol-dialog-usbpd')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'cUSB_PDFilterWidget'}), 'the USB PD filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r for r in shown_rows() if not marker_texts([r])]
        return found if len(found) >= 9 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('usbpd-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:12])
    for name in ('Source_Capabilities', 'Request', 'GoodCRC', 'PS_RDY', 'Vendor_Defined(VDM)'):
        check(any(name in c for c in shown), 'no %s row: %r' % (name, texts[:12]))
    check(any(any('D[0]:0801912C' in x for x in c) for c in shown), 'no first power object: %r' % texts[:12])
    check(any('D[0]:NONE;' in x or 'D[0]:0801912C,0;' in x for c in shown for x in c),
          'the Request names no power object: %r' % texts[:12])

    # A click on the capabilities row shows its first data object in the detail pane.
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
        for y in range(4, min(height, 300), 6):
            app.click(viewport[0], x=60, y=y)
            time.sleep(0.2)
            if detail_with(marker):
                return
        app.wait_until(lambda: detail_with(marker), 'a detail text with %r (last seen %r)' % (marker, seen.get('text')), 10)
    click_until('Fixed Supply PDO-Source(0801912C)')
    check('Voltage(5.00 V)' in seen['text'] and 'Maximum Current(3.00 A)' in seen['text'],
          'the power object reads %r' % seen['text'])
    app.shot('usbpd-detail')
    # The Discover Identity's ID Header, read by the VDM header above it (revision 3.0, SOP).
    click_until('ID Header VDO(D1608087)')
    check('UFP Product Type(PDUSB Peripheral, 2)' in seen['text'] and 'DFP Product Type(PDUSB Host, 2)' in seen['text'],
          'the ID Header reads %r' % seen['text'])
    app.shot('usbpd-identity-detail')
    app.quit()
