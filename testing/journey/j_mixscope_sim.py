"""Journeys of the analyser program on two simulated analysers (JX_SIM_ANALYSER=2): their logic
inputs follow sim/stream/SimInstruments.h (channels 0-13 count in binary, channel 0 changing every
eight samples; the first analyser counts up, the second down), and their stacking cables are
chained."""
import os
import time

from journeys import JourneyFailure, answer_boxes, check, journey, launch, save_project
from project_file import read_project

SIM = {'JX_SIM_ANALYSER': '2'}


def add_la_window(app, stack):
    """Add Logic Analyzer (on the start page, or beside the window tabs once a window is open),
    then Single Device Mode (the first analyser) or Stack Mode (both, once the cables are seen);
    returns the new window's Go button."""
    before = {w['id'] for w in app.find(name='bnLaStart')}
    app.click(app.wait_until(lambda: ([w for w in app.find(name='bnAddLA', visible=True) if w.get('enabled')]
                                      or [None])[0], 'an Add Logic Analyzer button'))
    app.wait_modal(cls='cMultiDevDlg')
    if not stack:
        app.click(app.wait_for(name='raSingle'))
    ok = app.wait_enabled(app.wait_for(name='okButton'), timeout=60)
    app.shot('stack-detected' if stack else 'single-chosen')
    app.click(ok)
    said = answer_boxes(app, until=lambda: {w['id'] for w in app.find(name='bnLaStart', visible=True)} - before,
                        timeout=60)
    check(not said, 'boxes after the device choice: %r' % said)
    new = sorted({w['id'] for w in app.find(name='bnLaStart', visible=True)} - before)[0]
    # A window opened beside one that holds a long capture waits while that capture goes to
    # the window's swap file.
    return app.wait_enabled(app.get(new), timeout=180)


def window_of(app, go):
    """The logic-analyser window whose Go button is `go`: the windows opened before it stay
    open (and shown) behind it, so its widgets are looked for in it."""
    for win in app.find(**{'class': 'LaSubWindow'}):
        if any(w.id == go.id for w in app.find_in(win, name='bnLaStart')):
            return win
    raise JourneyFailure('no window holds the Go button %r' % (go,))


def in_window(app, win, **filters):
    found = app.find_in(win, visible=True, **filters)
    return found[0] if found else None


def rate_hz(text):
    """A sample rate as the Capture Settings offer it ("50MHz", "2 GHz"), in Hz."""
    number, unit = text.rstrip('Hz').rstrip(), 1
    for suffix, factor in (('G', 10 ** 9), ('M', 10 ** 6), ('K', 10 ** 3), ('k', 10 ** 3)):
        if number.endswith(suffix):
            number, unit = number[:-1], factor
    return float(number) * unit


def four_channels(app, dialog):
    """In the Capture Settings: the fastest digital sample rate, at which the instrument takes no
    more than four channels, and the digital channel count at four; the rate chosen."""
    rate = app.find_in(dialog, name='cbLA_SR', visible=True)
    check(rate, 'the Capture Settings have no digital sample rate')
    items = app.get(rate[0]).get('items') or []
    check(items, 'no digital sample rates offered')
    fastest = max(items, key=rate_hz)
    app.set(rate[0], fastest)
    slider = app.find_in(dialog, name='slLAChSel')
    if slider and slider[0].get('visible'):
        app.set(slider[0], slider[0].get('minimum', 0))
    count = app.get(app.find_in(dialog, name='pbLAChSel')[0]).get('value')
    check(count == 4, 'at %s the Capture Settings offer %r channels, not four' % (fastest, count))
    return fastest


def logic_only(app, win, device_ram=False, channels=16, rate=None):
    """Capture Settings of window `win`: all sixteen logic channels on and the analog channels
    off, so that the capture is the logic inputs', and the least memory the slider offers, so
    that a capture, its save and its swap-out stay small; with device_ram the capture goes to
    the instrument's memory instead of the stream to the PC; with four channels the fastest rate
    at four channels (four_channels), whose text it returns; with a rate (Hz) the digital sample
    rate of that many hertz."""
    app.click(app.wait_until(lambda: in_window(app, win, name='bnZuvConfig'), 'the Capture Settings button'))
    dialog = app.wait_modal(cls='ZuvConfigDlg')
    if device_ram:
        app.click(app.wait_until(lambda: in_window(app, dialog, name='raStoreDevRam'), 'Store to Device RAM'))
    elif in_window(app, dialog, name='raStreamPCRam'):
        # A new window stores to the device memory; a stack offers nothing else.
        app.click(in_window(app, dialog, name='raStreamPCRam'))
    if rate:
        box = app.find_in(dialog, name='cbLA_SR', visible=True)
        check(box, 'the Capture Settings have no digital sample rate')
        offered = [t for t in app.get(box[0]).get('items') or [] if rate_hz(t) == rate]
        check(offered, 'no digital sample rate of %d Hz among %r' % (rate, app.get(box[0]).get('items')))
        app.set(box[0], offered[0])
    rate = four_channels(app, dialog) if channels == 4 else None
    memory = app.find_in(dialog, name='slMemory', visible=True)
    check(memory, 'the Capture Settings have no memory slider')
    app.set(memory[0], memory[0]['minimum'])
    for w in app.find_in(dialog, visible=True):
        name = w.get('name', '')
        if not name.startswith('bnCh'):
            continue
        analog = name.endswith('_2')
        if bool(w.get('checked')) == analog:
            app.click(w)
    app.shot('capture-settings', dialog)
    app.click(app.wait_for(name='bnOK', text='OK'))
    app.no_modal()
    return rate


def capture(app, go, win):
    """Go, and the boxes it meets (there must be none) until window `win` has analysed the
    capture."""
    app.shown()
    app.click(go)
    # A stream fills a ring of a hundred megabytes or more with changes every eight samples:
    # converting it takes a while on a loaded machine.
    said = answer_boxes(app, until=lambda: in_window(app, win, contains='Analysis Finished'), timeout=180)
    check(not said, 'boxes during the capture: %r' % said)


def counts(samples, shift, bits, up):
    """Whether the field of `bits` bits at `shift` steps by one (up or down, modulo its range)
    wherever it changes, and changes at least a hundred times."""
    mask = (1 << bits) - 1
    values = [(s >> shift) & mask for s in samples]
    steps = [(b - a) % (mask + 1) for a, b in zip(values, values[1:]) if a != b]
    return len(steps) >= 100 and all(s == (1 if up else mask) for s in steps)


def saved_capture(app, name):
    path = os.path.join(app.out, name)
    save_project(app, path)
    w = read_project(path)['waveform']
    ts = w['timestamps']
    check(w['sample_count'] > 100, '%s holds %d samples' % (name, w['sample_count']))
    check(all(a < b for a, b in zip(ts, ts[1:])), '%s: time stamps do not rise' % name)
    check(w['trigger_valid'] and ts[0] <= w['trigger_ts'] <= ts[-1], '%s: no trigger inside the capture' % name)
    return w


# The count checks read the start of a capture: a stream to the PC holds tens of millions of
# changes, and a few hundred thousand show whether the inputs count.
HEAD = 200000


@journey('mixscope', timeout=600)
def sim_single_capture(args):
    """A single capture streamed to the PC from the first simulated analyser holds its signal
    model."""
    app, main = launch(args, env=SIM)
    go = add_la_window(app, stack=False)
    win = window_of(app, go)
    logic_only(app, win)
    capture(app, go, win)
    app.shot('single-captured')
    w = saved_capture(app, 'single.MSW')
    samples, ts = w['samples'][:HEAD], w['timestamps'][:HEAD]
    # Channels 0-3 of the first analyser count up; no change between the counts' steps.
    check(counts(samples, 0, 4, up=True), 'the single capture does not count: %r' % samples[:12])
    gaps = {b - a for a, b in zip(ts[1:-2], ts[2:-1])}
    check(len(gaps) == 1, 'the single capture\'s changes are not evenly spaced: %r' % sorted(gaps)[:6])
    app.quit()


@journey('mixscope', timeout=600)
def sim_stacked_capture(args):
    """A stacked capture on the second and third simulated analysers, opened beside a window that
    holds the first with a capture (which goes to its swap file meanwhile), holds both signal
    models."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': '3'})
    go = add_la_window(app, stack=False)
    win = window_of(app, go)
    logic_only(app, win, device_ram=True)
    capture(app, go, win)

    go = add_la_window(app, stack=True)
    win = window_of(app, go)
    logic_only(app, win)
    capture(app, go, win)
    app.shot('stacked-captured')
    w = saved_capture(app, 'stacked.MSW')
    samples = w['samples'][:HEAD]
    # The stack's head (the second analyser) counts down in the low half, the third up at bit 16.
    check(counts(samples, 0, 4, up=False), 'the head of the stack does not count down: %r' % samples[:12])
    check(counts(samples, 16, 4, up=True), 'the second of the stack does not count up: %r' % samples[:12])
    app.quit()


@journey('mixscope', timeout=600)
def sim_four_channel_device_ram_trigger(args):
    """A user captures four channels, at the fastest rate (2 GHz, eight samples a trigger clock,
    as the simulated analysers' firmware runs there: JX_SIM_LA_CLOCK_SAMPLES=8), into the first
    simulated analyser's memory: the inputs count in the capture a sample at a time, and the
    trigger mark stands on the sample the trigger saw, half-way through the capture (the trigger
    position's 50 %), where the analyser's count passes from all ones to zero."""
    app, main = launch(args, env=dict(SIM, JX_SIM_LA_CLOCK_SAMPLES='8'))
    go = add_la_window(app, stack=False)
    win = window_of(app, go)
    fastest = logic_only(app, win, device_ram=True, channels=4)
    capture(app, go, win)
    app.shot('four-channels-captured')
    w = saved_capture(app, 'four.MSW')
    samples, ts, trigger = w['samples'], w['timestamps'], w['trigger_ts']
    check(counts(samples[:HEAD], 0, 4, up=True), 'the four channels do not count: %r' % samples[:12])
    check(counts(samples[-HEAD:], 0, 4, up=True), 'the four channels do not count to the end: %r' % samples[-12:])
    # Channel 0 changes every eight samples: the gaps between changes give the sample period.
    period = min(b - a for a, b in zip(ts[1:-2], ts[2:-1])) // 8
    check(period == 500, 'at %s the capture has %d ps a sample, not 500' % (fastest, period))
    check(ts[0] == 0, 'the capture starts at %d ps' % ts[0])
    # The memory's last change is eight samples before its end; the trigger sample is the middle
    # one.
    total = ts[-1] // period + 8
    check(trigger == total // 2 * period, 'the trigger mark at %d ps, the trigger sample at %d ps (%d samples '
          'captured)' % (trigger, total // 2 * period, total))
    check(trigger in ts, 'the trigger mark at %d ps stands on no sample of the capture' % trigger)
    i = ts.index(trigger)
    check(i > 0 and samples[i - 1] == 15 and samples[i] == 0 and ts[i - 1] == trigger - 8 * period,
          "the trigger mark is not on the count's edge from 15 to 0: %r at %r" % (samples[i - 2:i + 2], ts[i - 2:i + 2]))
    app.quit()


@journey('mixscope')
def sim_auto_detect_shows_no_firmware_box(args):
    """The threshold Auto Detect on a simulated analyser loads its histogram mode without a
    firmware box, and its quick detection finds the inputs' 0 V / 3.3 V swing (so that its
    dialog need not open)."""
    app, main = launch(args, env=SIM)
    add_la_window(app, stack=False)
    app.shown()
    app.click(app.wait_for(name='bnAutoThres', visible=True))
    # The quick detection finds the levels, so no dialog follows; a few seconds show any box
    # that a repeated selection would raise.
    deadline = time.time() + 5
    said = answer_boxes(app, until=lambda: time.time() > deadline, timeout=30)
    check(not said, 'boxes during Auto Detect: %r' % said)
    boxes = [b for b in app.shown() if 'UID=' in str(b.get('text')) or 'dwNewUniqueID' in str(b.get('title'))]
    check(not boxes, 'firmware boxes were shown: %r' % boxes)
    check(not [b for b in app.shown() if b.get('class') == 'ZUV_AutoThresDlg'],
          'the quick detection found no levels, so the Auto Detect dialog opened')
    app.shot('auto-detected')
    app.quit()
