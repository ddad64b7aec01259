"""Journeys of the analyser program with simulated analysers (JX_SIM_ANALYSER=2): the capture
path of real instruments, single and stacked, and what it captures."""
import os

from journeys import (START_TIMEOUT, JourneyFailure, answer_boxes, check, journey, launch, save_project)
from project_file import read_project

# Boxes that tell of a capture path or a firmware pack that failed the simulated instruments.
FAULT_TITLES = ('dwNewUniqueID Err', 'Device H/W Failed')


def check_no_fault_boxes(app, shown, where):
    faults = [s for s in shown if s.get('title') in FAULT_TITLES
              or any(t in (s.get('message') or s.get('text') or '') for t in ('UID=', 'ADC status failed'))]
    check(not faults, '%s showed fault boxes: %r' % (where, [(s.get('title'), s.get('text')) for s in faults]))


def open_sim_la_window(app, stacked):
    """Add Logic Analyzer with two simulated analysers: the device dialog, single or stacked,
    then the window's Go button once it can be pressed."""
    app.click(app.wait_for(name='bnAddLA', text='Add Logic Analyzer'))
    dialog = app.wait_modal(cls='cMultiDevDlg', timeout=START_TIMEOUT)
    app.click(app.wait_for(name='raStack' if stacked else 'raSingle'))
    ok = app.wait_for(name='okButton')
    # The dialog checks the stacking cables ("Detecting...") before it lets the stack be taken.
    ok = app.wait_enabled(ok, timeout=START_TIMEOUT)
    app.shot('device-dialog', dialog)
    app.click(ok)
    go = app.wait_enabled(app.wait_for(name='bnLaStart', timeout=START_TIMEOUT), timeout=START_TIMEOUT)
    check_no_fault_boxes(app, app.shown(), 'opening the window')
    return go


def capture(app, go, timeout=START_TIMEOUT):
    """Go, and wait until the capture has been taken and analysed (the Go button is back and the
    status says the analysis finished); returns the boxes shown meanwhile."""
    app.shown()
    app.click(go)
    def ready():
        g = app.get(go)
        return g['visible'] and g['enabled'] and g['text'] == 'Go'
    # While it runs, Stop stands in Go's place.
    app.wait_until(lambda: not ready() or app.modal(), 'the capture to start')
    said = answer_boxes(app, until=lambda: ready() and app.find(contains='Analysis Finished', visible=True),
                        timeout=timeout)
    shown = app.shown()
    check_no_fault_boxes(app, shown, 'the capture')
    check(not said, 'the capture asked: %r' % said)
    return shown


def steps_of(values):
    """The value changes of a sequence, repeats left out."""
    out = []
    for v in values:
        if not out or out[-1] != v:
            out.append(v)
    return out


def check_counter(samples, shift, bits, direction, who):
    """The simulated inputs count in binary on channels 0 up, one step a change of channel 0:
    the captured channels' bits step by one, up for the first instrument, down for the second."""
    mask = (1 << bits) - 1
    seq = steps_of([(s >> shift) & mask for s in samples])
    check(len(seq) > 16, '%s: the capture changes %d times' % (who, len(seq)))
    wrong = [(a, b) for a, b in zip(seq, seq[1:]) if (b - a) % (mask + 1) != direction % (mask + 1)]
    check(not wrong, '%s: %d of %d steps are not %+d (first %r)' % (who, len(wrong), len(seq) - 1, direction, wrong[:4]))


def captured_project(app, name):
    path = os.path.join(app.out, name)
    save_project(app, path)
    p = read_project(path)
    w = p['waveform']
    check(w.get('sample_count', 0) > 100, 'the capture holds %d samples' % w.get('sample_count', 0))
    ts = w['timestamps']
    check(all(a < b for a, b in zip(ts, ts[1:])), 'time stamps do not rise')
    return p, w


def low_channels(w, first):
    """How many channels from `first` on the window captures as labels of one channel each."""
    chans = {lab['channels'][0] for lab in w['labels'] if lab['type'] == 0 and lab['channels']}
    n = 0
    while first + n in chans:
        n += 1
    return n


@journey('mixscope', timeout=300, expect_fail='the simulated analysers\' capture path (a single capture never ends)')
def sim_capture_single(args):
    """One simulated analyser of two, a capture through the real path: the project holds the
    instrument's counting inputs."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': 2})
    check_no_fault_boxes(app, app.shown(), 'start-up')
    go = open_sim_la_window(app, stacked=False)
    app.shot('window')
    capture(app, go)
    app.shot('captured')
    p, w = captured_project(app, 'single.MSW')
    check(p['serials'] == ['SIM-0001'], 'the window\'s devices %r' % p['serials'])
    bits = low_channels(w, 0)
    check(bits >= 4, 'the window captures %d channels' % bits)
    check_counter(w['samples'], 0, bits, +1, 'SIM-0001')
    app.quit()


@journey('mixscope', timeout=300, expect_fail='the simulated analysers\' capture path (a stacked capture ends with one sample)')
def sim_capture_stacked(args):
    """Two simulated analysers stacked: one capture holds both instruments' inputs, the first
    counting up and the second down."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': 2})
    go = open_sim_la_window(app, stacked=True)
    app.shot('window')
    capture(app, go)
    app.shot('captured')
    p, w = captured_project(app, 'stacked.MSW')
    check(p['serials'] == ['SIM-0001', 'SIM-0002'], 'the window\'s devices %r' % p['serials'])
    bits = low_channels(w, 0)
    check(bits >= 4 and low_channels(w, 16) == bits, 'the window captures %d + %d channels' % (bits, low_channels(w, 16)))
    check_counter(w['samples'], 0, bits, +1, 'SIM-0001')
    check_counter(w['samples'], 16, bits, -1, 'SIM-0002')
    app.quit()
