"""What a new user looks at in the analyser: after a live language switch the window's tab and
every tool-bar page read as they do at a start in that language; on the simulated bus traffic
the tables show their times whole, the protocol analyser's first capture its records under
their own columns, and the I2C page's preview the bus clock."""
import re

from j_mixscope_window_smalls import page, widen, window_tabs
from journeys import START_TIMEOUT, answer_boxes, check, demo_capture, journey, launch, open_la_window, plain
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


SIM_BUS = {'JX_SIM_ANALYSER': '2', 'JX_SIM_LA_SIGNALS': 'bus'}


def cut_cells(table):
    """The cells of a table shown cut, as 'row/column: text'."""
    return ['%d/%d: %s' % (c['row'], c['column'], c['text']) for c in table.get('cut') or []]


@journey('mixscope', timeout=420)
def sim_bus_times_whole_and_clock_found(args):
    """On the simulated analysers' bus traffic: the analyser window's transition table shows its
    times whole; the protocol analyser's first capture lists the I2C records under the columns
    they are laid out for (the Error column, and the legend "* = NACK" under Information), no
    time cut before its duration, and the I2C page's clock preview finds the clock of the bursts."""
    from j_mixscope_pa_sim_bus import add_pa_and_choose, enabled, writes
    app, main = launch(args, env=SIM_BUS)
    open_la_window(app)
    widen(app, main)
    demo_capture(app)
    table = app.get(app.wait_for(name='tvTableView', visible=True))
    check(table.get('rows') and table['headers'][0].startswith('Timestamp'), 'no transition table: %r' % table.get('headers'))
    check(not cut_cells(table), 'the transition table cuts %s' % '; '.join(cut_cells(table)[:6]))
    app.shot('transition-table')
    app.trigger('Close')
    answer_boxes(app, answers=('No', "Don't Save", 'OK'), until=lambda: not app.find(**{'class': 'LaSubWindow'}))

    add_pa_and_choose(app, 'okButton')
    def ready():
        answer_boxes(app)
        found = app.find(name='bnPaStart', visible=True)
        return found[0] if found and found[0]['enabled'] and not app.modal() else None
    app.click(app.wait_until(ready, "the protocol-analyser window's Go", 120))
    answer_boxes(app, until=lambda: enabled(app, 'bnPaStop'), timeout=120)
    def listed():
        found = app.find(name='tableView', visible=True)
        return len(writes((app.get(found[0]).get('rows') or []) if found else [])) >= 6
    app.wait_until(listed, 'three periods of the I2C writes', 120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: enabled(app, 'bnPaStart'), timeout=120)
    table = app.get(app.wait_for(name='tableView', visible=True))
    app.shot('pa-records')
    headers = table.get('headers') or []
    check(headers[-2:] == ['Error', 'Information'], 'the first capture shows the columns %r' % headers)
    legend = [r['cells'] for r in table['rows'] if r['cells'][0].strip() and not r['cells'][1].strip()]
    check(legend and legend[0][-1] == '* = NACK', 'the legend row reads %r' % (legend[:1],))
    check(not cut_cells(table), 'the record table cuts %s' % '; '.join(cut_cells(table)[:6]))

    protocol = [w for w in app.find(visible=True, **{'class': 'QToolButton'}) if plain(w.get('text')) == 'Protocol']
    check(protocol, 'no Protocol button')
    app.click(protocol[0])
    dialog = app.wait_modal(cls='RQT_PAProtocolDlg')
    rate = {}
    def measured():
        found = app.find_in(dialog, name='m_Freq', visible=True)
        rate['text'] = app.get(found[0]).get('text') if found else None
        return rate['text'] and re.match(r'\d+ KHz', rate['text'])
    app.wait_until(measured, 'the I2C clock preview to find a rate (last %r)' % rate.get('text'))
    # SCL high and low 8 steps of 160 ns each: 390.6 kHz.
    check(rate['text'] == '390 KHz', 'the I2C clock reads %r' % rate['text'])
    app.shot('i2c-clock', dialog)
    app.click(app.find_in(dialog, name='bnCancel')[0] if app.find_in(dialog, name='bnCancel') else
              [w for w in app.find_in(dialog, visible=True, **{'class': 'QPushButton'}) if plain(w.get('text')) == 'Cancel'][0])
    app.no_modal()
    app.quit()
