"""The analyser program in its three interface languages."""
from journeys import answer_boxes, check, journey, launch, plain, START_TIMEOUT
from language_texts import Translations, choose_language, shown, translated_count, wait_translated


def open_la(app):
    """The start page's Add Logic Analyzer (whatever its text), and the window's Go button."""
    app.click(app.wait_for(name='bnAddLA'))
    answer_boxes(app, until=lambda: app.find(name='bnLaStart', visible=True) and not app.modal(),
                 timeout=START_TIMEOUT)
    return app.wait_for(**{'class': 'LaToolBar'})


def page(app, index):
    """The tool-bar page at `index` (File, Capture, Adv. Capture, Cursor)."""
    bar = app.wait_for(**{'class': 'QTabBar', 'within': app.wait_for(**{'class': 'LaToolBar'})['id']})
    app.set(bar, bar['items'][index])


def open_width_trigger(app, tr):
    """The Capture page's trigger menu, its Width entry, and the dialog once it is on top."""
    page(app, 1)
    app.click(app.wait_enabled(app.wait_for(name='bnTrigger')))
    app.pick('Width' if tr is None else tr.one('Width'))
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'LaTrigWidth')
    dialog = app.modal()
    texts = shown(app, dialog)
    texts[('title',)] = (plain(dialog.get('title')), ())
    return dialog, texts


def close(app, dialog, text):
    app.press(dialog, text)
    app.no_modal()
    page(app, 0)


def check_same(app, english, tr, what, within=None):
    """The texts shown now against `english`: each in the form of `tr` (English with None)."""
    wait_translated(app, english, tr, what, within)


@journey('mixscope', timeout=600)
def analyser_languages_switch_and_back(args):
    """The File page's language menu switches the tool bar at once to Traditional or Simplified
    Chinese, and the program started again in that language shows the main window, the
    logic-analyser window and the Width trigger dialog with the texts of the translation source
    of that form; switched back to English, the next start shows every text as it was."""
    forms = {code: Translations(args.source, 'apps/mixscope/lang/lang_%s.ts' % code) for code in ('zh_TW', 'zh_CN')}
    app, main = launch(args)
    bar = open_la(app)
    app.shot('english')
    english = shown(app)
    buttons = shown(app, bar, ('QAbstractButton',))
    dialog, english_dialog = open_width_trigger(app, None)
    close(app, dialog, 'Cancel')

    for code, tr in forms.items():
        check(translated_count(english, tr) > 20, '%s: the window shows few texts the form changes' % code)
        choose_language(app, 'pbLanguage', code)
        wait_translated(app, buttons, tr, 'the tool bar in %s' % code, bar, ('QAbstractButton',))
        app.shot('switched-' + code)
        app.quit()
        app, main = launch(args, keep_home=True)
        bar = open_la(app)
        check_same(app, english, tr, 'the windows started in %s' % code)
        app.shot('started-' + code)
        dialog, texts = open_width_trigger(app, tr)
        app.shot('width-trigger-' + code, dialog)
        check_same(app, english_dialog, tr, 'the Width dialog in %s' % code, dialog)
        close(app, dialog, tr.one('Cancel'))

    choose_language(app, 'pbLanguage', 'en')
    wait_translated(app, buttons, None, 'the tool bar in English again', bar, ('QAbstractButton',))
    app.quit()
    app, main = launch(args, keep_home=True)
    open_la(app)
    check_same(app, english, None, 'the windows started in English again')
    app.shot('english-again')
    app.quit()
