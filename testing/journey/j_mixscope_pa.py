"""Journeys of the analyser program's protocol-analyser window."""
import os

from journeys import JourneyFailure, answer_boxes, check, journey, launch, plain


def open_pa_window(app):
    """Add Protocol Analyzer on the start page; returns the window's start button once it shows."""
    app.click(app.wait_for(name='bnAddPA'))
    def start():
        m = app.modal()
        if m and m.get('class') == 'cMultiDevDlg':
            # Two instruments: the dialog offers the first alone.
            ok = app.find_in(m, name='okButton', visible=True)
            if ok and ok[0]['enabled']:
                app.click(ok[0])
            return None
        if m and m.get('class') == 'QMessageBox':
            app.rpc('button', id=m['id'], text='OK')
            return None
        found = app.find(name='bnPaStart', visible=True)
        return found[0] if found and not m else None
    return app.wait_until(start, 'the protocol-analyser window\'s start button', 120)


def start_stop(app, start, stop_timeout=120):
    """Start, let it run, stop: the boxes that come (probe, demo notice) are answered."""
    app.click(app.wait_enabled(start))
    def enabled(name):
        found = app.find(name=name, visible=True)
        return bool(found and found[0]['enabled'])
    answer_boxes(app, until=lambda: enabled('bnPaStop'), timeout=120)
    app.shot('pa-capturing')
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: enabled('bnPaStart'), timeout=stop_timeout)


def pa_journey(args, env, label, stop_timeout=120):
    app, main = launch(args, env=env)
    start = open_pa_window(app)
    window = app.wait_for(**{'class': 'PASubWindow'})
    check(window is not None, 'no protocol-analyser window')
    app.shot(label + '-new-window')
    table = app.wait_for(name='tableView', visible=True)
    check(table is not None, 'the window shows no record table')
    start_stop(app, start, stop_timeout)
    app.shot(label + '-after-stop')
    # The start, demo and stop markers are rows of the table whatever the protocol decodes.
    rows = app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []
    check(len(rows) >= 2, 'the table holds no marker rows: %r' % rows[:5])
    app.quit()


@journey('mixscope')
def pa_window_demo(args):
    """A new user without an instrument adds a protocol-analyser window, starts and stops."""
    pa_journey(args, None, 'demo')


@journey('mixscope')
def pa_window_sim(args):
    """The same with two simulated analysers behind the USB layer."""
    pa_journey(args, {'JX_SIM_ANALYSER': '2'}, 'sim')


def open_protocol_dialog(app):
    """The main window's Protocol command; the protocol settings dialog once it is on top (the
    run time's boxes before it are answered)."""
    action = app.wait_for(name='actionProtocol')
    app.do('trigger', id=action['id'])
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    return app.modal()


@journey('mixscope')
def pa_protocol_dialog_sim(args):
    """With two simulated analysers, the main window's Protocol command opens the protocol
    settings dialog over the I2C window, with the I2C module's settings page shown; Cancel
    leaves the window as it was, OK keeps it on I2C and the window still captures."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': '2'})
    start = open_pa_window(app)
    window = app.wait_for(**{'class': 'PASubWindow'})
    check(window is not None, 'no protocol-analyser window')

    dialog = open_protocol_dialog(app)
    check(plain(dialog.get('title')) == 'Protocol Settings', 'the dialog is %r' % dialog.get('title'))
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('I2C' in rows, 'the dialog does not list I2C: %r' % rows)
    check(rows == sorted(rows), 'the list is not sorted by name: %r' % rows)
    page = app.find_in(dialog, name='cbSampleRate', visible=True)
    check(page, "the I2C module's settings page is not shown")
    app.shot('protocol-dialog')
    # Browsing to HID over I2C shows that module's own settings page.
    check('HID over I2C' in rows, 'the dialog does not list HID over I2C: %r' % rows)
    app.set(listed[0], 'HID over I2C')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cHIDOverI2CSetDlg'}, visible=True),
                   "the HID over I2C module's settings page")
    app.shot('protocol-dialog-hid-over-i2c')
    # And to MDIO.
    check('MDIO' in rows, 'the dialog does not list MDIO: %r' % rows)
    app.set(listed[0], 'MDIO')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cMDIOSetDlg'}, visible=True), "the MDIO module's settings page")
    app.shot('protocol-dialog-mdio')
    app.press(dialog, 'Cancel')
    answer_boxes(app)
    app.no_modal()

    dialog = open_protocol_dialog(app)
    app.press(dialog, 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    app.shot('after-protocol-ok')
    check(app.wait_for(name='tableView', visible=True) is not None, 'the window shows no record table')
    start_stop(app, start)
    rows = app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []
    check(len(rows) >= 2, 'the table holds no marker rows: %r' % rows[:5])


@journey('mixscope')
def pa_mode_dialog_sim(args):
    """Over a protocol-analyser window on a simulated analyser, the main window's "Protocol
    Configuration" command opens the operating-mode dialog; Protocol Monitor and OK change the
    toolbar's mode button."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1'})
    open_pa_window(app)
    check(app.wait_for(**{'class': 'PASubWindow'}) is not None, 'no protocol-analyser window')
    app.trigger('Protocol Configuration')
    dialog = app.wait_modal(cls='PAConfigDlg')
    check(plain(dialog.get('title')) == 'Configuration', 'the mode dialog is titled %r' % dialog.get('title'))
    check(app.find_in(dialog, name='m_OP_Realtime', visible=True), 'the dialog offers no operating modes')
    app.shot('mode-dialog', dialog)
    app.click(app.find_in(dialog, name='m_OP_Monitor', visible=True)[0])
    app.click(app.find_in(dialog, name='m_rbTrig_Stop', visible=True)[0])
    app.shot('mode-dialog-monitor', dialog)
    app.click(app.find_in(dialog, name='bnOK', visible=True)[0])
    app.no_modal()
    def monitor_mode():
        found = app.find(name='bnPaMemory', visible=True)
        return found and 'Protocol Monitor' in (found[0].get('text') or '')
    app.wait_until(monitor_mode, 'the mode button showing "Protocol Monitor"')
    app.quit()


def set_mode(app, window, mode):
    """The operating mode written into the window's protocol block (the mode dialog's result)."""
    app.do('invoke', id=window['id'], method='SetOperatingMode', arg=mode)


def mode_page(app, cls, ready, what, timeout=120):
    """Answers the boxes of the start until the mode page `cls` shows and `ready(page)` holds."""
    def shown():
        m = app.modal()
        if m and m.get('class') == 'QMessageBox':
            for text in ('OK',):
                if app.rpc('button', id=m['id'], text=text).get('ok'):
                    break
            else:
                app.rpc('close', id=m['id'])
            return None
        if m and m.get('class') == cls and ready(m):
            return m
        return None
    return app.wait_until(shown, what, timeout)


# A capture's first marker: the default mode settings repeat the runs, which marks the first run
# by its number.
START_MARKERS = ('*** Capture Started', '*** Repetitive 1 times')


def marker_texts(rows):
    """The texts of the marker rows (no time stamp) among rows: their first column after the time."""
    return [str(r['cells'][1]) for r in rows
            if len(r.get('cells') or []) > 1 and not str(r['cells'][0]).strip()]


def page_text(app, page, name):
    found = app.find_in(page, name=name)
    return found[0].get('text') if found else None


@journey('mixscope', timeout=300)
def pa_window_logger_sim(args):
    """On simulated analysers a user captures in logger mode: the page shows the part growing, its
    Stop ends the capture, the part on disk reads back in an independent reader, and (the mode's
    default "process data after capture stopped") the part opens as a window of its own, decoded,
    in place of the capture's window."""
    import glob
    import subprocess
    app, main = launch(args, env={'JX_SIM_ANALYSER': '2'})
    start = open_pa_window(app)
    window = app.wait_for(**{'class': 'PASubWindow'})
    check(window is not None, 'no protocol-analyser window')

    # ---- Logger ----
    set_mode(app, window, 1)
    app.click(app.wait_enabled(start))
    page = mode_page(app, 'cPALogger', lambda p: (page_text(app, p, 'm_FileSize') or '---') != '---',
                     'the logger page with a file size')
    app.shot('logger-page', page)
    app.click(app.find_in(page, name='m_btnStop')[0])

    # ---- The part opened as a window: its stream decoded into the tables ----
    seen = {}
    def decoded():
        seen['frames'] = [f.get('title') for f in app.find(**{'class': 'QMdiSubWindow', 'visible': True})]
        if len(seen['frames']) != 1 or app.modal():
            return None
        for table in app.find(name='tableView', visible=True):
            rows = app.get(table).get('rows') or []
            seen['rows'] = rows[:4]
            # The start and stop marker rows (no time stamp) around the decoded records.
            timed = [r for r in rows if str((r.get('cells') or [''])[0]).strip()]
            if len(rows) >= 3 and timed and not str(rows[0]['cells'][0]).strip() \
                    and not str(rows[-1]['cells'][0]).strip():
                return rows
        return None
    try:
        rows = app.wait_until(decoded, "the part's window alone, its records between two marker rows", 120)
    except JourneyFailure:
        print('last seen: %r' % seen)
        raise
    app.shot('logger-part-opened')
    # The marker rows show their words, not the status column's name for 0.
    check(marker_texts(rows[:1]) == ['*** Capture Started'] and marker_texts(rows[-1:]) == ['*** Capture Stopped'],
          'the marker rows of the opened part read %r and %r' % (rows[0]['cells'], rows[-1]['cells']))

    parts = glob.glob(os.path.join(app.home, 'Documents', '**', '*.LOG'), recursive=True)
    check(len(parts) == 1, 'logger parts on disk: %r' % parts)
    name = parts[0]
    reader = os.path.join(args.source, 'apps/mixscope/protocol/modes/tests/read_logger_part.py')
    run = subprocess.run(['/usr/bin/python3', reader, 'auto', name], capture_output=True, text=True, timeout=120)
    check(run.returncode == 0, 'the Python reader refused %s: %s %s' % (name, run.stdout, run.stderr))
    fields = dict(line.split('=', 1) for line in run.stdout.split() if '=' in line)
    check(fields.get('p0_mark') == '5894' and fields.get('p0_file_size') == fields.get('p0_length'),
          'the part reads %r' % fields)
    check(int(fields.get('p0_data', '0')) > 0, 'the part holds no stream: %r' % fields)
    check(int(fields.get('p0_prefix', '0')) > 0, 'the part carries no settings at its head: %r' % fields)
    app.quit()


@journey('mixscope')
def pa_save_reopen(args):
    """A protocol-analyser window's demo capture saved as a project and opened again in a new run:
    the reopened window lists the same rows."""
    import os
    from journeys import open_project, save_project
    app, main = launch(args)
    start = open_pa_window(app)
    start_stop(app, start)
    rows = app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []
    check(len(rows) >= 2, 'the table holds no marker rows: %r' % rows[:5])
    path = os.path.join(app.out, 'pa.MSW')
    save_project(app, path)
    app.shot('pa-saved')
    app.quit()

    app, main = launch(args)
    open_project(app, path)
    window = app.wait_for(**{'class': 'PASubWindow'})
    check(window is not None, 'the project opened no protocol-analyser window')
    table = app.wait_for(name='tableView', visible=True)
    again = app.wait_until(lambda: app.get(table).get('rows'), 'the reopened window\'s rows')
    app.shot('pa-reopened')
    # The same records at the same times.
    check(len(again) == len(rows), 'the reopened window lists %d rows, %d were saved' % (len(again), len(rows)))
    check([r['cells'][0] for r in again] == [r['cells'][0] for r in rows],
          'the reopened times %r differ from the saved %r' % (again[:5], rows[:5]))
    # The marker rows keep their words through the file.
    saved = marker_texts(rows)
    check(saved[:1] and saved[0] in START_MARKERS and '*** Demo mode' in saved and saved[-1:] == ['*** Capture Stopped'],
          'the saved window\'s markers read %r' % saved)
    check(marker_texts(again) == saved, 'the reopened markers read %r, saved %r' % (marker_texts(again), saved))
    app.quit()


@journey('mixscope', timeout=300)
def pa_window_monitor_sim(args):
    """On a simulated analyser a user chooses monitor mode in the mode dialog (wait for stop, a
    small share of the device memory), starts: the monitor page shows the memory filling; its Stop
    ends the wait, the memory is read out and the window lists the records decoded from it."""
    import struct
    # Words of the instrument's I2C engine: three frames, START, the bytes, STOP.
    def frame(*data):
        words = [1 << 11] + [1 << 12 | b << 1 for b in data] + [1 << 9]
        return b''.join(struct.pack('<I', 3 << 24 | w) for w in words)
    path = os.path.join(os.path.abspath(args.out), 'i2c_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(frame(0xA0, 0x01, 0x02) + frame(0x42, 0x10) + frame(0x43, 0x99))
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)
    check(app.wait_for(**{'class': 'PASubWindow'}) is not None, 'no protocol-analyser window')
    app.trigger('Protocol Configuration')
    dialog = app.wait_modal(cls='PAConfigDlg')
    app.click(app.find_in(dialog, name='m_OP_Monitor', visible=True)[0])
    app.click(app.find_in(dialog, name='m_rbWaitForStop', visible=True)[0])
    limit = app.find_in(dialog, name='m_cbDeviceRAM', visible=True)[0]
    if not limit.get('checked'):
        app.click(limit)
    slider = app.find_in(dialog, name='m_DeviceRAM_Slider', visible=True)[0]
    app.set(slider, slider.get('minimum', 1))
    app.shot('monitor-settings', dialog)
    app.click(app.find_in(dialog, name='bnOK', visible=True)[0])
    app.no_modal()

    app.click(app.wait_enabled(start))
    page = mode_page(app, 'cPAMonitor', lambda p: page_text(app, p, 'm_Status') == 'Capturing...',
                     'the monitor page capturing')
    def full():
        bars = app.find_in(page, name='m_DeviceMemProgress')
        return bars and bars[0].get('value') == 100
    app.wait_until(full, 'the device memory bar at 100', 120)
    app.shot('monitor-page-full', page)
    app.click(app.find_in(page, name='m_btnStop')[0])

    seen = {}
    def decoded():
        m = app.modal()
        if m:
            seen['modal'] = (m.get('class'), m.get('title'))
            return None
        for table in app.find(name='tableView', visible=True):
            rows = app.get(table).get('rows') or []
            seen['rows'] = rows[:4]
            addresses = [str(r['cells'][2]) for r in rows if len(r.get('cells') or []) > 2
                         and str(r['cells'][0]).strip() and str(r['cells'][2]).strip()]
            seen['addresses'] = addresses
            if addresses[:3] == ['50', '21', '21']:
                return rows
        return None
    try:
        rows = app.wait_until(decoded, 'the three frames decoded from the device memory', 180)
    except JourneyFailure:
        print('last seen: %r' % seen)
        raise
    app.shot('monitor-decoded')
    check(marker_texts(rows[-1:]) == ['*** Capture Stopped'], 'the last row reads %r' % rows[-1:])
    app.quit()
