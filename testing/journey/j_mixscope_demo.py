"""Journeys of the analyser program in demo mode (no instrument)."""
import os

from journeys import (check, demo_capture, journey, launch, open_la_window, open_project, save_project,
                      answer_boxes)
from project_file import (END_TAG, LAYOUT_VERSION, MEAS_REPORT_MARK, SECTION_VERSION, WAVEFORM_VERSION,
                          read_project)


@journey('mixscope')
def demo_save_reopen(args):
    """First run, a logic-analyser window, a demo capture, saved and opened again in a new run."""
    app, main = launch(args)
    app.shot('first-run-main')
    open_la_window(app)
    app.shot('la-window')
    said = demo_capture(app)
    check(any('Demo mode' in t for t in said), 'no demo notice before the demo capture: %r' % said)
    app.shot('demo-capture')
    path = os.path.join(app.out, 'demo.MSW')
    save_project(app, path)
    app.quit()

    p = read_project(path)
    check(p['type'] == 'Mirel PA files' and p['kind'] == 19 and p['window_type'] == 1,
          'project record %r' % {k: p[k] for k in ('type', 'kind', 'window_type')})
    check(p['program_version'] == 0x0001094C, 'program version %#x' % p['program_version'])
    check(p['section_version'] == SECTION_VERSION, 'section version %d' % p['section_version'])
    w = p['waveform']
    check(w['format'] == WAVEFORM_VERSION and not w['settings_only'], 'waveform part %d' % w['format'])
    names = [lab['name'] for lab in w['labels']]
    check({'CH-00', 'CH-01', 'CH-02', 'CH-03'} <= set(names), 'labels %r' % names)
    check(w['sample_count'] > 100, 'the capture holds %d samples' % w['sample_count'])
    ts = w['timestamps']
    check(all(a < b for a, b in zip(ts, ts[1:])), 'time stamps do not rise')
    check(len(set(w['samples'])) > 2, 'the demo capture\'s samples do not change')
    check(w['trigger_valid'] and ts[0] <= w['trigger_ts'] <= ts[-1],
          'trigger %d (valid %s) outside the capture %d..%d' % (w['trigger_ts'], w['trigger_valid'], ts[0], ts[-1]))
    check(w['cursor_shown'][:5] == [1] * 5, 'cursors A-E not all shown: %r' % w['cursor_shown'][:5])
    check(p['layout_version'] == LAYOUT_VERSION, 'layout record version %#x' % p['layout_version'])
    check(len(p['cursor_meas_rows']) <= 10, 'cursor measurement rows %r' % p['cursor_meas_rows'])

    # A new run opens the file with its capture, cursors and report.
    app, main = launch(args)
    open_project(app, path)
    app.shot('reopened')
    table = app.wait_for(**{'class': 'QTableView', 'visible': True})
    rows = app.wait_until(lambda: app.get(table).get('rows'), 'the reopened capture\'s table rows')
    check(len(rows) > 0, 'the reopened window lists no samples')
    app.quit()
