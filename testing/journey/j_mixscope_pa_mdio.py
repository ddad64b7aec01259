"""Journeys of the protocol-analyser window with the MDIO module."""
import os
import struct

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import open_pa_window, open_protocol_dialog


def mdio_words():
    """Capture words of the instrument's MDIO engine (layout of the module's reader): a Clause 22
    read of PHY 1 register 2, a Clause 45 address frame to the PCS of PHY 3 and a Clause 45 write
    to the auto-negotiation device of PHY 2."""
    frame_end, frame_start, byte_valid = 1 << 8, 1 << 9, 1 << 10

    def word(data):
        return struct.pack('<I', 3 << 24 | data)

    def frame(st, op, phy, reg, value, ta=2):
        b = [st << 6 | op << 4 | phy >> 1, (phy & 1) << 7 | reg << 2 | ta, value >> 8, value & 0xFF]
        return (word(frame_start | byte_valid | b[0]) + word(byte_valid | b[1]) + word(byte_valid | b[2])
                + word(frame_end | byte_valid | b[3]))
    return frame(1, 2, 1, 2, 0x0141) + frame(0, 0, 3, 3, 0x0007) + frame(0, 1, 2, 7, 0x1234)


@journey('mixscope')
def pa_mdio_sim(args):
    """On a simulated analyser whose MDIO engine delivers three frames, the user switches the
    protocol-analyser window to MDIO in the protocol settings dialog (its MDIO page shown), starts
    a capture, and the window's table shows the Clause 22 and Clause 45 frames."""
    path = os.path.join(os.path.abspath(args.out), 'mdio_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(mdio_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('MDIO' in rows, 'the dialog does not list MDIO: %r' % rows)
    app.set(listed[0], 'MDIO')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cMDIOSetDlg'}, visible=True), "the MDIO module's settings page")
    app.shot('protocol-dialog-mdio')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()

    app.wait_for(name='tableView', visible=True)
    app.click(app.wait_enabled(start))

    def cells():
        return [r['cells'] for r in app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []]

    def decoded():
        found = [c for c in cells() if 'Clause 22' in c or 'Clause 45' in c]
        return found if len(found) >= 3 else None
    answer_boxes(app, until=decoded, timeout=120)
    app.shot('mdio-records')
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    shown = cells()
    texts = [' | '.join(c) for c in shown]
    check(any('Clause 22' in c and 'Read' in c for c in shown), 'no Clause 22 read: %r' % texts[:10])
    check(any('Clause 45' in c and 'Address' in c and 'PCS(03)' in c for c in shown),
          'no Clause 45 address frame to the PCS: %r' % texts[:10])
    check(any('Clause 45' in c and 'Write' in c and 'Auto-Negotiation(07)' in c for c in shown),
          'no Clause 45 write to auto-negotiation: %r' % texts[:10])
    app.quit()
