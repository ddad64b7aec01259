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


def move_to_menu(app):
    """The entries of the Cursor page's Move To menu (closed again without a choice)."""
    page(app, 3)
    app.click(app.wait_enabled(app.wait_for(name='bnMoveTo')))
    menu = app.popup()
    items = [plain(a.get('text')) for a in app.do('children', id=menu['id'], **{'class': 'QAction'})['found']
             if plain(a.get('text')) and a.get('visible', True)]
    app.do('close', id=menu['id'])
    app.wait_until(lambda: not app.windows().get('popup'), 'the Move To menu to close')
    page(app, 0)
    return items


def move_types(app):
    """The items of the waveform search's move-type list, shown or not."""
    return [plain(i) for i in app.wait_for(name='cbMoveType', visible=None).get('items') or ()]


def check_switched(app, english, now, tr, what):
    """Menu entries or list items shown now against their English: each the form `tr` gives it
    (a cursor entry, made of "Cursor" and its letter, no longer English); English again with tr
    None."""
    check(len(now) == len(english), '%s has %d entries, %d in English: %r' % (what, len(now), len(english), now))
    if tr is None:
        check(now == english, '%s in English again: %r, not %r' % (what, now, english))
        return
    wrong = [(a, b) for a, b in zip(english, now)
             if (a.startswith('Cursor ') and b == a) or (not a.startswith('Cursor ') and tr.changes(a) and b not in tr.of(a))]
    check(not wrong, '%s not switched: %r' % (what, wrong))


def check_same(app, english, tr, what, within=None):
    """The texts shown now against `english`: each in the form of `tr` (English with None)."""
    wait_translated(app, english, tr, what, within)


@journey('mixscope', timeout=600)
def analyser_languages_switch_and_back(args):
    """The File page's language menu switches the tool bar, its Move To menu and the waveform
    search's lists at once to Traditional or Simplified Chinese, and the program started again in that language shows the main window, the
    logic-analyser window and the Width trigger dialog with the texts of the translation source
    of that form; switched back to English, the next start shows every text as it was."""
    forms = {code: Translations(args.source, 'apps/mixscope/lang/lang_%s.ts' % code) for code in ('zh_TW', 'zh_CN')}
    app, main = launch(args)
    bar = open_la(app)
    app.shot('english')
    english = shown(app)
    buttons = shown(app, bar, ('QAbstractButton',))
    english_menu, english_types = move_to_menu(app), move_types(app)
    dialog, english_dialog = open_width_trigger(app, None)
    close(app, dialog, 'Cancel')

    for code, tr in forms.items():
        check(translated_count(english, tr) > 20, '%s: the window shows few texts the form changes' % code)
        choose_language(app, 'pbLanguage', code)
        wait_translated(app, buttons, tr, 'the tool bar in %s' % code, bar, ('QAbstractButton',))
        check_switched(app, english_menu, move_to_menu(app), tr, 'the Move To menu switched to %s' % code)
        check_switched(app, english_types, move_types(app), tr, 'the search move types switched to %s' % code)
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
    check_switched(app, english_menu, move_to_menu(app), None, 'the Move To menu')
    check_switched(app, english_types, move_types(app), None, 'the search move types')
    app.quit()
    app, main = launch(args, keep_home=True)
    open_la(app)
    check_same(app, english, None, 'the windows started in English again')
    app.shot('english-again')
    app.quit()
