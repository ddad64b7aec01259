"""Journey: a new user without hardware runs the protocol analyser on the simulated analysers' bus
traffic (JX_SIM_ANALYSER=2 with JX_SIM_LA_SIGNALS=bus; sim/stream/SimProtocolEngines.h): Cancel in
the choice of instrument opens no window; with an instrument chosen, the window's I2C module lists
the traffic's two writes (to 0x50 of 12 34, to 0x3C of AB) once every period of the traffic."""
from journeys import JourneyFailure, answer_boxes, check, journey, launch
from j_mixscope_pa import START_MARKERS, marker_texts

SIM = {'JX_SIM_ANALYSER': '2', 'JX_SIM_LA_SIGNALS': 'bus'}
WRITES = [('50', '12 34'), ('3C', 'AB')]   # address, data bytes
PERIOD_US = 3200                         # the traffic repeats every 20000 steps of 160 ns


def add_pa_and_choose(app, button):
    """Add Protocol Analyzer on the start page, then `button` in the choice of instrument."""
    app.click(app.wait_for(name='bnAddPA'))
    chooser = app.wait_modal(cls='cMultiDevDlg')
    app.shot('instrument-choice', chooser)
    if button == 'okButton':
        # The first instrument alone.
        app.click(app.wait_enabled(app.find_in(chooser, name='okButton', visible=True)[0]))
    else:
        app.click(app.find_in(chooser, name=button, visible=True)[0])


def enabled(app, name):
    found = app.find(name=name, visible=True)
    return bool(found and found[0]['enabled'])


def writes(rows):
    """The decoded rows (those with a time stamp and an address) as (address, data, time in us)."""
    out = []
    for r in rows:
        cells = [str(c).strip() for c in r.get('cells') or []]
        if len(cells) > 4 and cells[0] and cells[2]:
            out.append((cells[2], ' '.join(cells[4].split()), cells[0]))
    return out


def micros(stamp):
    """A time stamp of the table ("h:m:s.ms.us.ns") in microseconds."""
    clock, _, fraction = stamp.split()[0].partition('.')
    h, m, s = (int(x) for x in clock.split(':'))
    ms, us, ns = (int(x) for x in fraction.split('.')[:3])
    return ((h * 60 + m) * 60 + s) * 1000000 + ms * 1000 + us + ns / 1000.0


def show_first_write(app, table, rows):
    """The detail pane on the first write to 50 (its row clicked, found by its time stamp), and
    the table scrolled to its address and data columns."""
    first = next((r for r in rows if writes([r])[:1] and writes([r])[0][:2] == WRITES[0]), None)
    check(first is not None, 'no row of the write to 50: %r' % rows[:6])
    app.set(table, first['cells'][0])
    found = {}

    def detail():
        pane = app.find(name='detialEdit', visible=True)
        found['text'] = (app.get(pane[0]).get('text') if pane else '') or ''
        return '12 34' in found['text']
    app.wait_until(detail, 'the detail of the write to 50 (last %r)' % found.get('text'))
    for bar in app.find_in(table, **{'class': 'QScrollBar'}):
        shape = bar.get('geometry') or [0, 0, 0, 0]
        # Scrolled by columns: the address column third, after the time stamp and the status.
        if shape[2] > shape[3]:
            app.set(bar, min(2, app.get(bar).get('maximum') or 0))


@journey('mixscope', timeout=420)
def pa_window_sim_bus_traffic(args):
    """Cancel opens nothing; then the I2C window lists the simulated bus's writes, period by
    period, between the capture's start and stop markers."""
    app, main = launch(args, env=SIM)
    add_pa_and_choose(app, 'CancelButton')
    app.no_modal()
    answer_boxes(app, until=lambda: enabled(app, 'bnAddPA'))
    check(not app.find(**{'class': 'PASubWindow'}), 'Cancel in the choice of instrument opened a window')
    app.shot('cancelled')

    add_pa_and_choose(app, 'okButton')
    def started():
        answer_boxes(app)
        found = app.find(name='bnPaStart', visible=True)
        return found[0] if found and found[0]['enabled'] and not app.modal() else None
    start = app.wait_until(started, "the protocol-analyser window's start button", 120)
    app.click(start)
    answer_boxes(app, until=lambda: enabled(app, 'bnPaStop'), timeout=120)

    seen = {}
    def listed():
        found = app.find(name='tableView', visible=True)
        seen['rows'] = (app.get(found[0]).get('rows') or []) if found else []
        return len(writes(seen['rows'])) >= 3 * len(WRITES)
    try:
        app.wait_until(listed, 'three periods of the I2C writes in the table', 120)
    except JourneyFailure:
        print('last seen: %r' % seen.get('rows', [])[:12])
        raise
    app.shot('i2c-records')
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: enabled(app, 'bnPaStart'), timeout=120)
    table = app.wait_for(name='tableView', visible=True)
    rows = app.get(table).get('rows') or []
    show_first_write(app, table, rows)
    app.shot('i2c-stopped')

    markers = marker_texts(rows)
    check(markers[:1] and markers[0] in START_MARKERS and markers[-1:] == ['*** Capture Stopped'],
          'the markers: %r' % markers)
    got = writes(rows)
    check(len(got) >= 3 * len(WRITES), 'the table lists %r' % got[:8])
    pairs = [(a, d) for a, d, _ in got]
    # From the first whole period on (an analyser's traffic may start inside one), the two writes
    # in turn.
    first = pairs.index(WRITES[0]) if WRITES[0] in pairs else len(pairs)
    whole = (len(pairs) - first) // 2
    check(whole >= 2 and pairs[first:first + 2 * whole] == WRITES * whole, 'the I2C writes listed: %r' % pairs[:12])
    # The writes of one period come round a period later (the time of day may pass midnight).
    starts = [micros(t) for a, _, t in got if a == WRITES[0][0]]
    gaps = [(b - a) % (24 * 3600 * 1000000) for a, b in zip(starts, starts[1:])]
    check(all(abs(g - PERIOD_US) < 1 for g in gaps), 'the writes to 50 follow %r us apart' % gaps[:8])
    app.quit()
