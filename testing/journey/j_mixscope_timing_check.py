"""Journey of the analyser's timing check on the installed serial-bus example over a demo
capture: the table's values and verdicts against the capture's own edges, read back by Python
from the saved project; the table's titles and rule cells; the report's pictures of failed
checks, which show the edges they measured; and the window's files, which go to the working
folder and not beside the example."""
import csv
import os
import re

from journeys import (answer_boxes, check, demo_capture, journey, la_tab, launch, open_la_window,
                      project_length)
from png_pixels import pixel, read_png
from project_file import read_project

# The time an edge's level must hold for the timing check to count the edge, ps.
MIN_LEVEL_TIME = 10000
UNITS = {'ps': 1, 'ns': 1e3, 'us': 1e6, 'ms': 1e9, 's': 1e12}


def examples_folder(args):
    return os.path.realpath(os.path.join(os.path.dirname(args.bin), '..', 'examples', 'timing-check'))


def example_checks(path):
    """The [TimingCheck] rows of a configuration file: name, labels A and B, type, limits."""
    rows, inside = [], False
    for row in csv.reader(l for l in open(path) if not l.startswith('//')):
        if row and row[0].strip().startswith('['):
            inside = row[0].strip().startswith('[TimingCheck]')
        elif inside and len(row) > 6:
            rows.append({'name': row[0], 'a': row[2], 'b': row[3], 'type': row[4], 'min': row[5], 'max': row[6]})
    return rows


def number(text):
    """A value or limit as the table and the file write it, in ps for times, and half a unit of
    its last digit; None for "x"."""
    if text.strip() in ('', 'x'):
        return None, 0
    m = re.fullmatch(r'\s*(-?[0-9]+)(?:\.([0-9]+))?\s*(ps|ns|us|ms|s)?\s*', text)
    check(m, 'no value in %r' % text)
    unit = UNITS[m.group(3) or 'ps']
    decimals = len(m.group(2) or '')
    return float(m.group(1) + '.' + (m.group(2) or '0')) * unit, 0.5 * unit / 10 ** decimals


def levels(waveform, label):
    """The label's level at the first sample and at each change after it: [(time ps, level)]."""
    found = [l for l in waveform['labels'] if l['name'] == label]
    check(found, 'no label %s in the saved project (labels %r)' % (label, [l['name'] for l in waveform['labels']]))
    bit = 1 << found[0]['channels'][0]
    out = []
    for t, s in zip(waveform['timestamps'], waveform['samples']):
        v = 1 if s & bit else 0
        if not out or out[-1][1] != v:
            out.append((t, v))
    return out


def edges(seq, level):
    """The edges into `level` that hold longer than the minimum level time, in time order, and
    the last edge into it, which counts only where no held one comes after it."""
    held, f, now, changed = [], seq[0][0], seq[0][1], False
    for t, v in seq[1:]:
        if now == level and t - f > MIN_LEVEL_TIME and changed:
            held.append(f)
        f, now, changed = t, v, True
    return held, (f if now == level and changed else None)


def traces_change(path):
    """Whether each label row of a two-label report picture shows its level change across the
    picture: a column in its first quarter and one in its last differ in where the trace is
    drawn (a picture of no time draws the same column across the whole width)."""
    width, height, rows = read_png(path)
    # The plot stands 30 pixels below the duration axis; its rows are 90 high, at 30 and 181.
    def lit(x, top):
        return [y for y in range(top, top + 90) if pixel(rows, x, y)[:3] != (0, 0, 0)]
    # Columns between the grid lines (every eighth of the width).
    left, right = width * 3 // 16, width * 13 // 16
    return all(lit(left, 30 + top) != lit(right, 30 + top) for top in (30, 181))


def expected(kind, a, b):
    """What a check of this kind gives over the channel sequences a and b (None: nothing)."""
    if kind in ('CHA_HIGH_TIME', 'CHA_LOW_TIME'):
        # Every stretch of the level between two changes, from the first sample on: a sum.
        want = 1 if kind == 'CHA_HIGH_TIME' else 0
        return sum(t - e for (e, v), (t, _) in zip(a, a[1:]) if v == want)
    if kind in ('CHA_RISE_EDGE_COUNT', 'CHA_FALL_EDGE_COUNT'):
        want = 1 if kind == 'CHA_RISE_EDGE_COUNT' else 0
        return sum(1 for _, v in a[1:] if v == want)
    m = re.fullmatch(r'CHA_(RISE|FALL)_TO_NEXT_CHB_(RISE|FALL)', kind)
    check(m, 'the journey has no reference for %s' % kind)
    held, last = edges(a, 1 if m.group(1) == 'RISE' else 0)
    ta = held[0] if held else last
    if ta is None:
        return None
    held, last = edges(b, 1 if m.group(2) == 'RISE' else 0)
    after = [t for t in held if t >= ta] or ([last] if last is not None and last >= ta else [])
    return after[0] - ta if after else None


@journey('mixscope', timeout=300)
def timing_check_of_the_serial_bus_example(args):
    """Adv. Capture > Timing Check with the installed serial_bus_timing.csv, then a demo capture:
    the table shows its column titles, a value per check that the capture's edges give, the
    verdicts of the example's limits and rules without empty level brackets; the report save and
    Save As propose the working folder, and the project saved there carries the capture the
    values come from."""
    folder = examples_folder(args)
    example = os.path.join(folder, 'serial_bus_timing.csv')
    checks = example_checks(example)
    check(checks, 'no checks in %s' % example)
    installed = sorted(os.listdir(folder))
    app, main = launch(args)
    open_la_window(app)
    la_tab(app, 'Adv. Capture')
    app.click(app.wait_enabled(app.wait_for(name='bnTimingCheck', visible=True)))
    app.wait_until(lambda: app.find(**{'class': 'QFileDialog', 'visible': True}), 'the timing-check file chooser')
    app.choose_file(example)
    said = answer_boxes(app, until=lambda: app.find(name='tbTimingReport', visible=True))
    check(not said, 'the example was refused: %r' % said)
    la_tab(app, 'Capture')
    demo_capture(app)
    table = app.wait_for(name='tbTimingReport', visible=True)

    def measured():
        got = app.get(table)
        rows = got.get('rows') or []
        return got if len(rows) == len(checks) and not any('Analyzing' in ' '.join(r['cells']) for r in rows) else None
    got = app.wait_until(measured, 'a value for each of the example\'s checks')
    app.shot('timing-window')
    app.shot('timing-table', table)
    headers = got['headers']
    shown = [h for h in app.find_in(table, **{'class': 'QHeaderView', 'visible': True})
             if h['geometry'][2] > h['geometry'][3]]
    check(shown, 'the table shows no column titles')
    rows = [dict(zip(headers, r['cells'])) for r in got['rows']]
    empty = [(r['Timing Spec.'], k, r[k]) for r in rows for k in ('Label A Rule', 'Label B Rule') if '()' in r[k]]
    check(not empty, 'rule cells with an empty level: %r' % empty)

    # The report beside the window's project proposes the working folder, not the examples.
    app.click(app.wait_enabled(app.wait_for(name='tbSaveReport', visible=True)))
    dialog = app.wait_modal(cls='cPASaveCSV')
    report = app.get(app.find_in(dialog, name='cbSaveFileName')[0]).get('text')
    app.shot('report-save', dialog)
    check(report.startswith(app.home) and not report.startswith(folder),
          'the report save proposes %r (examples in %s)' % (report, folder))
    app.press(dialog, 'Save')
    answer_boxes(app, until=lambda: os.path.exists(report) and os.path.getsize(report) > 0
                 and app.find(contains='Report Save Finished', visible=True))
    html = open(report, encoding='utf-8', errors='replace').read()
    check(all(r['Timing Spec.'] in html and r['Value'] in html for r in rows),
          'the HTML report lacks rows of the table')
    # The picture of a failed two-label check shows the edges it measured, also where they fall
    # in the same sample (a 0 ps result).
    pictures = [os.path.join(os.path.dirname(report), c['name'] + '.png') for c, r in zip(checks, rows)
                if c['b'] and r['Pass/Fail'] == 'Fail']
    check(pictures, 'no failed two-label check to look at: %r' % [r['Pass/Fail'] for r in rows])
    blank = [os.path.basename(p) for p in pictures if not os.path.exists(p) or not traces_change(p)]
    check(not blank, 'report pictures that show no edge: %r' % blank)

    la_tab(app, 'File')
    app.click(app.wait_enabled(app.wait_for(name='bnSaveAsFile', visible=True)))
    dialog = app.wait_modal(cls='SaveAsSettingDlg')
    proposed = app.get(app.find_in(dialog, name='cbFileDir')[0]).get('text')
    check(os.path.basename(proposed) == 'serial_bus_timing.MSW' and os.path.dirname(proposed) != folder
          and proposed.startswith(app.home), 'Save As proposes %r (examples in %s)' % (proposed, folder))
    check(os.path.dirname(report).startswith(os.path.dirname(proposed)),
          'the report (%s) and Save As (%s) propose different folders' % (report, proposed))
    app.press(dialog, 'OK')
    answer_boxes(app, until=lambda: os.path.exists(proposed) and os.path.getsize(proposed) > 16
                 and project_length(proposed) == os.path.getsize(proposed))
    app.quit()
    check(sorted(os.listdir(folder)) == installed, 'the examples folder holds %r, installed were %r'
          % (sorted(os.listdir(folder)), installed))

    # The values against the saved capture's edges.
    waveform = read_project(proposed)['waveform']
    wrong = []
    for c, row in zip(checks, rows):
        want = expected(c['type'], levels(waveform, c['a']), levels(waveform, c['b']) if c['b'] else None)
        value, step = (None, 0) if row['Value'] == '---' else number(row['Value'])
        low, high = number(c['min'])[0], number(c['max'])[0]
        verdict = '---' if want is None else 'Pass' if ((low is None or want > low) and
                                                       (high is None or want < high)) else 'Fail'
        close = value is None if want is None else value is not None and abs(value - want) <= step
        if not close or row['Pass/Fail'] != verdict:
            wrong.append('%s: %s %s, the edges give %s %s' % (c['name'], row['Value'], row['Pass/Fail'], want, verdict))
    check(not wrong, 'values that the capture does not give: %s' % '; '.join(wrong))
