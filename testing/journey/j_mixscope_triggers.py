"""Journeys of the analyser program's trigger and cursor dialogs in demo mode."""
from journeys import answer_boxes, check, journey, la_tab, la_window, launch, open_la_window, plain


# The channel labels a new logic-analyser window shows for the demo analyser.
CHANNEL_LABELS = {'CH-00', 'CH-01', 'CH-02', 'CH-03'}


def open_trigger_dialog(app, entry, cls):
    """Chooses `entry` of the Capture page's trigger menu and returns its dialog once it is the
    modal window (boxes before it are answered)."""
    la_tab(app, 'Capture')
    app.click(app.wait_enabled(app.wait_for(name='bnTrigger')))
    app.pick(entry)
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == cls)
    return app.modal()


def close_dialog(app, dialog):
    app.press(dialog, 'Cancel')
    app.no_modal()


@journey('mixscope')
def trigger_dialogs_list_labels(args):
    """The Width trigger's label list, the Single Level dialog's Label tab and the Cursor page's
    By Edge channel list hold the window's labels CH-00 .. CH-03."""
    app, main = launch(args)
    open_la_window(app)
    window = la_window(app)
    wanted = CHANNEL_LABELS

    width = open_trigger_dialog(app, 'Width', 'LaTrigWidth')
    app.shot('width-dialog')
    listed = app.find_in(width, name='cbChLabelSel')
    check(listed, 'the width dialog has no label list')
    items = [plain(t) for t in listed[0].get('items', [])]
    check(wanted <= set(items), 'the width dialog lists %r' % items)
    close_dialog(app, width)

    single = open_trigger_dialog(app, 'Single Level', 'LaTrigSingle')
    tabs = app.find_in(single, name='tbSelectType')
    check(tabs, 'the single-level dialog has no tabs')
    app.set(tabs[0], 'Label')
    table = app.find_in(single, name='tbLabelSetting')
    check(table, 'the single-level dialog has no label table')
    rows = app.wait_until(lambda: app.get(table[0]).get('rows'), 'the Label tab\'s rows')
    names = [r['cells'][0] for r in rows]
    app.shot('single-level-label-tab')
    check(wanted <= set(names), 'the Label tab lists %r' % names)
    close_dialog(app, single)

    la_tab(app, 'Cursor')
    edge = app.find_in(window, name='cbChannel')
    check(edge, 'the Cursor page has no By Edge channel list')
    entries = [plain(t) for t in edge[0].get('items', [])]
    app.shot('cursor-by-edge')
    for name in sorted(wanted):
        check(any(e.startswith(name + '(') for e in entries), 'By Edge lists %r, not %s' % (entries, name))
    app.quit()


@journey('mixscope')
def i2c_trigger_dialogs(args):
    """The Trigger menu's I2C entry opens its dialog, whose Timing Violation button opens its own;
    Cancel leaves each without a box. (The demo model offers no HID over I2C trigger.)"""
    app, main = launch(args)
    open_la_window(app)
    app.shown()
    i2c = open_trigger_dialog(app, 'I2C', 'I2C_Trigger')
    app.shot('i2c-trigger-dialog')
    app.press(i2c, 'Timing Violation')
    violation = app.wait_modal(cls='SetI2CTimingViolationDlg')
    app.shot('i2c-timing-violation-dialog')
    app.press(violation, 'Cancel')
    app.press(app.wait_modal(cls='I2C_Trigger'), 'Cancel')
    app.no_modal()
    shown = [d.get('class') for d in app.shown()]
    check(shown == ['I2C_Trigger', 'SetI2CTimingViolationDlg'], 'shown: %r' % shown)
    app.quit()
