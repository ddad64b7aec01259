"""Journeys of a new user's first files in demo mode: Save As with the name the program proposes,
and a log to disk that the demo instrument has no data for."""
import glob
import os

from journeys import (answer_boxes, check, demo_capture, journey, la_tab, la_window, launch, open_la_window,
                      project_length)
from project_file import read_project


@journey('mixscope')
def demo_save_as_proposed_name(args):
    """File > Save As > OK with the proposed "untitled<n>.MSW" saves the capture in the working
    folder chosen at the first start."""
    app, main = launch(args)
    open_la_window(app)
    demo_capture(app)
    la_tab(app, 'File')
    app.click(app.wait_enabled(app.wait_for(name='bnSaveAsFile', visible=True)))
    dialog = app.wait_modal(cls='SaveAsSettingDlg')
    proposed = app.get(app.find_in(dialog, name='cbFileDir')[0]).get('text')
    app.shot('save-as-proposed', dialog)
    base = os.path.basename(proposed)
    check(os.path.isabs(proposed) and base.startswith('untitled') and base.endswith('.MSW'),
          'Save As proposes %r' % proposed)
    folder = os.path.dirname(proposed)
    check(os.path.isdir(folder) and folder.startswith(app.home), 'the proposed folder %r is no working folder '
          'under the home folder %r' % (folder, app.home))
    app.shown()
    app.press(dialog, 'OK')
    said = answer_boxes(app, until=lambda: os.path.exists(proposed) and os.path.getsize(proposed) > 16
                        and project_length(proposed) == os.path.getsize(proposed))
    check(not [s for s in said if 'does not exist' in s], 'Save As refused its own proposal: %r' % said)
    w = read_project(proposed)['waveform']
    check(w['sample_count'] > 100, 'the saved capture holds %d samples' % w['sample_count'])
    app.shot('saved-as')
    app.quit()


@journey('mixscope')
def demo_logger_says_it_has_no_data(args):
    """Capture Settings > Stream to PC HDD (Logger) in demo mode, then Go: a box says that demo
    mode has no logger data, no logger file is written and no window opens one."""
    app, main = launch(args)
    go = open_la_window(app)
    app.click(app.wait_for(name='bnZuvConfig', visible=True))
    dialog = app.wait_modal(cls='ZuvConfigDlg')
    app.click(app.wait_for(name='raStreamPCHDD', visible=True))
    folder = app.get(app.find_in(dialog, name='lbLoggerDir')[0]).get('text')
    app.shot('logger-chosen', dialog)
    app.click(app.wait_for(name='bnOK', text='OK'))
    app.no_modal()

    said = []

    def logger_box():
        """The box about the logger; the demo notices before it are answered."""
        m = app.modal()
        if not m or m.get('class') != 'QMessageBox':
            return None
        said.append(m.get('message') or '')
        if 'Demo mode has no logger data' in said[-1]:
            return m
        app.rpc('button', id=m['id'], text='OK')
        return None
    app.click(app.wait_enabled(go))
    box = app.wait_until(logger_box, 'a box saying that demo mode has no logger data (boxes seen: %r)' % said)
    app.shot('logger-box', box)
    app.rpc('button', id=box['id'], text='OK')
    answer_boxes(app)
    app.wait_enabled(go)
    app.shot('logger-refused')
    files = glob.glob(os.path.join(folder, 'LogLA_*')) if folder else []
    check(not files, 'the demo run left logger files %r' % files)
    windows = app.find(**{'class': 'LaSubWindow'})
    check(len(windows) == 1 and windows[0]['id'] == la_window(app)['id'],
          'a window opened for the log: %r' % windows)
    app.quit()
