"""Journeys: encoder and synchronous serial captures decoded in the analyser program through the
label menu's Add Protocol Decode, each settings dialog grabbed, the decode reports compared with
the generator of the traffic and, where it decodes the protocol, with sigrok-cli on the same
samples. BiSS-C frames on CH-00 MA and CH-01 SLO (1 MHz samples, a 100 kHz clock): the position
words split into multi-turn and single-turn with the data length found on the line. SSI on CH-00
SCK, CH-01 FS and CH-02 DATA: transmit-side words, as sigrok-cli's spi decoder reads them. A
quadrature encoder on CH-00 A, CH-01 B and CH-02 the index, 8 pulses a rotation typed into the
dialog: angles and speeds, and sigrok-cli's graycode decoder counting the same changes."""
import os
import subprocess

import bus_traffic
from j_mixscope_bus_decode import capture_project
from journeys import check, journey, launch, open_label_menu, open_project, table_rows

BISS_HALF = 5
BISS_WORDS = [0x123, 0x456, 0x789, 0xABC, 0xDEF, 0x5A5]
SSI_HALF = 2
SSI_BYTES = [0x11, 0x5A, 0x22, 0xC3, 0x7E, 0x00, 0xFF]
QEI_PULSES = 8


def biss_crc(bits):
    """BiSS-C's CRC-6 (0x43, start 0) over the bits, most significant first, sent inverted."""
    c = 0
    for b in bits:
        top = (c >> 5) & 1
        c = (c << 1) & 0x3F
        if top ^ b:
            c ^= 0x03
    return ~c & 0x3F


def biss_words():
    """Words (bit 0 MA, bit 1 SLO) of BiSS-C frames: MA idles high; each frame a clock burst whose
    rising edges read SLO: high, one acknowledge clock, the start bit, CDS 0, twelve position
    bits, nE = nW = 1 and the inverted CRC; then the slave's timeout and a pause, and a last
    falling edge of MA that ends the last pause."""
    words = [3] * 200
    for value in BISS_WORDS:
        data = [(value >> (11 - i)) & 1 for i in range(12)] + [1, 1]
        c = biss_crc(data)
        bits = [1, 0, 1, 0] + data + [(c >> (5 - i)) & 1 for i in range(6)]
        for b in bits:
            words += [b << 1] * BISS_HALF + [1 | b << 1] * BISS_HALF
        words += [1] * (5 * BISS_HALF) + [3] * (40 * BISS_HALF)
    return words + [2] * 50


def ssi_words():
    """Words (bit 0 SCK, bit 1 FS, bit 2 DATA) of transmit-side frames of one byte: FS high from
    the first bit's rising edge of SCK to the rising edge after the eighth, DATA set at each
    rising edge and read at the falling one, a pause between frames."""
    words = [0] * 20
    for byte in SSI_BYTES:
        for i in range(8):
            b = (byte >> (7 - i)) & 1
            words += [1 | 2 | b << 2] * SSI_HALF + [2 | b << 2] * SSI_HALF
        words += [1] * SSI_HALF + [0] * (SSI_HALF + 30)
    return words


def qei_words(gaps):
    """Words (bit 0 A, bit 1 B in quadrature, A leading; bit 2 the index) of an encoder turning
    forward, `gaps[k]` samples before count k, the index high from half a gap before to half a gap
    after every count that ends a rotation's third count; and the counts' samples."""
    times, t = [], 100
    for g in gaps:
        t += g
        times.append(t)
    words = [0] * (t + 50)
    for k, at in enumerate(times):
        end = times[k + 1] if k + 1 < len(times) else len(words)
        for x in range(at, end):
            words[x] = [1, 3, 2, 0][k % 4]
        if (k + 1) % (4 * QEI_PULSES) == 3:
            for x in range(at - gaps[k] // 2, at + gaps[k] // 2):
                words[x] |= 4
    return words, times


def add_decode(app, entry, channels, edits=None):
    """Add Protocol Decode > entry on the first label, the dialog's channel spins set in order to
    `channels` (the label names one channel; the decoder reads more), each line edit showing a key
    of `edits` set to its value (found by its text: a spin box holds a line edit of its own),
    grabbed and accepted."""
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', entry)
    dialog = app.wait_modal()
    spins = app.find_in(dialog, visible=True, **{'class': 'QSpinBox'})
    check(len(spins) >= len(channels), 'the %s dialog has %d channel spins' % (entry, len(spins)))
    for spin, channel in zip(spins, channels):
        app.set(spin, channel)
    for shown, text in (edits or {}).items():
        lines = [w for w in app.find_in(dialog, visible=True, **{'class': 'QLineEdit'}) if w.get('text') == shown]
        check(len(lines) == 1, 'the %s dialog shows %r in %r' % (entry, shown, lines))
        app.set(lines[0], text)
    app.shot('%s-settings' % entry.lower(), dialog)
    app.press(dialog, 'OK')
    app.no_modal()


def report(app, what, enough):
    """The report's headers and rows once `enough(headers, rows)` holds (the decode fills it)."""
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def ready():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return bool(seen['rows']) and enough(seen['headers'], seen['rows'])
    try:
        app.wait_until(ready, 'the %s report' % what)
    finally:
        app.shot('%s-report' % what.lower())
    return seen['headers'], seen['rows']


def column(headers, name):
    for i, h in enumerate(headers):
        if h.startswith(name):
            return i, h.endswith('(h)')
    check(False, 'no column %r in %r' % (name, headers))


@journey('mixscope', timeout=300)
def biss_decode_report(args):
    """BiSS-C on CH-00/CH-01 at 1 MHz: the report lists every frame's multi-turn and single-turn
    values (12 bits found on the line, 8 of them single-turn) with a good CRC, after the lines that
    name the data length and the MA clock."""
    project = capture_project(args, 'biss.MSW', biss_words())
    app, main = launch(args)
    open_project(app, project)
    add_decode(app, 'BiSS', [0, 1])

    def values(headers, rows):
        mt, mt_hex = column(headers, 'Multi-Turn')
        st, st_hex = column(headers, 'Single-Turn')
        got = []
        for r in rows:
            if r[mt].strip() and r[st].strip():
                got.append(int(r[mt].strip(), 16 if mt_hex else 10) << 8 | int(r[st].strip(), 16 if st_hex else 10))
        return got
    headers, rows = report(app, 'BiSS', lambda h, r: len(values(h, r)) >= len(BISS_WORDS))
    check(values(headers, rows) == BISS_WORDS, 'the BiSS report lists %r, the generator sent %r (rows %r)' %
          (values(headers, rows), BISS_WORDS, rows))
    info = [r[-1].strip() for r in rows if r[-1].strip()]
    check(info[:2] == ['BiSS-C; Data Len 12 bits (Auto) = MT 4 + ST 8', 'MA 100.000 kHz'],
          'the first BiSS report lines say %r' % info[:2])
    crc, _ = column(headers, 'CRC')
    data_rows = [r for r in rows if r[crc].strip()]
    check(len(data_rows) == len(BISS_WORDS) and all(r[column(headers, 'nError')[0]].strip() == '1' for r in data_rows),
          'the BiSS frames report their nE bits as %r' % data_rows)
    app.quit()


@journey('mixscope', timeout=300)
def ssi_decode_report(args):
    """SSI on CH-00 SCK, CH-01 FS and CH-02 DATA at 1 MHz, transmit-side frames of one byte: the
    report lists the bytes that sigrok-cli's spi decoder (FS as an active-high select, bits taken
    on SCK's falling edge) reads from the same samples."""
    words = ssi_words()
    raw = os.path.join(args.out, 'ssi.bin')
    bus_traffic.write_raw(raw, words)
    ref = bus_traffic.sigrok(raw, 'spi:clk=0:mosi=2:cs=1:cs_polarity=active-high:cpol=0:cpha=1', 'spi=mosi-data')
    want = [int(text, 16) for _, _, _, text in sorted(ref)]
    check(want == SSI_BYTES, 'sigrok-cli reads the frames as %r' % want)

    project = capture_project(args, 'ssi.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    add_decode(app, 'SSI', [0, 1, 2])

    def values(headers, rows):
        d0, _ = column(headers, 'D0')
        return [int(r[d0].strip(), 16) for r in rows if r[d0].strip()]
    headers, rows = report(app, 'SSI', lambda h, r: len(values(h, r)) >= len(want))
    check(values(headers, rows) == want, 'the SSI report lists %r, sigrok-cli %r (rows %r)' %
          (values(headers, rows), want, rows))
    app.quit()


def graycode_counts(raw):
    """sigrok-cli's graycode counts of A and B (Debian's decoder aborts in Python's finalisation
    after writing everything: its output is read whatever its exit code)."""
    args = ['sigrok-cli', '-I', 'binary:numchannels=4:samplerate=%d' % bus_traffic.RATE, '-i', raw,
            '-P', 'graycode:d0=0:d1=1:edges=%d' % (4 * QEI_PULSES), '-A', 'graycode=count',
            '--protocol-decoder-samplenum']
    done = subprocess.run(args, capture_output=True, text=True, timeout=120)
    check(done.returncode == 0 or 'bool_dealloc' in done.stderr, 'sigrok-cli failed: %s' % done.stderr[-400:])
    counts = {}
    for line in done.stdout.splitlines():
        head, _, text = line.partition(': ')
        start = int(head.split('-')[0])
        counts[start] = int(text)
    return counts


@journey('mixscope', timeout=300)
def qei_decode_report(args):
    """A quadrature encoder on CH-00 A, CH-01 B and CH-02 the index at 1 MHz, speeding up, with 8
    pulses a rotation typed into the dialog: the report opens with the index pulse ("0", "0") and
    gives each count since the index as its angle and its period's speed, where sigrok-cli's
    graycode decoder counts the same changes forward."""
    gaps = [400 - 2 * k for k in range(100)]
    words, times = qei_words(gaps)
    raw = os.path.join(args.out, 'qei.bin')
    bus_traffic.write_raw(raw, words)
    counts = graycode_counts(raw)
    check([counts.get(t) for t in times[:-1]] == list(range(1, len(times))),
          'sigrok-cli counts the changes as %r' % [counts.get(t) for t in times[:5]])

    project = capture_project(args, 'qei.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    add_decode(app, 'QEI', [0, 1, 2], {'400': str(QEI_PULSES)})

    # The generator's lines: counts from 1 after each index pulse, inside a later pulse count 0.
    per = 4 * QEI_PULSES
    want = [('0', '0')]
    first = 2  # the first pulse surrounds count 2; its end starts the counting
    n = 0
    previous = times[first] + gaps[first] // 2
    for k in range(first + 1, len(times)):
        inside = (k + 1) % per == 3
        period = times[k] - previous
        n = 0 if inside else n + 1
        want.append(('%.3f' % (360.0 / per * n), str(int(60.0 / (period * per / 1e6)))))
        previous = times[k]
        if inside:
            previous = times[k]
            n = 0

    def lines(headers, rows):
        a, _ = column(headers, 'Angle')
        s, _ = column(headers, 'Speed')
        return [(r[a].strip(), r[s].strip()) for r in rows]
    headers, rows = report(app, 'QEI', lambda h, r: len(lines(h, r)) >= len(want))
    got = lines(headers, rows)
    check(got[:len(want)] == want, 'the QEI report lists %r, the generator %r' % (got[:8], want[:8]))
    app.quit()
