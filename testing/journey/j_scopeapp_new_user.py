"""Journeys of what a new user of the oscilloscope program meets first, on the demo instruments and
on simulated scopes: Auto fits the traces it sees, the measurement statistics fill, the I2C data
hold time of a conforming bus passes, the device choice numbers the scopes in their serials'
order and the EV overview shows its column titles whole."""
import os
import re
import sys

from journeys import check, journey, launch, pass_first_run

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from remote_frames import RemoteClient  # noqa: E402

SIM = {'JX_SIM_SCOPE': '2', 'JX_SIM_SCOPE_SIGNALS': 'bench'}   # the bench's plain waveforms
PREFIX = {'': 1.0, 'k': 1e3, 'K': 1e3, 'M': 1e6, 'G': 1e9, 'm': 1e-3, 'u': 1e-6, '\u03bc': 1e-6, '\u00b5': 1e-6,
          'n': 1e-9, 'p': 1e-12}


def si_value(text, unit):
    """The number of a text such as "500 mV", "1.000 kHz" or "200.000 us" in base units."""
    m = re.match(r'\s*([-+0-9.eE]+)\s*([kKMGmunp\u03bc\u00b5]?)' + unit, text or '')
    return float(m.group(1)) * PREFIX[m.group(2)] if m else None


def ask_text(client, text):
    got = client.ask(text)
    payload = got[2]
    return payload.decode() if isinstance(payload, bytes) else (payload or '')


def local_client(app):
    return RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T'))


def channel_fit(client, channel):
    """Channel's peak-to-peak span in divisions and the periods of its signal on the screen's ten
    divisions, from the program's own measurement of the shown waveform."""
    ask_text(client, 'DATA:SOURCE:CH%d' % channel)
    vpp = si_value(ask_text(client, 'MEASUREMENT:VPP?'), 'V')
    freq = si_value(ask_text(client, 'MEASUREMENT:FREQ?'), 'Hz')
    vdiv = si_value(ask_text(client, 'CH%d:VOLTS?' % channel), 'V')
    tdiv = si_value(ask_text(client, 'HORIZONTAL:SCALE?'), 's')
    span = vpp / vdiv if vpp and vdiv else None
    periods = freq * tdiv * 10 if freq and tdiv else None
    return span, periods


def autoset_fits(app, label, channels):
    """Auto on the running program: every trace then spans 2 to 6 divisions and the screen shows
    some periods of the first one."""
    client = local_client(app)
    timediv = app.wait_for(name='bnTimeDiv')
    # A time/div far from the signals first, so that Auto has something to mend.
    app.click(timediv)
    entries = [i.get('text') for i in app.menu_items()]
    far = next((t for t in entries if si_value(t, 's') == 1e-6), None)
    check(far, 'the time/div menu offers %r' % entries)
    app.pick(far)
    app.wait_until(lambda: app.get(timediv).get('text') == far, 'the time/div button to say %s' % far)
    app.click(app.wait_enabled(app.wait_for(name='bnAutoset')))
    app.wait_until(lambda: app.get(timediv).get('text') != far, 'Auto to choose a time/div')
    seen = {}

    def fitted():
        for k in channels:
            seen[k] = channel_fit(client, k)
        # Two divisions within a step of the 8-bit converter (a twenty-fifth of a division): a
        # trace whose peaks would touch the screen's edge at one volt/div takes the next.
        spans_ok = all(s is not None and 1.9 <= s <= 6.0 for s, _ in seen.values())
        periods = seen[channels[0]][1]
        # A division of one period or more, the first such time/div of the list: 4 to 10 periods
        # on a 1-2-5 list, up to 25 where the list steps from 400 us to 1 ms.
        return spans_ok and periods is not None and 2.0 <= periods <= 25.5

    try:
        app.wait_until(fitted, 'traces of 2 to 6 divisions and a few periods after Auto (%s)' % label)
    except Exception:
        print('%s after Auto, (span in divisions, periods on screen) by channel: %r' % (label, seen))
        raise
    print('%s after Auto: %s' % (label, ', '.join('CH%d %.2f div, %.1f periods' % (k, s, p or 0)
                                                  for k, (s, p) in sorted(seen.items()))))
    app.shot('autoset-%s' % label)


@journey('scopeapp', timeout=300)
def autoset_fits_demo_and_simulated_signals(args):
    """Auto on the demo instruments' four traces and on the eight traces of two stacked simulated
    scopes: each trace spans 2 to 6 divisions and the screen shows some periods, where Auto had
    flattened them at 100 V/div."""
    app, _ = launch(args)
    autoset_fits(app, 'demo', [1, 2, 3, 4])
    app.quit()
    app, _ = launch(args, env=SIM)
    # Both instruments of the stack: the head's CH1 to CH4 and the second's CH5 to CH8, whose
    # traces Auto leaves at their default positions (+3, -3, 0 and -4 divisions).
    autoset_fits(app, 'simulated', [1, 2, 3, 4, 5, 6, 7, 8])
    app.quit()


def measurement_values(client, row):
    """The current value and the statistics of measurement row `row` (1-based), as the remote
    client reads them: current, average, minimum, maximum, deviation."""
    return ask_text(client, 'MEASUREMENT:MEAS%d:VALUE? -ALL' % row).split(',')


@journey('scopeapp', timeout=300)
def measurement_statistics_fill_on_the_demo(args):
    """Measurement & Analysis > Measurement, the Frequency type, Add and then Cancel: one row,
    measured at 1 kHz, whose average, minimum and maximum fill once acquisitions come and whose
    acquisition counter counts them, in the table and for the remote client."""
    app, _ = launch(args)
    client = local_client(app)
    timediv = app.wait_for(name='bnTimeDiv')
    app.click(timediv)
    app.pick(next(t for t in [i.get('text') for i in app.menu_items()] if si_value(t, 's') == 1e-3))
    app.set(app.wait_for(name='tabWidget'), 'Measurement & Analysis')
    app.click(app.wait_enabled(app.wait_for(name='btnMeasurement')))
    dialog = app.wait_modal(title='Measurement')
    app.shot('measurement-picker', dialog)
    app.press(dialog, 'Add')
    app.press(dialog, 'Cancel')
    app.no_modal()
    check(ask_text(client, 'MEASUREMENT:MEAS1:TYPE?') == 'FREQUENCY', 'the first row measures %r'
          % ask_text(client, 'MEASUREMENT:MEAS1:TYPE?'))
    got = client.ask('MEASUREMENT:MEAS2:TYPE?')
    check(got[0] == 2, 'one Add made a second row: MEAS2:TYPE? answered %r' % (got,))
    seen = {}

    def filled():
        # The waveform window's measurement table: its header row and the one row.
        for table in app.find(**{'class': 'JxRptTableView'}):
            got = app.get(table)
            headers = got.get('headers') or []
            rows = got.get('rows') or []
            if 'Acq. Counter' in headers and rows:
                seen['table'] = dict(zip(headers, rows[0]['cells']))
        seen['remote'] = measurement_values(client, 1)
        row = seen.get('table', {})
        count = row.get('Acq. Counter', '').strip()
        return (count.isdigit() and int(count) >= 3 and len(seen['remote']) == 5
                and all(row.get(k, '---').strip() != '---' for k in ('Current', 'Average', 'Minimum', 'Maximum'))
                and all(v.strip() != '---' for v in seen['remote'][:4]))

    try:
        app.wait_until(filled, 'the statistics of the frequency row to fill')
    except Exception:
        print('the measurement row read %r' % seen)
        raise
    print('the measurement row: %r' % seen)
    check(all(abs(si_value(v, 'Hz') - 1000.0) < 20.0 for v in seen['remote'][:4]), 'the row reads %r' % seen)
    app.shot('measurement-statistics')
    app.quit()


@journey('scopeapp', timeout=300)
def i2c_data_hold_time_of_a_conforming_bus_passes(args):
    """An analysing EV run of two acquisitions on a simulated scope playing Standard Mode I2C
    traffic with the wizard's defaults: the HTML report's data hold time row has the 0 ns minimum
    of an I2C-bus device, and the simulated hold times pass it."""
    import tempfile
    from j_scopeapp_files_ev import SIM_EV_I2C, TableRows, analyse_two_acquisitions
    app, _ = launch(args, env=SIM_EV_I2C)
    analyse_two_acquisitions(app)
    folder = tempfile.mkdtemp(prefix='scope-ev-hold-')
    app.click(app.wait_enabled(app.wait_for(name='btnSaveHtml')))
    dialog = app.wait_modal(title='Save as Html')
    app.click(app.wait_for(name='bnBrowse', within=dialog['id']))
    app.choose_file(os.path.join(folder, 'hold.html'))
    app.press(dialog, 'OK')
    page = os.path.join(folder, 'hold', 'hold.html')
    app.wait_until(lambda: os.path.exists(page), 'the report page', timeout=120)
    app.no_modal(timeout=120)
    rows = TableRows()
    with open(page, encoding='utf-8') as f:
        rows.feed(f.read())
    header = next((r for r in rows.rows if r[:3] == ['Index', 'Name', 'Description']), None)
    check(header is not None, 'the report has no summary table')
    hold = next((r for r in rows.rows if len(r) == len(header) and r[2] == 'Data hold time'), None)
    check(hold is not None, 'the summary has no data hold time row')
    values = dict(zip(header, hold))
    print('data hold time: %r' % values)
    check(si_value(values.get('Limit Min'), 's') == 0.0, 'the minimum reads %r' % values.get('Limit Min'))
    check(si_value(values.get('Min'), 's') > 0 and values.get('Result') == 'Pass',
          'hold times from %r give %r' % (values.get('Min'), values.get('Result')))
    # The window's overview tab, its titles whole ("Standard Deviation" among them).
    for tabs in app.find(**{'class': 'QTabWidget'}):
        if app.rpc('set', id=tabs.id, value='Overview').get('ok'):
            break
    overview = [t for t in app.find(**{'class': 'JxRichTextTable'})
                if 'Standard Deviation' in (app.get(t).get('headers') or [])]
    check(overview, 'no overview table with a "Standard Deviation" column')
    app.shot('ev-i2c-hold-time')
    app.quit()


@journey('scopeapp', timeout=300)
def device_choice_and_data_export_on_simulated_scopes(args):
    """Two simulated scopes: the device choice lists ZS-SIM01 as #1 and ZS-SIM02 as #2. Then
    Save As with the CSV type on the first save of the run: no waveform source is chosen yet, so
    the dialog says to choose one and OK waits for it; choosing CH 1 enables OK and the file is
    written with its column of samples."""
    import tempfile
    app, _ = launch(args, env=SIM, first_run=False)
    dialog = app.wait_modal(cls='cMultiDevDlg')
    table = app.wait_for(name='m_DevListview', within=dialog['id'])
    rows = [r['cells'] for r in app.get(table).get('rows') or []]
    app.shot('device-choice', dialog)
    check([(r[1].split(' ')[-1], r[2]) for r in rows] == [('#1', 'ZS-SIM01'), ('#2', 'ZS-SIM02')],
          'the device choice lists %r' % rows)
    pass_first_run(app)

    # A frame shown and the acquisition stopped on it.
    from j_scopeapp_remote import quick_frequency
    client = local_client(app)
    ask_text(client, 'HORIZONTAL:SCALE 1ms')
    quick_frequency(app, client)
    app.click(app.wait_enabled(app.wait_for(name='bnSaveAs')))
    dialog = app.wait_modal(title='Save As')
    types = app.wait_for(name='cbFileType', within=dialog['id'])
    app.set(types, 2)
    warning = app.wait_for(name='lbWarning', within=dialog['id'])
    ok = app.wait_for(name='bnOK', within=dialog['id'])
    app.wait_until(lambda: app.get(warning).get('text') == 'Select AT LEAST one waveform source.'
                   and not app.get(ok).get('enabled'), 'the CSV page to ask for a waveform source')
    app.shot('data-export-no-source', dialog)
    path = os.path.join(tempfile.mkdtemp(prefix='scope-csv-'), 'first.csv')
    app.click(app.wait_for(name='bnBrowse', within=dialog['id']))
    app.choose_file(path)
    app.click(app.wait_enabled(app.wait_for(name='bnCh1', within=dialog['id'])))
    app.click(app.wait_enabled(ok))
    app.wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, 'the CSV file')
    app.no_modal()
    with open(path, encoding='utf-8', errors='replace') as f:
        lines = [line.strip() for line in f if line.strip()]
    # No option chosen: one column of CH1's values (microvolts), a row a sample.
    check(len(lines) >= 1000 and all(re.match(r'^-?[0-9.]+$', line) for line in lines),
          'the CSV file holds %d lines, starting %r' % (len(lines), lines[:3]))
    app.quit()
