"""Journeys of the display and video decoders: a generated link captured by the demo analyser,
decoded in the analyser program through the label menu's Add Protocol Decode, its report read
as a user reads it."""
import struct

from j_mixscope_bus_decode import capture_project
from journeys import check, journey, launch, open_label_menu, open_project, table_rows


def add_decode_on_channels(app, entry, row, channels, kind='QSpinBox'):
    """Add Protocol Decode > entry on label `row`, the dialog's channel spins (or lists) set in
    order to `channels`, and accepted."""
    open_label_menu(app, row)
    app.pick('Add Protocol Decode', entry)
    dialog = app.wait_modal()
    spins = app.find_in(dialog, visible=True, **{'class': kind})
    check(len(spins) >= len(channels), 'the %s dialog has %d channel spins' % (entry, len(spins)))
    for spin, channel in zip(spins, channels):
        app.set(spin, channel)
    app.shot('%s-settings' % entry.split('(')[0].lower(), dialog)
    app.press(dialog, 'OK')
    app.no_modal()


def mddi_crc(data):
    """The MDDI link CRC (CRC-16 0x8005, reflected, register 0x8000)."""
    crc = 0x8000
    for b in data:
        for j in range(8):
            fb = (crc ^ (b >> j)) & 1
            crc >>= 1
            if fb:
                crc ^= 0xA001
    return crc


def mddi_words(packets, spb=2, samples=3000):
    """STB on CH-00 and D0 on CH-01, data-strobe encoded at `spb` samples a bit: a wake-up (150
    ones, 64 zeros), then each packet body (type and fields) after its length, closed by its CRC."""
    out = [0] * 8
    state = {'stb': 0, 'd0': 0}

    def bit(b):
        if b != state['d0']:
            state['d0'] = b
        else:
            state['stb'] ^= 1
        out.extend([state['stb'] | state['d0'] << 1] * spb)

    for b in [1] * 150 + [0] * 64:
        bit(b)
    for body in packets:
        if isinstance(body, tuple):  # a packet whose CRCs are already in place
            whole = struct.pack('<H', len(body[0])) + body[0]
        else:
            whole = struct.pack('<H', len(body) + 2) + body
            whole += struct.pack('<H', mddi_crc(whole))
        for byte in whole:
            for j in range(8):
                bit((byte >> j) & 1)
    out.extend([out[-1]] * (samples - len(out)))
    return out


MDDI_PIXELS = bytes([0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99])


def mddi_packets():
    header = struct.pack('<HHHIHHI', 0x3BFF, 0x5A, 0, 4000, 0, 1, 0)
    # The video packet's parameter CRC covers its length to its pixel count, the pixel CRC the pixels.
    video_head = struct.pack('<11H', 0x10, 0, 0x5565, 0xC0, 0, 0, 8, 0, 0, 0, len(MDDI_PIXELS))
    length = len(video_head) + 2 + len(MDDI_PIXELS) + 2
    video = video_head + struct.pack('<H', mddi_crc(struct.pack('<H', length) + video_head))
    video += MDDI_PIXELS + struct.pack('<H', mddi_crc(MDDI_PIXELS))
    filler = struct.pack('<H', 0)
    shutdown = struct.pack('<H', 0x45)
    shutdown_crc = struct.pack('<H', mddi_crc(struct.pack('<H', 2 + 2 + 8 + 4) + shutdown))
    return [header, filler, filler, filler, (video,), (shutdown + shutdown_crc + bytes(12),)]


@journey('mixscope', timeout=300)
def mddi_decode_report(args):
    """An MDDI link on CH-00 (STB) and CH-01 (D0) at 1 MHz: the MDDI decode's report lists the
    sub-frame header, one line for the three fillers, the video packet with its pixel bytes eight
    a line, and the shutdown."""
    words = mddi_words(mddi_packets())
    check(len(words) == 3000, 'the MDDI capture is %d samples' % len(words))
    project = capture_project(args, 'mddi.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('mddi-capture')
    add_decode_on_channels(app, 'MDDI', 0, [0, 1])  # STB on CH-00, D0 on CH-01
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def complete():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return any('Link Shutdown Packet' in ' '.join(r) for r in seen['rows'])
    try:
        app.wait_until(complete, 'the MDDI report down to the shutdown packet')
    finally:
        app.shot('mddi-report')
    headers, rows = seen['headers'], seen['rows']
    col = {h.strip(): i for i, h in enumerate(headers)}
    check(all(h in col for h in ('Length', 'Header', 'Data', 'Value', 'CRC', 'Information')),
          'the MDDI report columns are %r' % headers)
    cells = [[c.strip() for c in r] for r in rows]
    header_rows = [r[col['Header']] for r in cells if r[col['Header']]]
    check(header_rows == ['Sub-frame Header Packet (3BFF)', 'Filler Packet (0000)', 'Video Stream Packet (0010)',
                          'Link Shutdown Packet (0045)'], 'the MDDI packets are %r' % header_rows)
    fillers = [r for r in cells if r[col['Header']] == 'Filler Packet (0000)']
    check(fillers[0][col['Information']] == 'Repeat x3 times', 'the filler line reads %r' % fillers[0])
    values = [r[col['Value']] for r in cells]
    check('11 22 33 44 55 66 77 88' in values and '99' in values, 'the pixel bytes read %r' % values)
    check(not any(r[col['Information']] == 'CRC Error' for r in cells), 'a CRC failed: %r' % cells)
    check(cells[0][col['Information']] == 'Wake-up', 'the report begins %r' % cells[0])
    app.quit()


def bt656_words(lines=3, active=64, samples=3000):
    """CH-00 the clock, CH-01 .. CH-08 Data 0 .. Data 7: a word every two samples (set with the
    clock low, taken at its rising edge), blanking, then per line SAV, `active` words of 4:2:2
    video and EAV, as ITU-R BT.656 sends them."""
    stream = [0x80, 0x10] * 6
    values = []
    for line in range(lines):
        data = [(37 * i + 11 * line) % 200 + 20 for i in range(active)]
        values.append(data)
        stream += [0xFF, 0, 0, 0x80] + data + [0xFF, 0, 0, 0x9D] + [0x80, 0x10] * 8
    out = []
    for w in stream:
        out += [w << 1, w << 1 | 1]
    out += [out[-1] & ~1] * (samples - len(out))
    return out, values


@journey('mixscope', timeout=300)
def bt656_decode_report(args):
    """A BT.656 stream on CH-00 (clock) and CH-01 .. CH-08 at 1 MHz: the decode's report lists each
    line's active words eight a line between its SAV and EAV texts."""
    words, lines = bt656_words()
    check(len(words) == 3000, 'the BT.656 capture is %d samples' % len(words))
    project = capture_project(args, 'bt656.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    add_decode_on_channels(app, 'ITU-R BT.656 (CCIR656)', 0, list(range(11)))
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def complete():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return sum(1 for r in seen['rows'] if 'EAV' in ' '.join(seen['headers']) and r and
                   r[-2].strip().startswith('9D')) >= len(lines)
    try:
        app.wait_until(complete, 'the BT.656 report of %d lines' % len(lines))
    finally:
        app.shot('bt656-report')
    headers, rows = seen['headers'], seen['rows']
    first = [h.strip() for h in headers].index('SAV')
    got = []
    for r in rows:
        cells = [c.strip() for c in r[first:first + 9]]
        got += [int(c, 16) for c in cells[1:] if c]
    want = [w for line in lines for w in line]
    check(got == want, 'the BT.656 report lists %r, the stream sent %r' % (got[:24], want[:24]))
    saved = [r[first].strip() for r in rows if r[first].strip()]
    check(saved == ['80: Field 1, elsewhere.'] * len(lines), 'the SAV texts read %r' % saved)
    app.quit()


@journey('mixscope', timeout=300)
def bt1120_decode_report(args):
    """A BT.1120 luma stream on CH-00 (clock) and CH-01 .. CH-08 at 1 MHz, starting in blanking:
    the decode's report lists every line's data words (YD) eight a line in D0 .. D7, the
    references on lines of their own and the line numbers with their CRC words."""
    words, lines = [], []
    stream = [0x10] * 6
    for line in range(3):
        data = [(41 * i + 7 * line) % 200 + 20 for i in range(48)]
        lines.append(data)
        stream += [0xFF, 0, 0, 0x80] + data + [0xFF, 0, 0, 0x9D, 0x80 | line, 0x80, 0x12, 0x34] + [0x10] * 20
    for w in stream:
        words += [w << 1, w << 1 | 1]
    words += [words[-1] & ~1] * (3000 - len(words))
    project = capture_project(args, 'bt1120.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    # CLK on CH-00, Data 0 on CH-01: Quick Setting puts Data 1 .. Data 7 on CH-02 .. CH-08.
    add_decode_on_channels(app, 'BT1120', 0, [0, 1], kind='QComboBox')
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def complete():
        seen['headers'], seen['rows'] = table_rows(app, table)
        col = [h.strip() for h in seen['headers']]
        return 'LN' in col and sum(1 for r in seen['rows'] if r[col.index('LN')].strip()) >= 4
    try:
        app.wait_until(complete, 'the BT.1120 report of three lines')
    finally:
        app.shot('bt1120-report')
    col = [h.strip() for h in seen['headers']]
    rows = [[c.strip() for c in r] for r in seen['rows']]
    d0 = col.index('D0')
    got = []
    for r in rows:
        if r[col.index('S/EAV3')].startswith('YD['):
            got += [int(c, 16) for c in r[d0:d0 + 8] if c]
    want = [w for line in lines for w in line]
    check(got == want, 'the BT.1120 report lists %r, the stream sent %r' % (got[:24], want[:24]))
    numbers = [r[col.index('LN')] for r in rows if r[col.index('LN')]]
    # The six blanking words before the first reference are read as the rest of an EAV's segment:
    # their fifth and sixth words stand where a line number would.
    check(numbers == ['1010', '8080', '8180', '8280'], 'the line numbers read %r' % numbers)
    crcs = [r[col.index('YCR/CCR')] for r in rows if r[col.index('YCR/CCR')]]
    check(crcs == ['1234'] * 3, 'the CRC words read %r' % crcs)
    app.quit()
