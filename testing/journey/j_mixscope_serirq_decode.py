"""Journey: a capture of serialized IRQ cycles decoded in the analyser program through the label
menu's Add Protocol Decode > Serialized IRQ: its report lists a line per cycle with the stop mode
of the cycle before it and the frames asserted, the same on a fresh opening of the same file."""
from j_mixscope_bus_decode import capture_project
from journeys import check, journey, launch, open_label_menu, open_project, table_rows

HALF = 4  # samples from CLOCK's rising edge (IRQSER changes) to its falling edge (IRQSER sampled)

# (frames driven low, continuous-mode stop): each cycle changes a frame, so that each has a line.
CYCLES = [([True, False, False, True], True), ([False, True, False, False], False),
          ([False, False, True, False], False)]


def serirq_samples():
    """CLOCK on CH-00 and IRQSER on CH-01 (bit n = channel n): a start frame of four low clocks,
    three-clock IRQ/data frames, a stop frame of three (continuous) or two (quiet) low clocks,
    each followed by recovery and turnaround clocks; the line idles high between cycles."""
    words = [2] * HALF

    def clocks(level, n=1):
        for _ in range(n):
            words.extend([1 | level << 1] * HALF + [level << 1] * HALF)

    clocks(1, 4)
    for lows, continuous in CYCLES:
        clocks(0, 4)
        clocks(1, 2)
        for low in lows:
            clocks(0 if low else 1)
            clocks(1, 2)
        clocks(0, 3 if continuous else 2)
        clocks(1, 2)
        clocks(1, 6)
    words.extend([2] * 40)
    return words


def expected_rows():
    rows, mode = [], '---'
    for k, (lows, continuous) in enumerate(CYCLES):
        rows.append([str(k + 1), mode] + ['A' if low else '' for low in lows])
        mode = 'Continue mode' if continuous else 'Quiet mode'
    return rows


def add_serirq_decode(app, shot):
    """Add Protocol Decode > Serialized IRQ on label 0, its dialog (CLOCK on CH 0, IRQSER on CH 1
    by default) accepted with its "Ok" button."""
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'Serialized IRQ')
    dialog = app.wait_modal()
    if shot:
        app.shot('serirq-settings', dialog)
    app.press(dialog, 'Ok')
    app.no_modal()


def report_rows(app, what):
    """The report's lines as (number, mode, frame columns...), once it lists every cycle."""
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        headers, rows = table_rows(app, table)
        seen.update(headers=headers, rows=rows)
        if not rows or 'No.' not in headers or 'Mode' not in headers:
            return False
        n, m = headers.index('No.'), headers.index('Mode')
        frames = len(CYCLES[0][0])
        seen['got'] = [[cells[n].strip(), cells[m].strip()] + [c.strip() for c in cells[m + 1:m + 1 + frames]]
                       for cells in rows]
        return len(seen['got']) >= len(CYCLES)
    try:
        app.wait_until(listed, '%d cycles in the serialized IRQ report' % len(CYCLES))
    finally:
        app.shot('serirq-report-%s' % what)
    return seen['got'], seen


@journey('mixscope', timeout=300)
def serirq_decode_reports_cycles(args):
    """Three cycles (continuous, then quiet stop frames) on CH-00/CH-01 at 1 MHz: the report's
    lines carry each cycle's frames asserted and the mode of the stop frame before it ("---" for
    the first), and a second program decoding the same file lists the same lines."""
    project = capture_project(args, 'serirq.MSW', serirq_samples())
    want = expected_rows()
    seen = []
    for what in ('first', 'again'):
        app, main = launch(args)
        open_project(app, project)
        if what == 'first':
            app.shot('serirq-capture')
        add_serirq_decode(app, what == 'first')
        got, state = report_rows(app, what)
        check(got == want, 'the serialized IRQ report lists %r, expected %r (headers %r, rows %r)'
              % (got, want, state['headers'], state['rows']))
        seen.append(state['rows'])
        app.quit()
    check(seen[0] == seen[1], 'a second decode of the same file lists %r, the first %r' % (seen[1], seen[0]))
