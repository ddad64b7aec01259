"""Journeys of the protocol-analyser window with the 10BASE-T1S module."""
import os
import struct
import zlib

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog

VALID, SOF, EOF = 1 << 10, 1 << 9, 1 << 8
ESD_HB, ESD_OK, BEACON = 4, 5, 7
FCS_ERROR = 4


def ipv4(src, dst, protocol, payload):
    """A 20-byte IPv4 header with its checksum, then payload bytes."""
    total = 20 + payload
    h = bytearray(struct.pack('>BBHHHBBH4s4s', 0x45, 0, total, 0, 0, 64, protocol, 0, bytes(src), bytes(dst)))
    s = sum(struct.unpack('>10H', bytes(h)))
    while s >> 16:
        s = (s & 0xFFFF) + (s >> 16)
    h[10:12] = struct.pack('>H', ~s & 0xFFFF)
    return bytes(h) + bytes(range(20, total))


def t1s_words():
    """Capture words of the instrument's 10BASE-T1S front end as eight-byte records (a header
    word with the sample periods since the last record in bits 24-28, then the data word: bits
    7-0 a frame byte, bit 10 the byte is valid, bit 9 start of frame, bit 8 end of frame, bits
    13-11 an error code, bits 17-14 an event code): a UDP frame from 192.168.1.10 to 10.0.0.1, a
    BEACON, a plain frame and a frame whose last byte carries the FCS error."""
    dest, src = bytes([0x01, 0x23, 0x45, 0x67, 0x89, 0xAB]), bytes([0x02, 0, 0, 0, 0, 0x01])

    def frame(ether_type, body, error_at=None):
        b = dest + src + struct.pack('>H', ether_type) + body
        b += struct.pack('<I', zlib.crc32(b))
        words = []
        for i, v in enumerate(b):
            w = VALID | v | (SOF if i == 0 else 0)
            if i == (len(b) - 1 if error_at == 'last' else -1):
                w |= FCS_ERROR << 11
            words.append(w)
        return words + [ESD_HB << 14, ESD_OK << 14, EOF]

    words = frame(0x0800, ipv4([192, 168, 1, 10], [10, 0, 0, 1], 17, 12))
    words += [BEACON << 14]
    words += frame(0x88B5, bytes(range(1, 9)))
    words += frame(0x88B5, bytes([9, 8, 7, 6]), error_at='last')
    return b''.join(struct.pack('<II', 4 << 24, w) for w in words)


@journey('mixscope')
def pa_t1s_sim(args):
    """On a simulated analyser whose 10BASE-T1S front end delivers three frames and a BEACON, the
    user finds 10BASE-T1S among the protocols the analyser offers, switches the window to it in
    the protocol settings dialog (its page shown), finds its filter widget in the filter panel,
    starts a capture, and the table shows the frames between the start and stop markers with the
    addresses, the IPv4 fields, the BEACON and the FCS error."""
    path = os.path.join(os.path.abspath(args.out), 't1s_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(t1s_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('10BASE-T1S' in rows, 'the dialog does not list 10BASE-T1S: %r' % rows)
    app.set(listed[0], '10BASE-T1S')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cXBaseT1SSetDlg'}, visible=True),
                   "the 10BASE-T1S module's settings page")
    app.shot('protocol-dialog-t1s')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'XBaseT1SFilterWidget'}), 'the 10BASE-T1S filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if any('01-23-45-67-89-AB' in x or 'BEACON' in x for x in r['cells'])]
        return found if len(found) >= 4 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('t1s-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:10])
    frames = [c for c in shown if '01-23-45-67-89-AB' in c]
    check(len(frames) == 3, 'not three frames to 01-23-45-67-89-AB: %r' % texts[:10])
    check(all('02-00-00-00-00-01' in c for c in frames), 'a frame without its source address: %r' % texts[:10])
    check(any('10.0.0.1' in c and '192.168.1.10' in c and '0800' in c for c in frames),
          'no IPv4 frame from 192.168.1.10 to 10.0.0.1: %r' % texts[:10])
    check(any('BEACON (0x08)' in c for c in shown), 'no BEACON: %r' % texts[:10])
    check(any(any('(FCS Error)' in x for x in c) for c in frames), 'no FCS error: %r' % texts[:10])
    app.quit()
