"""A new user's analyser windows: the language button shows the flag of the language chosen, in
both Chinese forms and back in English, with pictures of both tool bars in each (their button
texts whole in a window wide enough for them); a window's tab names its saved file without the
folder; a window added after the saved one closed takes a name of its own."""
import os

from j_mixscope_pa import open_pa_window
from journeys import answer_boxes, check, demo_capture, journey, la_tab, launch, open_la_window, save_project
from language_texts import choose_language
from png_pixels import read_png

CHINESE = (('zh_TW', '全部儲存'), ('zh_CN', '全部保存'))


def flag(app, label):
    """The pixels of the File page's language button."""
    button = app.wait_for(name='pbLanguage')
    path = os.path.join(app.out, 'flag-%s.png' % label)
    app.do('grab', id=button['id'], path=path)
    return read_png(path)


def switch(app, code, save_all):
    """The language menu's flag of `code`; waits until Save All reads `save_all`."""
    choose_language(app, 'pbLanguage', code)
    app.wait_until(lambda: [b.get('text') for b in app.find(name='bnSaveAllFile', visible=True)] == [save_all],
                   'Save All to read %r' % save_all)


def page(app, index):
    """The tool-bar page at `index`, whatever the language names it."""
    bar = app.wait_for(**{'class': 'QTabBar', 'within': app.wait_for(**{'class': 'LaToolBar'})['id']})
    app.set(bar, bar['items'][index])


def widen(app, main):
    """The main window out of its maximised state, wide enough for a tool bar page's buttons (the
    offscreen screen is 800 pixels wide)."""
    app.do('invoke', id=main['id'], method='showNormal')
    app.do('resize', id=main['id'], width=1700, height=900)


def window_tabs(app):
    """The texts of the window area's tabs, one per analyser window (not a tool bar's pages)."""
    pages = {b.id for bar in app.find(**{'class': 'LaToolBar'})
             for b in app.find_in(bar, **{'class': 'QTabBar'})}
    bars = [b for b in app.find(**{'class': 'QTabBar', 'visible': True}) if b.id not in pages]
    return bars[0].get('items') if bars else []


@journey('mixscope', timeout=300)
def window_flags_tabs_and_names(args):
    """The flag follows the language chosen; after a save the tab shows the file's name alone and
    the File page's Open lists it; closing the saved window and adding one gives untitled2.MSW,
    not the saved file's name."""
    app, main = launch(args)
    open_la_window(app)
    widen(app, main)
    check(window_tabs(app) == ['Logic Analyzer-untitled1.MSW'], 'the first window\'s tab reads %r' % window_tabs(app))
    demo_capture(app)
    la_tab(app, 'File')
    english = flag(app, 'en')
    app.shot('file-en')
    shown = {}
    for code, save_all in CHINESE:
        switch(app, code, save_all)
        shown[code] = flag(app, code)
        check(shown[code] != english, 'the language button still shows the English flag in %s' % code)
        app.shot('file-' + code)
    check(shown['zh_TW'] != shown['zh_CN'], 'both Chinese forms show the same flag')
    switch(app, 'en', 'Save All')
    check(flag(app, 'en-again') == english, 'back in English the language button shows another flag')

    # The saved file keeps its name where a new window's would have been proposed.
    path = os.path.join(args.out, 'untitled1.MSW')
    save_project(app, path)
    tabs = window_tabs(app)
    check(tabs == ['Logic Analyzer-untitled1.MSW'], 'after the save the tab reads %r' % tabs)
    app.shot('saved')
    # The File page's Open offers the saved file among the recent ones.
    app.click(app.wait_for(name='bnOpenFile'))
    recent = app.pick('Recent Files')
    check(recent is not None, 'the open-file menu has no recent files')
    entries = [a.get('text') for a in app.find_in(recent, **{'class': 'QAction'}) if a.get('text')]
    check(any(e.startswith('[LA] ') and e.endswith('untitled1.MSW') for e in entries),
          'the recent files offer %r' % entries)
    app.do('dismiss', id=recent['id'])
    app.do('dismiss', id=app.popup()['id'])
    app.wait_until(lambda: not app.windows().get('popup'), 'the open-file menu to close')
    app.trigger('Close')
    answer_boxes(app, until=lambda: not app.find(**{'class': 'LaSubWindow'}))
    open_la_window(app)
    tabs = window_tabs(app)
    check(tabs == ['Logic Analyzer-untitled2.MSW'], 'the window added after the saved one closed reads %r' % tabs)

    # The protocol analyser's tool bar in the three languages (one instrument: one window).
    app.trigger('Close')
    answer_boxes(app, until=lambda: not app.find(**{'class': 'LaSubWindow'}))
    open_pa_window(app)
    widen(app, main)
    app.shot('pa-en')
    for code, save_all in CHINESE:
        page(app, 0)
        switch(app, code, save_all)
        page(app, 1)
        app.shot('pa-' + code)
    app.quit()
