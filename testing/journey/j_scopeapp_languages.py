"""The oscilloscope program in its three interface languages."""
import os

from journeys import JourneyFailure, check, journey, launch, plain
from png_pixels import read_png
from language_texts import Translations, shown, translated_count, wait_translated
from language_texts import choose_language as pick_language

SIM = {'JX_SIM_SCOPE': '1', 'JX_SIM_SCOPE_MODEL': '504'}
# The buttons whose texts the form sets once, untranslated.
ONCE = ('bnAutoset', 'bnDefault', 'bnClear', 'bnForceTrig')


def choose_language(app, code):
    """The File / Settings page's language button, and the flag of `code` in its menu."""
    show_page(app, None, 'File / Settings')
    pick_language(app, 'bnLang', code)


def show_page(app, tr, english):
    """The ribbon page whose English name is `english`, by its place (its name is in whatever
    language is shown)."""
    tabs = app.wait_for(name='tabWidget')
    items = app.get(tabs).get('items', [])
    app.set(tabs, items[PAGES.index(english)])


PAGES = ['File / Settings', 'Display', 'Measurement & Analysis', 'Electrical Validation', 'Cursor', 'Acquire',
         'Utility', 'Demo']


def ev_settings(app, tr):
    """The Electrical Validation page's EV button: its settings dialog once it is on top."""
    show_page(app, tr, 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnEV')))
    return app.wait_modal(cls='EVSettings_UI')


def measurement_dialog(app, tr):
    """Measurement & Analysis > Measurement: the dialog with the page of its first type."""
    show_page(app, tr, 'Measurement & Analysis')
    app.click(app.wait_enabled(app.wait_for(name='btnMeasurement')))
    return app.wait_modal(cls='JxMeasSettings')


def dialog_texts(app, dialog):
    texts = shown(app, dialog)
    texts[('title',)] = (plain(dialog.get('title')), ())
    return texts


def trigger_types(app):
    """The items of the trigger type menu (closed again without a choice)."""
    app.click(app.wait_for(name='bnTrigType'))
    menu = app.popup()
    items = [plain(a.get('text')) for a in app.do('children', id=menu['id'], **{'class': 'QAction'})['found']]
    app.do('close', id=menu['id'])
    app.wait_until(lambda: not app.windows().get('popup'), 'the trigger type menu to close')
    return items


# The run buttons, the language label and the EV page's run pictures (shown in EV mode) show
# pictures with a word drawn in them, no text.
WORDED = ('bnRunStop', 'bnSingle', 'lbLang', 'bnFreeRunEV', 'lbFreeRunEV', 'bnRunStopEV', 'lbRunStopEV')


def worded_pictures(app, label):
    """What the worded pictures show now, read from grabs of their widgets."""
    seen = {}
    for name in WORDED:
        path = os.path.join(app.out, 'picture-%s-%s.png' % (name, label))
        check(app.rpc('grab', id=app.wait_for(name=name, visible=None)['id'], path=path).get('ok'), 'no grab of %s' % name)
        seen[name] = read_png(path)
    return seen


def wait_pictures(app, before, label, same):
    """Waits until every worded picture is the one of `before` (same) or another (not same)."""
    last = []
    def settled():
        now = worded_pictures(app, label)
        last[:] = [n for n in WORDED if (now[n] == before[n]) != same]
        return now if not last else None
    what = 'the run and language pictures %s (%s)' % ('as in English' if same else 'in the new language', label)
    try:
        app.wait_until(settled, what)
    except JourneyFailure as failure:
        raise JourneyFailure('%s; not so: %s' % (failure, ', '.join(last)))


@journey('scopeapp', timeout=400)
def scope_languages_switch_and_back(args):
    """The language menu switches the program to Traditional and to Simplified Chinese: the
    main window's ribbon and panels, the trigger type menu, the EV settings dialog and the
    measurement dialog with its type's page show the texts of the translation source of that
    form, and the Run, Single, Language and EV run pictures
    their words in that form; English brings every text and picture back as it was."""
    forms = {code: Translations(args.source, 'apps/scopeapp/lang/dso_lang_%s.ts' % code) for code in ('zh_TW', 'zh_CN')}
    app, main = launch(args, env=SIM)
    show_page(app, None, 'File / Settings')
    app.shot('english')
    english = shown(app)
    english_types = [(t, ()) for t in trigger_types(app)]
    english_pictures = worded_pictures(app, 'en')
    dialog = ev_settings(app, None)
    english_ev = dialog_texts(app, dialog)
    app.rpc('close', id=dialog['id'])
    app.no_modal()
    dialog = measurement_dialog(app, None)
    english_meas = dialog_texts(app, dialog)
    app.rpc('close', id=dialog['id'])
    app.no_modal()

    for code, tr in forms.items():
        check(translated_count(english, tr) > 20, '%s: the window shows few texts the form changes' % code)
        choose_language(app, code)
        show_page(app, tr, 'File / Settings')
        wait_translated(app, english, tr, 'the window in %s' % code, kept=ONCE)
        wait_pictures(app, english_pictures, code, same=False)
        app.shot('main-' + code)
        types = [(t, ()) for t in trigger_types(app)]
        check(len(types) == len(english_types), 'the trigger type menu in %s has %d entries, %d in English: %r' % (code, len(types), len(english_types), [t for t, _ in types]))
        wrong = [(a, b) for (a, _), (b, _) in zip(english_types, types) if tr.changes(a) and b not in tr.of(a)]
        check(not wrong, 'the trigger types in %s: %r' % (code, wrong))
        dialog = ev_settings(app, tr)
        app.shot('ev-settings-' + code, dialog)
        wait_translated(app, english_ev, tr, 'the EV settings in %s' % code, dialog)
        app.rpc('close', id=dialog['id'])
        app.no_modal()
        dialog = measurement_dialog(app, tr)
        app.shot('measurement-' + code, dialog)
        wait_translated(app, english_meas, tr, 'the measurement dialog and its page in %s' % code, dialog)
        app.rpc('close', id=dialog['id'])
        app.no_modal()

    choose_language(app, 'en')
    show_page(app, None, 'File / Settings')
    wait_translated(app, english, None, 'the window in English again')
    wait_pictures(app, english_pictures, 'en-again', same=True)
    check([(t, ()) for t in trigger_types(app)] == english_types, 'the trigger types in English again')
    app.shot('english-again')
    app.quit()
