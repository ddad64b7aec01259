"""Journey: I2S traffic captured by the protocol analyser on a simulated analyser whose I2S
engine delivers known sample words."""
import os
import struct

from journeys import answer_boxes, check, journey, launch, plain, table_rows
from j_mixscope_pa import open_pa_window, open_protocol_dialog, start_stop

# Left and Right 16-bit words as the instrument's I2S engine reports them: a word-select edge,
# then the two data bytes with the word's channel (1 Left, 0 Right), 8 sample periods apart.
I2S_WORDS = [(1, 0x1234), (0, 0xABCD), (1, 0x0000), (0, 0x8001), (1, 0x00FF), (0, 0x7F00),
             (1, 0x5555), (0, 0xAAAA)]


def i2s_capture_words():
    def word(data, periods=8):
        return struct.pack('<I', periods << 24 | data)
    out = b''
    for channel, value in I2S_WORDS:
        out += word(0x200)
        for byte in (value >> 8, value & 0xFF):
            out += word(0x400 | channel << 8 | byte)
    return out


@journey('mixscope')
def pa_i2s_sim(args):
    """On a simulated analyser a user picks I2S in the protocol settings dialog, sees its page,
    confirms and captures: the window's table lists every sample word with its channel and value."""
    words = os.path.join(args.out, 'i2s_words.bin')
    os.makedirs(args.out, exist_ok=True)
    with open(words, 'wb') as f:
        f.write(i2s_capture_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': words})
    start = open_pa_window(app)
    check(app.wait_for(**{'class': 'PASubWindow'}) is not None, 'no protocol-analyser window')

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('I2S' in rows, 'the dialog does not list I2S: %r' % rows)
    app.set(listed[0], 'I2S')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cI2SSetDlg'}, visible=True), "the I2S module's settings page")
    check(app.find_in(dialog, name='m_CB_PCM', visible=True), 'the I2S page shows no mode choice')
    app.shot('protocol-dialog-i2s')
    app.press(dialog, 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()

    start_stop(app, start)
    app.shot('i2s-after-stop')
    table = app.wait_for(name='tableView', visible=True)
    headers, cells = table_rows(app, table)
    names = [plain(h) for h in headers]
    check('Status' in names and 'Data(h)' in names, 'the table shows the columns %r' % names)
    status, data = names.index('Status'), names.index('Data(h)')
    got = [(r[status], r[data]) for r in cells if len(r) > data and r[status] in ('Left', 'Right')]
    want = [('Left' if c else 'Right', '%04x' % v) for c, v in I2S_WORDS]
    check(got == want, 'the table lists %r, expected %r' % (got, want))
    app.quit()
