"""Journeys of the analyser program's protocol-analyser window."""
from journeys import answer_boxes, check, journey, launch, plain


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
