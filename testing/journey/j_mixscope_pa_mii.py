"""Journeys of the protocol-analyser window with the MII / RMII / RGMII module."""
import os
import struct
import zlib

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts, open_pa_window, open_protocol_dialog

MII_DST = bytes([0x02, 0x11, 0x22, 0x33, 0x44, 0x55])
MII_SRC = bytes([0x00, 0x1B, 0x21, 0x3C, 0x4D, 0x5E])


def ethernet_frame(dst, src, ether_type, payload):
    """Addresses, EtherType, payload and the FCS (CRC-32 of all that, low byte first)."""
    body = dst + src + struct.pack('>H', ether_type) + payload
    return body + struct.pack('<I', zlib.crc32(body) & 0xFFFFFFFF)


def mii_words():
    """Capture words of the instrument's MII engine (layout of the module's reader: the byte in
    bits 0-7, end of frame 8, start of frame 9, byte valid 10, status code 11-13, receive 14;
    periods since the last word in bits 24-28): a transmitted IPv4 frame of 64 bytes, a received
    IPv6 frame of 100 bytes and a received ARP frame whose end word reports a CRC error."""
    frame_end, frame_start, byte_valid, rx = 1 << 8, 1 << 9, 1 << 10, 1 << 14

    def word(data):
        return struct.pack('<I', 1 << 24 | data)

    def frame(data, receive, status=0):
        d = rx if receive else 0
        out = b''.join(word(d | (frame_start if i == 0 else 0) | byte_valid | b) for i, b in enumerate(data))
        return out + word(d | frame_end | (status & 7) << 11)

    def sized(counted, ether_type, first):
        payload = bytes((i * 7 + 1) & 0xFF for i in range(counted - 18))
        return ethernet_frame(bytes([first]) + MII_DST[1:], MII_SRC, ether_type, payload)
    idle = b''.join(word(0) for _ in range(64))
    return (frame(sized(64, 0x0800, 0x02), False) + frame(sized(100, 0x86DD, 0x80), True)
            + frame(sized(64, 0x0806, 0x02), True, status=1) + idle)


@journey('mixscope')
def pa_mii_sim(args):
    """On a simulated analyser whose MII engine delivers frames of both directions, the user
    switches the protocol-analyser window to MII in the protocol settings dialog (its MII page
    shown, the MII filter widget in the filter panel), starts a capture, and the window's table
    shows the frames between the start and stop markers with their addresses, EtherTypes and
    FCS, the CRC error marked."""
    path = os.path.join(os.path.abspath(args.out), 'mii_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(mii_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    mii = [r for r in rows if r.startswith('MII')]
    check(mii, 'the dialog does not list MII: %r' % rows)
    app.set(listed[0], mii[0])
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cMIISetDlg'}, visible=True), "the MII module's settings page")
    app.shot('protocol-dialog-mii')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(name='MIIFilterWidget'), 'the MII filter widget is not in the filter panel')

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def shown_rows():
        return app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []

    def decoded():
        found = [r['cells'] for r in shown_rows() if '00-1B-21-3C-4D-5E' in r['cells']]
        return found if len(found) >= 3 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    app.shot('mii-records')
    rows = shown_rows()
    shown = [r['cells'] for r in rows]
    texts = [' | '.join(c) for c in shown]
    first = marker_texts(rows[:1])
    check(first and first[0] in START_MARKERS and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the records are not between the start and stop markers: %r' % texts[:10])
    frames = [c for c in shown if '00-1B-21-3C-4D-5E' in c]
    check(len(frames) == 3, 'not three frame records: %r' % texts[:10])
    check('TX' in frames[0] and '02-11-22-33-44-55' in frames[0] and '0800' in frames[0],
          'no transmitted IPv4 frame first: %r' % texts[:10])
    check('RX' in frames[1] and '80-11-22-33-44-55' in frames[1] and '86DD' in frames[1],
          'no received IPv6 frame second: %r' % texts[:10])
    check('RX' in frames[2] and '0806' in frames[2] and any(x.endswith('(CRC Error)') for x in frames[2]),
          'no received ARP frame with its CRC error: %r' % texts[:10])
    # The FCS shown is the frame's own, as the CRC-32 over its bytes gives it.
    fcs = struct.unpack('<I', ethernet_frame(MII_DST, MII_SRC, 0x0800,
                                            bytes((i * 7 + 1) & 0xFF for i in range(46)))[-4:])[0]
    check(any(x.startswith('%08X' % fcs) for x in frames[0]),
          'the IPv4 frame does not show its FCS %08X: %r' % (fcs, frames[0]))
    app.quit()
