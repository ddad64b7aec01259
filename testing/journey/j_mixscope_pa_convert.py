"""Journey of the protocol-analyser window's "Convert to LA": a capture with the waveform included
becomes a logic-analyser window."""
import glob
import os

from journeys import answer_boxes, check, journey, la_tab, launch
from j_mixscope_pa import open_pa_window, start_stop
from project_file import read_project


def converted_projects(app):
    return glob.glob(os.path.join(app.home, '**', 'Temp', '*(LA).MSW'), recursive=True)


@journey('mixscope', timeout=420)
def pa_convert_to_la_sim(args):
    """With two simulated analysers, the user includes the waveform, captures, and presses
    "Convert to LA" on the File page: a logic-analyser window opens, and the project it was made
    from holds the channels' samples."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': '2'})
    start = open_pa_window(app)
    check(app.wait_for(**{'class': 'PASubWindow'}) is not None, 'no protocol-analyser window')

    la_tab(app, 'Capture')
    waveform = app.wait_for(name='bnPaWaveform', visible=True)
    check(waveform is not None, 'the Capture page has no waveform button')
    app.click(waveform)
    items = [i.get('text', '').strip() for i in app.menu_items()]
    shown = [t for t in items if t.startswith('Show') and 'Waveforms' in t]
    check(shown, 'the waveform menu offers %r' % items)
    app.pick(shown[0])
    check(app.wait_for(name='waveWidget', visible=True) is not None, 'the waveform panel is not shown')
    app.shot('pa-waveform-included')

    start_stop(app, start)
    app.shot('pa-after-capture')

    la_tab(app, 'File')
    convert = app.wait_for(name='bnCvtToLA', visible=True)
    check(convert is not None, 'the File page has no "Convert to LA" button')
    # Offered once the capture left samples in the waveform area: the capture has ended, so the
    # button's state is settled within moments.
    app.click(app.wait_enabled(convert, timeout=15))
    answer_boxes(app, until=lambda: app.find(**{'class': 'LaSubWindow', 'visible': True}), timeout=180)
    la = app.wait_for(**{'class': 'LaSubWindow', 'visible': True})
    check(la is not None, 'no logic-analyser window opened')
    app.shot('converted-la-window')

    projects = converted_projects(app)
    check(len(projects) == 1, 'converted projects in the Temp folder: %r' % projects)
    w = read_project(projects[0])['waveform']
    check(w['sample_count'] > 0, 'the converted project holds %d samples' % w['sample_count'])
    # The protocol window let its rows go on the busy dialog's worker: its views heard of it.
    lost = [l for l in app.stderr_tail(None).splitlines() if 'Cannot queue arguments' in l]
    check(not lost, 'signals were lost on the way to the views: %r' % lost)
    app.quit()
