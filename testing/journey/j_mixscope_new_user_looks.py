"""What a new user looks at in the analyser: after a live language switch the window's tab and
every tool-bar page read as they do at a start in that language."""
from j_mixscope_window_smalls import page, widen, window_tabs
from journeys import START_TIMEOUT, answer_boxes, check, journey, launch
from language_texts import Translations, choose_language, shown

# The widgets of the tool-bar pages whose texts a person reads (a spin box shows its prefix and
# suffix words).
PAGE_CLASSES = ('QAbstractButton', 'QLabel', 'QAbstractSpinBox', 'QComboBox')
SAVE_ALL = {'en': 'Save All', 'zh_TW': '全部儲存', 'zh_CN': '全部保存'}


def switch(app, code):
    page(app, 0)  # the File page, whatever it is called
    choose_language(app, 'pbLanguage', code)
    app.wait_until(lambda: [b.get('text') for b in app.find(name='bnSaveAllFile', visible=True)] == [SAVE_ALL[code]],
                   'Save All to read %r' % SAVE_ALL[code])


def page_texts(app):
    """The shown texts of the four tool-bar pages, page by page."""
    bar = app.wait_for(**{'class': 'LaToolBar'})
    texts = {}
    for index in range(4):
        page(app, index)
        texts.update({(index,) + key: value for key, value in shown(app, bar, PAGE_CLASSES).items()})
    page(app, 0)
    return texts


def new_window(args, keep_home=False, tr=None):
    """A started program's first analyser window with one demo capture, in the language of `tr`
    (English without it)."""
    app, main = launch(args, keep_home=keep_home)
    app.click(app.wait_for(name='bnAddLA'))
    answer_boxes(app, until=lambda: app.find(name='bnLaStart', visible=True) and not app.modal(),
                 timeout=START_TIMEOUT)
    widen(app, main)
    finished = tr.one('Analysis Finished!!') if tr else 'Analysis Finished!!'
    app.click(app.wait_enabled(app.wait_for(name='bnLaStart')))
    answer_boxes(app, until=lambda: app.find(contains=finished, visible=True), timeout=START_TIMEOUT)
    # Capture Settings closed with OK: the Adv. Capture page's glitch filter shows its state.
    page(app, 1)
    app.click(app.wait_enabled(app.wait_for(name='bnZuvConfig')))
    dialog = app.wait_modal(cls='ZuvConfigDlg')
    app.click(app.find_in(dialog, name='bnOK')[0])
    app.no_modal()
    return app


@journey('mixscope', timeout=400)
def live_language_switch_reads_as_a_start(args):
    """Switched while a captured window is open, the window's tab takes the title of the new
    language, also back in English; every text of the four tool-bar pages (the glitch filter's
    state, the cursor page's move count) reads as it does when the program starts in that
    language."""
    app = new_window(args)
    english_pages = page_texts(app)
    english = window_tabs(app)
    check(english == ['Logic Analyzer-untitled1.MSW*'], 'the captured window\'s tab reads %r' % english)
    for code in ('zh_TW', 'zh_CN'):
        tr = Translations(args.source, 'apps/mixscope/lang/lang_%s.ts' % code)
        switch(app, code)
        want = [tr.one('Logic Analyzer') + '-untitled1.MSW*']
        app.wait_until(lambda: window_tabs(app) == want, 'the tab to read %r, not %r' % (want, window_tabs(app)))
    switch(app, 'en')
    app.wait_until(lambda: window_tabs(app) == english, 'the tab to read %r again, not %r' % (english, window_tabs(app)))

    switch(app, 'zh_CN')
    live = page_texts(app)
    app.shot('switched-zh_CN')
    count = [k for k in live if k[2] == 'spCursorCount']
    check(count and live[count[0]] != english_pages.get(count[0]),
          'the cursor page\'s move count still reads %r in Simplified Chinese' % (live[count[0]] if count else None,))
    # The close asks about the unsaved capture in the language chosen.
    app.quit(answers=tuple(sorted(tr.of('No'))) + ('No',))
    app = new_window(args, keep_home=True, tr=tr)
    started = page_texts(app)
    app.shot('started-zh_CN')
    differ = ['%s: %r after the switch, %r at a start' % ('/'.join(map(str, key)), live[key], started[key])
              for key in sorted(set(live) & set(started)) if live[key] != started[key]]
    check(not differ, 'the tool bar after a live switch differs from a start in Simplified Chinese: %s'
          % '; '.join(differ))
    check(len(set(live) & set(started)) > 40, 'the pages show few named texts: %d' % len(set(live) & set(started)))
    app.quit()
