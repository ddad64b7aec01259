"""Journeys of the oscilloscope program's EV side panel at its limits: Persistence Clear after an
EV run leaves the run's kept acquisitions browsable, and an EV run on a standard the automation
library has no test for says so and starts nothing."""
import os
import sys

from journeys import JourneyFailure, check, journey, launch, test_library
from j_scopeapp_files_ev import (CHANNELS, SIM_EV, SIM_EV_I2C, analyse_two_acquisitions, apply_ev_wizard, counted,
                                 trace_shapes)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from remote_frames import RemoteClient  # noqa: E402


def waveform_window(app):
    return app.wait_until(lambda: ([w for w in app.find(**{'class': 'WfmSubWnd'}) if w.get('visible')] or [None])[0],
                          'the waveform window')


def bus_traces(app, label):
    """A picture of the waveform window once it shows the I2C traces (SCL on CH1 yellow, SDA on
    CH2 cyan), and the colours found; the last picture's when they never show."""
    window = waveform_window(app)
    seen = {'n': 0, 'shapes': {}}

    def both_shown():
        # Pictures taken while waiting reuse a few names, so that a slow machine leaves no pile.
        path = app.shot('%s-%d' % (label, seen['n'] % 20), window)
        seen['n'] += 1
        check(path, 'no picture of the waveform window')
        seen['shapes'] = trace_shapes(path)
        return seen['shapes']['yellow'] and seen['shapes']['cyan']

    try:
        app.wait_until(both_shown, 'the I2C traces in the waveform window (%s)' % label)
    except JourneyFailure:
        pass  # the caller says what was missing
    return {name for name in CHANNELS if seen['shapes'].get(name)}


def browse_to(app, button, number, runs):
    browse = app.wait_for(name='spEVBrowse')
    app.click(app.wait_enabled(app.wait_for(name=button)))
    app.wait_until(lambda: app.get(browse).get('value') == number, 'acquisition %d of %d shown' % (number, runs))
    app.no_modal(timeout=120)


@journey('scopeapp', timeout=300)
def persistence_clear_keeps_the_kept_acquisitions(args):
    """On a simulated scope playing I2C traffic, an analysing EV run limited to two acquisitions
    keeps both for browsing; Persistence Clear (the operation the Display tab's button and the
    remote command run) empties the persistence of the screen, and the run's acquisitions are
    still there: the browse buttons load the first and the last again, each with the bus traces,
    and the panel still counts the run."""
    app, main = launch(args, env=SIM_EV_I2C)
    analyse_two_acquisitions(app)
    info = app.wait_for(name='lbEVInfo')
    runs = counted(app.get(info).get('text', ''))
    check(runs >= 2, 'the run counted %d acquisitions' % runs)
    browse = app.wait_for(name='spEVBrowse')
    app.wait_until(lambda: app.get(browse).get('value') == runs, 'the last acquisition shown')
    check(bus_traces(app, 'ev-kept-before-clear') >= {'yellow', 'cyan'}, 'the run shows no bus traces')

    app.do('invoke', id=main['id'], method='on_bnPersistenceClear_clicked')
    app.no_modal()
    app.shot('ev-kept-after-clear')

    browse_to(app, 'bnEVBrowseFirst', 1, runs)
    shown = bus_traces(app, 'ev-kept-first')
    check(shown >= {'yellow', 'cyan'}, 'acquisition 1 after Persistence Clear shows %s' % sorted(shown))
    browse_to(app, 'bnEVBrowseLast', runs, runs)
    shown = bus_traces(app, 'ev-kept-last')
    check(shown >= {'yellow', 'cyan'}, 'acquisition %d after Persistence Clear shows %s' % (runs, sorted(shown)))
    text = app.get(info).get('text', '')
    check(counted(text) == runs, 'after Persistence Clear the panel reads %r' % text)
    app.quit()


def refusal(app, what):
    """The box that names the standard without a test; its text, after OK."""
    box = app.wait_modal(title='Validation Not Available')
    text = app.get(app.wait_for(name='lbMsg', within=box['id'])).get('text', '')
    app.shot('ev-unknown-standard-' + what, box)
    app.press(box, 'OK')
    app.no_modal()
    return text


@journey('scopeapp', timeout=300)
def ev_run_on_a_standard_the_library_does_not_know(args):
    """With an automation library that has no test for I2C (a stand-in preloaded over the library,
    which itself always has one), the EV settings applied on I2C ask for a free run: a box says that
    no test is available for I2C and the panel stays stopped with nothing counted; Run/Stop EV
    says the same at once and starts nothing, and the remote count answers 0."""
    app, _ = launch(args, env=dict(SIM_EV, JX_SCOPEAPI_FORGETS='I2C'),
                    preload=[test_library(args, 'libjx_scopeapi_forgets.so')])
    apply_ev_wizard(app)
    text = refusal(app, 'free-run')
    print('the box reads %r' % text)
    check('I2C' in text, 'the box does not name the standard: %r' % text)
    info = app.wait_for(name='lbEVInfo')
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
    check(app.get(info).get('text') == '---', 'the panel reads %r' % app.get(info).get('text'))
    app.shot('ev-unknown-standard-stopped')

    app.click(app.wait_enabled(app.wait_for(name='bnRunStopEV')))
    text = refusal(app, 'run')
    check('I2C' in text, 'Run/Stop EV: the box reads %r' % text)
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
    client = RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T'))
    got = client.ask('EV:ACQUISITIONCOUNT?')
    check(got[1] != 9995 and (got[2] or '').strip() == '0', 'EV:ACQUISITIONCOUNT? answered %r' % (got,))
    check(app.get(info).get('text') == '---', 'after Run/Stop EV the panel reads %r' % app.get(info).get('text'))
    app.quit()
