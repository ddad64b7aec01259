"""Journeys of an analyser that a window already holds: the device choice of a further Add Logic
Analyzer or Add Protocol Analyzer shows it in use and will not take it, and with one analyser,
whose choice shows no dialog, the program says so instead of opening a second window on it."""
from j_mixscope_sim import add_la_window
from journeys import answer_boxes, check, journey, launch


def device_rows(app, dialog):
    """The rows of the choice's single-device table, as {cells, checked, disabled}."""
    tables = app.find_in(dialog, name='m_DevListview')
    check(tables, 'the device choice has no device table')
    return app.get(tables[0]).get('rows') or []


def choice_of_held_devices(app, button, label):
    """Clicks `button` (Add Logic Analyzer or Add Protocol Analyzer) while a window holds both
    analysers: the choice lists both as in use, ticks neither and keeps OK off; it is cancelled."""
    app.click(app.wait_until(lambda: ([w for w in app.find(name=button, visible=True) if w.get('enabled')]
                                      or [None])[0], 'the %s button' % button))
    dialog = app.wait_modal(cls='cMultiDevDlg')
    rows = app.wait_until(lambda: device_rows(app, dialog) or None, 'the rows of the device choice')
    app.shot('%s-devices-in-use' % label)
    check(len(rows) == 2, 'the device choice lists %r' % rows)
    for row in rows:
        check(row['cells'][2].endswith('(In use)'), 'a device the stacked window holds is not shown in use: %r' % row)
        check(row.get('disabled') and not row.get('checked'), 'a device in use can still be chosen: %r' % row)
    ok = app.find_in(dialog, name='okButton')
    check(ok and not app.get(ok[0]).get('enabled'), 'OK takes a device that is in use')
    raw = app.find_in(dialog, name='raStack')
    check(raw and not app.get(raw[0]).get('enabled'), 'Stack Mode is offered over devices in use')
    app.click(app.find_in(dialog, name='CancelButton')[0])
    app.no_modal()


@journey('mixscope', timeout=600)
def add_window_on_stacked_analysers(args):
    """A stacked window on both simulated analysers; then Add Logic Analyzer and Add Protocol
    Analyzer each show both analysers in use and cannot take them."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': '2'})
    add_la_window(app, stack=True)
    choice_of_held_devices(app, 'bnAddLA', 'add-la')
    answer_boxes(app)
    choice_of_held_devices(app, 'bnAddPA', 'add-pa')
    answer_boxes(app)
    app.quit()


@journey('mixscope', timeout=600)
def add_window_on_the_one_analyser(args):
    """With one simulated analyser, which a window holds, a second Add Logic Analyzer says that the
    device is in use and opens no second window on it."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1'})
    app.click(app.wait_for(name='bnAddLA', visible=True))
    answer_boxes(app, until=lambda: app.find(name='bnLaStart', visible=True))
    windows = len(app.find(name='bnLaStart'))
    app.click(app.wait_until(lambda: ([w for w in app.find(name='bnAddLA', visible=True) if w.get('enabled')]
                                      or [None])[0], 'the Add Logic Analyzer button'))
    box = app.wait_modal(title='Device List')
    app.shot('one-analyser-in-use')
    check('in use by another window' in (box.get('message') or ''), 'the box says %r' % box.get('message'))
    said = answer_boxes(app)
    check(len(said) == 1, 'boxes after the refusal: %r' % said)
    check(len(app.find(name='bnLaStart')) == windows, 'a second window opened on the analyser in use')
    app.quit()
