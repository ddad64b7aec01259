"""Journey: a capture of an I2S audio bus decoded in the analyser program through the label menu's
Add Protocol Decode > I2S, its settings dialog grabbed with the audio waveform asked for, its
report's words compared with sigrok-cli's i2s decoder on the same samples, and the decoder's own
row drawing grabbed."""
import os

import bus_traffic
from j_mixscope_bus_decode import add_decode, capture_project
from journeys import check, journey, launch, open_project, table_rows

HALF = 2     # SCK half period in samples at 1 MHz
CLOCKS = 16  # clocks a WS phase: 16-bit words


def i2s_samples(words):
    """I2S framing (bit 0 SCK, bit 1 WS, bit 2 SD): one phase a word, left first, WS high for the
    right channel and changing one clock before its phase, data put on SD with the falling edge."""
    out = []
    phases = list(words) + [0]
    ws = 0
    for k, w in enumerate(phases):
        for c in range(CLOCKS):
            bit = (w >> (15 - c)) & 1
            if c == CLOCKS - 1 and k + 1 < len(phases):
                ws = (k + 1) % 2
            out.extend([ws << 1 | bit << 2] * HALF)
            out.extend([1 | ws << 1 | bit << 2] * HALF)
    out.extend([out[-1] & ~1] * (bus_traffic.SAMPLES - len(out)))
    return out


@journey('mixscope', timeout=300)
def i2s_decode_matches_sigrok(args):
    """I2S on CH-00 (SCK), CH-01 (WS) and CH-02 (SD), 3 ms at 1 MHz: the I2S report lists the words
    sigrok-cli's i2s decoder reads from the same samples, left and right as they came, and the
    decoder draws its row itself (the audio waveform above the time ruler)."""
    count = (bus_traffic.SAMPLES - 200) // (2 * HALF * CLOCKS) - 1
    words = [(i * 0x1357 + 0x0800) & 0xFFFF for i in range(count)]
    samples = i2s_samples(words)
    raw = os.path.join(args.out, 'i2s.bin')
    bus_traffic.write_raw(raw, samples)
    ref = bus_traffic.sigrok(raw, 'i2s:sck=0:ws=1:sd=2', 'i2s=left:right')
    want = []
    for _, _, _, text in sorted(ref):
        side, value = text.split(' channel: ')
        want.append('%s:%04X' % (side[0], int(value, 16)))
    # The first word: sigrok reads it from the first clock, the decoder from the second rising edge.
    want = want[1:]
    check(len(want) >= 20, 'sigrok-cli reads %d words' % len(want))

    project = capture_project(args, 'i2s.MSW', samples)
    app, main = launch(args)
    open_project(app, project)
    app.shot('i2s-capture')
    add_decode(app, 'I2S', 0, settings=[({'name': 'id7002'}, 0), ({'name': 'id7003'}, 1), ({'name': 'id7006'}, 2),
                                         ({'name': 'id8004'}, True)])
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        headers, rows = table_rows(app, table)
        got = []
        if rows and 'D0' in headers:
            first = headers.index('D0')
            for cells in rows:
                got += [c.strip() for c in cells[first:first + 8] if c.strip()]
        seen['got'], seen['rows'] = got, rows
        # The report leaves the last word out.
        return len(got) >= len(want) - 1
    try:
        app.wait_until(listed, '%d words in the I2S report' % (len(want) - 1))
    finally:
        app.shot('i2s-report')
    got = seen['got'][1:]
    check(got == want[:len(got)] and len(got) >= len(want) - 2,
          'the I2S report lists %r, sigrok-cli %r' % (got, want))
    app.shot('i2s-row')
    app.quit()
