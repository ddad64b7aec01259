"""Journeys of the waveform window's rubber band on the demo instruments: a right-button press
and release on the plot opens the band's menu; "Save as CSV" writes the shown waveform under the
name chosen (a header, then one row a sample with rising times), "Save as Image" writes a PNG of
the drawing's size, and "Zoom in Zone View" opens the zone view."""
import os
import re

from journeys import check, journey, launch
from png_pixels import read_png


def band_menu(app, canvas, entry):
    """A right-button press and release in the middle of the plot, and `entry` of the menu."""
    app.click(canvas, button='right', x=canvas['geometry'][2] // 2, y=canvas['geometry'][3] // 2)
    texts = [i.get('text') for i in app.menu_items()]
    check(texts[:1] == ['Zoom in Zone View'] and 'Save as CSV' in texts and 'Save as Image' in texts,
          'the band menu holds %r' % (texts,))
    app.pick(entry)


def leading_number(text):
    m = re.match(r'\s*([-+0-9.eE]+)', text)
    return float(m.group(1)) if m else None


@journey('scopeapp', timeout=300)
def band_menu_saves_and_zone_view_demo(args):
    """The band's three entries on the demo scope's traces, each a file read back or a window."""
    app, _ = launch(args, env={})
    check(app.wait_for(**{'class': 'WfmSubWnd'}), 'no waveform window')
    canvas = app.wait_for(name='wdWave', visible=True)
    app.click(app.wait_enabled(app.wait_for(name='bnRunStop')))
    folder = os.path.join(app.tmp, 'band')
    os.makedirs(folder, exist_ok=True)

    csv_path = os.path.join(folder, 'band.csv')
    band_menu(app, canvas, 'Save as CSV')
    app.choose_file(csv_path)
    app.wait_until(lambda: os.path.exists(csv_path), 'the CSV file %s' % csv_path)
    with open(csv_path, newline='') as f:
        rows = [line.rstrip('\r\n').split(',') for line in f]
    check(rows and rows[0][0].startswith('Timestamp (') and len(rows[0]) >= 2, 'the CSV header is %r' % (rows[:1],))
    check(len(rows) > 100, 'the CSV holds %d lines' % len(rows))
    check(all(len(r) == len(rows[0]) for r in rows), 'the CSV rows differ in their column count')
    times = [leading_number(r[0]) for r in rows[1:]]
    check(None not in times and all(b > a for a, b in zip(times, times[1:])), 'the CSV times do not rise')

    png_path = os.path.join(folder, 'band.png')
    band_menu(app, canvas, 'Save as Image')
    app.choose_file(png_path)
    app.wait_until(lambda: os.path.exists(png_path), 'the picture %s' % png_path)
    width, height, _ = read_png(png_path)
    geometry = app.get(canvas)['geometry']
    check((width, height) == (geometry[2], geometry[3]), 'the picture is %dx%d, the drawing %r' % (width, height, geometry))

    band_menu(app, canvas, 'Zoom in Zone View')
    zone = app.wait_for(**{'class': 'WfmDisplayDlg', 'visible': True})
    check(app.shot('band-zone-view', zone), 'no picture of the zone view')
    app.shot('band-window', app.wait_for(**{'class': 'WfmSubWnd'}))
    app.quit()
