"""Journeys of the oscilloscope program's waveform window: the marks a measurement leaves on
the traces."""
import json
import time

from journeys import check, journey, launch


def red_pixels(path, top_share=0.1):
    """Pure red pixels of the picture below its information bar (the marks are red crosses and
    red numbered discs; the status text in the bar may be red too)."""
    from png_pixels import pixel, read_png
    width, height, rows = read_png(path)
    count = 0
    for y in range(int(height * top_share), height):
        for x in range(width):
            r, g, b, _ = pixel(rows, x, y)
            if r > 220 and g < 40 and b < 40:
                count += 1
    return count


def measurement_row(app, prefix):
    """The visible report table whose first column starts with `prefix` and carries a value,
    with the row's index."""
    for view in app.find(**{'class': 'JxRptTableView'}):
        if not view.get('visible'):
            continue
        for k, row in enumerate(app.get(view).get('rows') or []):
            cells = row.get('cells') or []
            if cells and cells[0].startswith(prefix) and len(cells) > 1 and cells[1] != '---':
                return view, k, cells
    return None


@journey('scopeapp', timeout=300)
def measurement_marks_demo(args):
    """In demo mode "+Width" is added from the time list and measured live; with the acquisition
    stopped, a double click on its row in the "Measurement" tab draws the edges it measured on
    the traces as red marks; the next acquisition, after Run, takes them away."""
    app, _ = launch(args, env={})
    check(app.wait_for(**{'class': 'WfmSubWnd'}), 'no waveform window')
    times = app.wait_for(name='TimeMeasList', visible=True)
    viewport = app.find_in(times, name='qt_scrollarea_viewport')[0]
    # The fifth icon of the time list is "+Width" (its row reads "High Period").
    app.click(viewport, x=45, y=420, double=True)
    found = app.wait_until(lambda: measurement_row(app, 'High Period(CH1'), 'a measured "High Period" row')
    check(found, 'no measured row')

    run = app.wait_for(name='bnRunStop')
    app.click(run)
    canvas = app.wait_for(name='wdWave', visible=True)

    def still():
        a = app.shot('marks-stopping', canvas)
        time.sleep(0.6)
        b = app.shot('marks-stopped', canvas)
        with open(a, 'rb') as fa, open(b, 'rb') as fb:
            return b if fa.read() == fb.read() else None
    before = app.wait_until(still, 'the traces to stand still after Run/Stop')
    base = red_pixels(before)

    # Stopping refills the measurement table: wait for the row again rather than read it at once.
    view, row, cells = app.wait_until(lambda: measurement_row(app, 'High Period(CH1'),
                                      'the measured "High Period" row after Run/Stop')
    print('row %d: %s' % (row, json.dumps(cells)))
    check(row == 0, 'the "High Period" row is row %d, not the only one' % row)
    table_viewport = app.find_in(view, name='qt_scrollarea_viewport')[0]
    # A few pixels into the first row, whatever the font's line height.
    app.click(table_viewport, x=30, y=6, double=True)

    def marked():
        path = app.shot('marks-drawn', canvas)
        return path if red_pixels(path) > base + 20 else None
    after = app.wait_until(marked, 'red marks of the measured edges on the traces')
    check(after, 'no marks drawn')
    print('red pixels: %d before, %d with the marks' % (base, red_pixels(after)))
    app.shot('marks-window', app.wait_for(**{'class': 'WfmSubWnd'}))

    # Run again: a new acquisition is not the one measured, its marks go.
    app.click(run)
    app.wait_until(lambda: red_pixels(app.shot('marks-running', canvas)) <= base + 20,
                   'the marks to go with the next acquisition')
    app.quit()


@journey('scopeapp', timeout=300)
def fft_peaks_demo(args):
    """In demo mode the FFT dialog turns FFT 1 on with its peak annotation: the "FFT 1" tab under
    the traces shows the spectrum and, beside it, the table of the peaks the analysis found,
    filled as the spectrum is painted; the pointer over the spectrum becomes the hand that pans
    it."""
    app, _ = launch(args, env={})
    check(app.wait_for(**{'class': 'WfmSubWnd'}), 'no waveform window')
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Measurement & Analysis')
    app.click(app.wait_enabled(app.wait_for(name='btnFFT')))
    dialog = app.wait_modal(title='FFT')
    app.set(app.find_in(dialog, name='ckOnOff')[0], True)
    peak = app.find_in(dialog, name='gbPeak')[0]
    # The group's title check box "Enable Peak Annotation", as a person ticks it (it starts
    # unticked; the picture shows it ticked).
    app.click(peak, x=8, y=8)
    check(app.shot('fft-dialog', dialog), 'no picture of the FFT dialog')
    app.press(dialog, 'Close')
    app.no_modal()

    def peak_rows():
        for report in app.find(**{'class': 'FFTReport'}):
            if not report.get('visible'):
                continue
            for table in app.find_in(report, **{'class': 'QTableView'}):
                got = app.get(table)
                if got.get('visible') and got.get('rows'):
                    return got
        return None
    table = app.wait_until(peak_rows, 'the peak table of "FFT 1" with its rows')
    check(table, 'no peak rows')
    headers = table.get('headers') or []
    print('peaks: %s %s' % (json.dumps(headers), json.dumps([r['cells'] for r in table['rows']][:5])))
    check(headers and headers[0] == 'Frequence', 'the peak table reads %r' % (headers,))
    check(all(r['cells'][0].endswith('Hz') for r in table['rows']), 'a peak without a frequency')
    window = app.wait_for(**{'class': 'WfmSubWnd'})
    check(app.shot('fft-window', window), 'no picture of the window')

    # The pointer over the spectrum is the open hand that pans it.
    area = [r for r in app.find(**{'class': 'FFTReport'}) if r.get('visible')][0]
    plot = app.find_in(area, name='wdWave')
    check(plot, 'no drawing area in the FFT page')
    px, py, pw, ph = plot[0]['geometry']
    app.hover(plot[0], pw // 2, ph // 2)
    app.wait_until(lambda: app.get(window).get('cursor') == 17, 'the open hand over the spectrum')
    app.quit()
