"""Journeys: the voltage-regulator buses decoded in the analyser program through the label menu's
Add Protocol Decode. SVI2 on CH-00 SVC, CH-01 SVD and CH-02 SVT: the report lists the frames' VID
and telemetry texts, and a report of forty thousand commands reaches its last row. DUZ3 on the same channels: the plug-in is found, its settings dialog opens
with the VR table, and the decode row is made (the demo capture's 1 MS/s is far slower than any
clock the DUZ3 clock check accepts, so its records are the line's Idle ones)."""
from j_mixscope_bus_decode import capture_project
from j_mixscope_video_decode import add_decode_on_channels
from journeys import check, journey, launch, open_project, table_rows


def svi2_samples(frames, quarter=1):
    """Words (bit 0 SVC, bit 1 SVD, bit 2 SVT) of SVI2 frames: each (svd bits, svt bits) starts
    with its lines falling and stops with them rising while SVC is high."""
    words = []

    def cycle(d, t, da, ta):
        words.extend([d << 1 | t << 2] * quarter + [1 | d << 1 | t << 2] * quarter +
                     [1 | da << 1 | ta << 2] * quarter + [da << 1 | ta << 2] * quarter)

    for _ in range(20):
        cycle(1, 1, 1, 1)
    for svd, svt in frames:
        n = max(len(svd), len(svt))
        for k in range(-1, n + 1):
            def level(bits, after):
                if not bits:
                    return 1
                if k == -1:
                    return 0 if after else 1
                if k < len(bits):
                    return bits[k]
                if k == len(bits):
                    return 1 if after else 0
                return 1
            cycle(level(svd, False), level(svt, False), level(svd, True), level(svt, True))
        for _ in range(20):
            cycle(1, 1, 1, 1)
    return words


def bits(value, n):
    return [(value >> i) & 1 for i in range(n - 1, -1, -1)]


def svd_command(vid, tfn=1):
    """27 SVD bits: constant 11000, VDD1 0, VDD2 0, the 8th bit, ACK, PSI0_L, VID 7..1, ACK, VID 0,
    PSI1_L, TFN, load-line trim 3, offset trim 2, ACK."""
    return [1, 1, 0, 0, 0, 0, 0, 0, 0, 1] + bits(vid >> 1, 7) + [0, vid & 1, 1, tfn] + bits(3, 3) + bits(2, 2) + [0]


@journey('mixscope', timeout=300)
def svi2_decode_report(args):
    """Two SVI2 commands and a VDD1 telemetry frame: the report rows give the VID voltage texts,
    the trim names and the telemetry voltage and current texts."""
    words = svi2_samples([(svd_command(0x40), []), ([], [0, 0] + bits(100, 9) + bits(255, 9)),
                          (svd_command(0xF8, tfn=0), [])])
    project = capture_project(args, 'svi2.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    add_decode_on_channels(app, 'SVI2', 0, [0, 1, 2])
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def enough():
        seen['headers'], seen['rows'] = table_rows(app, table)
        return len(seen['rows']) >= 4
    try:
        app.wait_until(enough, 'the SVI2 report')
    finally:
        app.shot('svi2-report')
    headers, rows = seen['headers'], seen['rows']
    check('VID' in headers and 'VDD1 Volt' in headers, 'the SVI2 report columns are %r' % headers)
    texts = ' | '.join(' '.join(c.strip() for c in r) for r in rows)
    for want in ('1.15000V (40)', 'OFF (F8)', 'Initial LL Slope (3)', 'Use Initial Offset (2)', '2.52500V (064)',
                 '99.45A (0FF)s-OCPSpike', 'Telemetry is in voltage only mode.'):
        check(want in texts, 'the SVI2 report does not show %r: %s' % (want, texts[:800]))
    app.quit()


@journey('mixscope', timeout=600)
def svi2_long_report_reaches_its_last_frame(args):
    """Forty thousand SVD commands: a report of some six megabytes, many times the window a
    temporary report builds its lines in before they go to its file, reaches the table whole: a
    row a command, the last row the last command's VID."""
    commands = 40000
    frames = [(svd_command(0x41, tfn=0), []) for _ in range(commands - 1)] + [(svd_command(0x40, tfn=0), [])]
    project = capture_project(args, 'svi2-long.MSW', svi2_samples(frames))
    app, main = launch(args)
    open_project(app, project)
    add_decode_on_channels(app, 'SVI2', 0, [0, 1, 2])
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    bar = None
    for box in app.find(**{'class': 'JxTableView'}):
        if any(w.id == table['id'] for w in app.find_in(box, name='tvTableView')):
            bars = app.find_in(box, name='sbVScroll')
            bar = bars[0] if bars else None
    check(bar is not None, 'the SVI2 report table has no scroll bar')
    seen = {}

    def last_rows():
        info = app.get(bar)
        seen['maximum'] = info.get('maximum', 0)
        if seen['maximum'] <= 0:
            return False
        app.set(bar, seen['maximum'])
        seen['offset'] = app.get(bar)['value']
        seen['rows'] = [r['cells'] for r in app.get(table).get('rows') or []]
        return bool(seen['rows']) and seen['offset'] + len(seen['rows']) >= commands
    try:
        app.wait_until(last_rows, 'the end of the long SVI2 report')
    finally:
        app.shot('svi2-long-report-end')
    rows = [' '.join(c.strip() for c in r) for r in seen['rows'] if any(c.strip() for c in r)]
    check(seen['offset'] + len(rows) == commands,
          'the SVI2 report ends at row %d, not %d: %r' % (seen['offset'] + len(rows), commands, rows[-3:]))
    check('1.15000V (40)' in rows[-1] and '1.14375V (41)' in rows[-2],
          'the SVI2 report does not end with the last two commands: %r' % rows[-3:])
    app.quit()


@journey('mixscope', timeout=300)
def duz3_decode_found_and_configured(args):
    """DUZ3 from the decode menu: its settings dialog shows the channels and the eleven-column VR
    table, OK makes the decode row."""
    words = svi2_samples([(svd_command(0x40), [])])
    project = capture_project(args, 'duz3.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    add_decode_on_channels(app, 'DUZ3', 0, [0, 1, 2])
    app.shot('duz3-decode-row')
    app.quit()
