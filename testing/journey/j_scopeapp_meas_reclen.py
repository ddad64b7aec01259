"""Journeys of the oscilloscope program's measurement and FFT panes and of its record length on
simulated scopes: Measurement > Frequency > Add then OK gives one measurement row; the panes
show their tables' headers and five whole rows, and the measurement table's headers read in both
Chinese forms; a record length of 32 MS records 32 MS, which the saved waveform file holds (its
sample count read back by an independent reader)."""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from journeys import check, journey, launch, plain
from language_texts import choose_language

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from remote_frames import RemoteClient  # noqa: E402

HEADERS = ['Type', 'Current', 'Average', 'Minimum', 'Maximum', 'STD', 'Ref. Counter', 'Acq. Counter']
PYTHON = '/usr/bin/python3'


def icon(app, button):
    return app.get(button, property='iconPath').get('property')


def header_forms(source, code):
    """The measurement table's headers as the translation source of `code` gives them."""
    root = ET.parse(os.path.join(source, 'apps/scopeapp/lang/dso_lang_%s.ts' % code)).getroot()
    for context in root.iter('context'):
        if context.findtext('name') == 'MeasHeaderProxy':
            table = {m.findtext('source'): m.findtext('translation') for m in context.iter('message')}
            return [table[h] for h in HEADERS]
    raise AssertionError('the %s translation has no measurement headers' % code)


def measurement_table(app):
    """The waveform window's measurement table (headers and rows) once it shows one."""
    for table in app.find(**{'class': 'JxRptTableView'}):
        got = app.get(table)
        if got.get('visible') and len(got.get('headers') or []) == len(HEADERS):
            return got
    return None


def peak_rows(app):
    for report in app.find(**{'class': 'FFTReport'}):
        for table in app.find_in(report, name='TablePeak'):
            got = app.get(table)
            if got.get('visible') and got.get('rows'):
                return got['rows']
    return None


@journey('scopeapp', timeout=300)
def measurement_add_then_ok_and_the_panes_in_both_chinese_forms(args):
    """Two simulated scopes: Measurement > Frequency > Add, then OK: one row, measured, which the
    remote client finds alone; FFT 1 with its peak annotation lists its five peaks; in both
    Chinese forms the measurement table shows the translated headers (pictures of both panes in
    each language)."""
    app, _ = launch(args, env={'JX_SIM_SCOPE': '2'})
    client = RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T'))
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Measurement & Analysis')
    app.click(app.wait_enabled(app.wait_for(name='btnMeasurement')))
    dialog = app.wait_modal(title='Measurement')
    app.press(dialog, 'Add')
    app.press(dialog, 'OK')
    app.no_modal()

    def counted():
        table = measurement_table(app)
        rows = (table or {}).get('rows') or []
        count = rows[0]['cells'][7].strip() if rows else ''
        return table if count.isdigit() and int(count) >= 3 else None

    table = app.wait_until(counted, 'the frequency row to count three acquisitions')
    check(table['headers'] == HEADERS, 'the table is headed %r' % table['headers'])
    check(len(table['rows']) == 1, 'Add then OK gave %d rows: %r' % (len(table['rows']), table['rows']))
    got = client.ask('MEASUREMENT:MEAS2:TYPE?')
    check(got[0] == 2, 'a second measurement answers %r' % (got[:2],))
    window = app.wait_for(**{'class': 'WfmSubWnd'})
    app.shot('measurement-pane', window)

    app.click(app.wait_enabled(app.wait_for(name='btnFFT')))
    dialog = app.wait_modal(title='FFT')
    app.set(app.find_in(dialog, name='ckOnOff')[0], True)
    app.click(app.find_in(dialog, name='gbPeak')[0], x=8, y=8)   # "Enable Peak Annotation", 5 peaks
    app.press(dialog, 'Close')
    app.no_modal()
    rows = app.wait_until(lambda: (lambda r: r if r and len(r) == 5 else None)(peak_rows(app)),
                          'the five peaks of FFT 1')
    print('peaks: %r' % [r['cells'] for r in rows])
    app.shot('fft-pane', window)

    report = app.wait_for(name='tabReport')
    for code in ('zh_CN', 'zh_TW'):
        wanted = header_forms(args.source, code)
        app.set(tabs, app.get(tabs)['items'][0])   # File / Settings, whatever its name
        choose_language(app, 'bnLang', code)
        app.set(report, 0)   # the Measurement tab, whose title reads in the language chosen
        shown = app.wait_until(lambda: (lambda t: t if t and [plain(h) for h in t['headers']] == wanted else None)(
            measurement_table(app)), 'the measurement headers in %s' % code)
        check(len(shown['rows']) == 1, 'in %s the table has %d rows' % (code, len(shown['rows'])))
        app.shot('measurement-pane-' + code, window)
        app.set(report, 'FFT 1')
        app.wait_until(lambda: peak_rows(app), 'the peaks in %s' % code)
        app.shot('fft-pane-' + code, window)
    choose_language(app, 'bnLang', 'en')
    app.quit()


@journey('scopeapp', timeout=400)
def record_length_of_32_ms_is_recorded_and_saved(args):
    """A simulated scope with its four channels on: Rec. Length 32 MS, then Single records one
    acquisition of 32 MS at the 250 MS/s the panel shows; Save As writes it, and the file read
    back holds a record length of 32,000,000 and at least that many samples of each channel."""
    app, _ = launch(args, env={'JX_SIM_SCOPE': '1'})
    client = RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T'))
    run = app.wait_for(name='bnRunStop')
    app.wait_until(lambda: icon(app, run) == ':/Pic/res/run_G.png', 'the run icon')
    length = app.wait_for(name='bnRecordLength')
    app.click(length)
    app.pick('32 MS')
    app.wait_until(lambda: app.get(length).get('text') == '32 MS', 'the record-length button to say 32 MS')
    rate = app.get(app.wait_for(name='bnSampleRate')).get('text')
    check(rate == '250 MS/s', 'the panel shows %r' % rate)
    got = client.ask('HORIZONTAL:RECORDLENGTH?')
    check((got[2] or b'').strip() in (b'32000000', '32000000'), 'HORIZONTAL:RECORDLENGTH? answers %r' % (got,))
    app.click(app.wait_enabled(app.wait_for(name='bnSingle')))
    # The single acquisition of 128 MiB ends with the stop picture on the run button.
    app.wait_until(lambda: icon(app, run) == ':/Pic/res/STOP.png', 'the single acquisition of 32 MS', timeout=180)

    folder = tempfile.mkdtemp(prefix='scope-reclen-')
    try:
        path = os.path.join(folder, 'long.MOW')
        app.set(app.wait_for(name='tabWidget'), 'File / Settings')
        app.click(app.wait_enabled(app.wait_for(name='bnSaveAs')))
        dialog = app.wait_modal(title='Save As')
        app.set(app.wait_for(name='cbFileType', within=dialog['id']), 0)
        app.click(app.wait_for(name='bnBrowse', within=dialog['id']))
        app.choose_file(path)
        app.click(app.wait_enabled(app.wait_for(name='bnOK', within=dialog['id'])))
        app.no_modal(timeout=180)
        check(os.path.exists(path), 'no saved file')
        walk = subprocess.run([PYTHON, os.path.join(args.source, 'apps/scopeapp/files/tests/mow_reader.py'), path],
                              capture_output=True, text=True)
        check(walk.returncode == 0, 'the reader failed: %s' % walk.stderr[-2000:])
        fields = dict(line.split('=', 1) for line in walk.stdout.splitlines() if '=' in line)
        channels = len(fields.get('codes', '').split(','))
        samples = int(fields.get('buffer_bytes', 0)) // max(channels, 1)
        print('saved %d bytes: record length %s, %d channels of %d samples' % (
            os.path.getsize(path), fields.get('record_length'), channels, samples))
        check(fields.get('record_length') == '32000000', 'the file holds a record length of %r' % fields.get('record_length'))
        check(channels == 4 and samples >= 32000000, 'the file holds %d channels of %d samples' % (channels, samples))
        app.shot('record-length-32-ms')
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    app.quit()
