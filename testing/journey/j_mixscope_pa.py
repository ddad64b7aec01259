"""Journeys of the analyser program's protocol-analyser window."""
import os

from journeys import answer_boxes, check, journey, launch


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


def page_text(app, page, name):
    found = app.find_in(page, name=name)
    return found[0].get('text') if found else None


@journey('mixscope', timeout=300)
def pa_window_logger_sim(args):
    """On simulated analysers a user captures in logger mode: the page shows the part growing,
    its Stop ends the capture, and the part on disk reads back in an independent reader."""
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
    box = app.wait_modal(title='Log completed')
    message = box.get('message') or ''
    check(message.startswith('File name:\n') and message.endswith('\n Show the file in folder ?'),
          'the completion box says %r' % message)
    name = message[len('File name:\n'):-len('\n Show the file in folder ?')]
    app.shot('logger-completed', box)
    app.press(box, 'No')
    app.no_modal()
    check(os.path.isfile(name), 'the logger part %s is not on disk' % name)
    reader = os.path.join(args.source, 'apps/mixscope/protocol/modes/tests/read_logger_part.py')
    run = subprocess.run(['/usr/bin/python3', reader, 'auto', name], capture_output=True, text=True, timeout=120)
    check(run.returncode == 0, 'the Python reader refused %s: %s %s' % (name, run.stdout, run.stderr))
    fields = dict(line.split('=', 1) for line in run.stdout.split() if '=' in line)
    check(fields.get('p0_mark') == '5894' and fields.get('p0_file_size') == fields.get('p0_length'),
          'the part reads %r' % fields)
    check(int(fields.get('p0_data', '0')) > 0, 'the part holds no stream: %r' % fields)
    rows = app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []
    texts = [' '.join(str(c) for c in r.get('cells', [])) for r in rows]
    check(any('*** File: ' + name in t for t in texts), 'no marker row names the part: %r' % texts[:6])

    app.quit()
