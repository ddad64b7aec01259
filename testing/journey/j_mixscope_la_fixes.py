"""Journeys of a new user of the analyser window: timing-check files from the installed examples,
the measurement report beside decodes, decoder dialogs on the right-clicked channel and the label
panel closing as a pop-up does, and the transition table keeping its rows when a parallel bus is
added on a four-channel capture."""
import csv
import os

from journeys import (answer_boxes, check, demo_capture, journey, la_tab, launch, open_la_window, open_label_menu,
                      open_project, save_project, waveform_area)


def examples_folder(args):
    return os.path.realpath(os.path.join(os.path.dirname(args.bin), '..', 'examples', 'timing-check'))


def shown(app, name):
    found = app.find(name=name)
    return bool(found) and found[0].get('visible')


def report_rows(app, name):
    table = app.find(name=name)
    return (app.get(table[0]).get('rows') or []) if table else []


def add_decode(app, entry, row):
    """Add Protocol Decode > entry on label `row`; returns its settings dialog."""
    open_label_menu(app, row)
    app.pick('Add Protocol Decode', entry)
    return app.wait_modal()


def channel_spins(app, dialog):
    return [w for w in app.find_in(dialog, **{'class': 'QSpinBox', 'visible': True})]


@journey('mixscope', timeout=300)
def timing_check_from_example(args):
    """Adv. Capture > Timing Check opens in the installed examples; the serial-bus example chosen,
    a demo capture is checked against it and the timing report lists every check with a result."""
    folder = examples_folder(args)
    example = os.path.join(folder, 'serial_bus_timing.csv')
    check(os.path.exists(example), 'no example installed at %s' % example)
    app, main = launch(args)
    open_la_window(app)
    la_tab(app, 'Adv. Capture')
    app.click(app.wait_enabled(app.wait_for(name='bnTimingCheck', visible=True)))
    dialog = app.wait_until(lambda: (app.find(**{'class': 'QFileDialog', 'visible': True}) or [None])[0],
                            'the timing-check file chooser')
    app.shot('timing-chooser', dialog)
    check(os.path.realpath(app.get(dialog).get('directory', '')) == folder,
          'the chooser opened in %r, the examples are in %s' % (app.get(dialog).get('directory'), folder))
    app.choose_file(example)
    said = answer_boxes(app, until=lambda: shown(app, 'tbTimingReport'))
    check(not said, 'the example file was refused: %r' % said)
    names = [r[0] for r in csv.reader(l for l in open(example) if not l.startswith('//'))
             if len(r) > 4 and r[4].startswith('CHA_')]
    la_tab(app, 'Capture')
    demo_capture(app)
    seen = {}
    def checked():
        seen['rows'] = [r['cells'] for r in report_rows(app, 'tbTimingReport')]
        text = ' '.join(' '.join(c) for c in seen['rows'])
        return all(n in text for n in names) and ('PASS' in text.upper() or 'FAIL' in text.upper())
    try:
        app.wait_until(checked, 'the timing report of the example\'s checks %r' % names)
    finally:
        app.shot('timing-report')
    app.quit()


@journey('mixscope', timeout=300)
def meas_report_beside_decode(args):
    """With a decode in the window the measurement-report button shows the measurement table, and
    it stays shown while the decode and the measurements finish; the decode report comes back from
    its own button."""
    app, main = launch(args)
    open_la_window(app)
    demo_capture(app)
    dialog = add_decode(app, 'I2C', 0)
    app.press(dialog, 'OK')
    app.no_modal()
    app.wait_until(lambda: shown(app, 'tvReport') or app.find(name='tvTableView', visible=True), 'the decode report')
    app.shot('decode-report')
    app.click(app.wait_enabled(app.wait_for(name='tbMeasRpt', visible=True)))
    state = {}
    def meas_shown():
        state['meas'] = shown(app, 'tbMeasReport')
        state['rows'] = len(report_rows(app, 'tbMeasReport'))
        return state['meas'] and state['rows'] > 0
    app.wait_until(meas_shown, 'the measurement report (saw %r)' % state)
    app.shot('meas-report')
    # A capture with the decode in the window: the decode runs again after it.
    demo_capture(app)
    app.click(app.wait_enabled(app.wait_for(name='tbMeasRpt', visible=True)))
    app.wait_until(meas_shown, 'the measurement report after a capture (saw %r)' % state)
    # The project saved and opened again, its decode with it.
    path = os.path.join(args.out, 'decoded.MSW')
    save_project(app, path)
    app.quit()
    app, main = launch(args)
    open_project(app, path)
    app.wait_until(lambda: app.find(name='tvTableView', visible=True), 'the reopened decode report')
    app.shot('reopened')
    print('reopened: meas', shown(app, 'tbMeasReport'), [b.get('enabled') for b in app.find(name='tbMeasRpt')])
    app.click(app.wait_enabled(app.wait_for(name='tbMeasRpt', visible=True)))
    app.wait_until(meas_shown, 'the measurement report of the reopened project (saw %r)' % state)
    app.shot('meas-report-reopened')
    app.quit()


def label_point(app, row):
    """The middle of the row-th label shown whole in the waveform view, in the view's coordinates."""
    area = waveform_area(app)
    top = area['geometry'][1]
    labels = app.wait_until(lambda: sorted(
        (w for w in app.find_in(area, **{'class': 'ChannelLabel', 'visible': True})
         if w['geometry'][1] >= top + 30 and w['geometry'][1] + w['geometry'][3] <= top + area['geometry'][3]),
        key=lambda w: w['geometry'][1]), 'the labels of the waveform view')
    g = labels[min(row, len(labels) - 1)]['geometry']
    return area, g[0] - area['geometry'][0] + g[2] // 3, g[1] - top + g[3] // 2


def label_panel(app):
    return (app.find(**{'class': 'LaChannelSetting', 'visible': True}) or [None])[0]


def open_label_panel(app, row):
    """Clicks the row-th label; returns the label panel it opens and the label's name there."""
    area, x, y = label_point(app, row)
    app.click(area, x=x, y=y)
    panel = app.wait_until(lambda: label_panel(app), 'the label panel of row %d' % row)
    name = app.find_in(panel, name='enLabelName')[0]
    return panel, app.get(name).get('text', '')


def panel_closed(app, how):
    app.wait_until(lambda: not label_panel(app), 'the label panel to close on %s' % how)


def signal_row(app):
    """A row of a logic channel other than CH-00 and its channel: the label panel tells the
    label's name, and Escape closes the panel again."""
    for row in range(8):
        panel, name = open_label_panel(app, row)
        app.keys(waveform_area(app), key='Escape')
        panel_closed(app, 'Escape')
        if name.startswith('CH-') and name[3:].isdigit() and int(name[3:]) > 0:
            return row, int(name[3:])
    check(False, 'no logic channel among the first rows of the view')


@journey('mixscope', timeout=300)
def decode_dialog_on_clicked_channel(args):
    """Add Protocol Decode on a channel's row: UART's Tx starts on that channel; SPI's clock, data
    and chip select take that channel and the two after it."""
    def values(app, dialog):
        return {w['name'] or 'spin%d' % i: app.get(w).get('value') for i, w in enumerate(channel_spins(app, dialog))}
    # Rx stays off, on channel 1, until the user ticks it.
    cases = [('UART(RS232)', lambda got, c: got.get('spin0') == c),
             ('SPI', lambda got, c: got.get('spin0') == c and got.get('id6035') == c + 1 and got.get('id6029') == c + 2)]
    for entry, right in cases:
        app, main = launch(args)
        open_la_window(app)
        demo_capture(app)
        row, channel = signal_row(app)
        dialog = add_decode(app, entry, row)
        app.shot('%s-dialog' % entry.split('(')[0].lower(), dialog)
        got = values(app, dialog)
        check(right(got, channel), '%s on CH-%02d: the dialog starts on %r' % (entry, channel, got))
        app.press(dialog, 'OK')
        app.no_modal()
        app.quit()


@journey('mixscope', timeout=300)
def label_panel_closes(args):
    """The label panel closes on Escape and on a click elsewhere, also the one Add Protocol Decode
    leaves open."""
    app, main = launch(args)
    open_la_window(app)
    demo_capture(app)
    row, channel = signal_row(app)
    # Another label than the one the row search left selected: a click on a selected label
    # unselects it.
    open_label_panel(app, 1 if row == 0 else 0)
    area = waveform_area(app)
    g = area['geometry']
    app.click(area, x=g[2] * 2 // 3, y=g[3] // 2)
    panel_closed(app, 'a click on the waveform')
    dialog = add_decode(app, 'I2C', row)
    app.press(dialog, 'OK')
    app.no_modal()
    app.wait_until(lambda: label_panel(app), 'the label panel of the new decode')
    app.shot('decode-label-panel')
    button = app.wait_for(name='tbMeasRpt', visible=True)
    app.click(button, x=button['geometry'][2] // 2, y=button['geometry'][3] // 2)
    panel_closed(app, 'a click on the report buttons')
    app.shot('decode-label-panel-closed')
    app.quit()



def stack_dialog_shot(app, label):
    """The device dialog in Stack Mode once both instruments' cables are seen, pictured; its
    chain picture carries a caption under each instrument."""
    dialog = app.wait_modal(cls='cMultiDevDlg')
    stack = app.find_in(dialog, name='raStack', visible=True)
    if stack and not stack[0].get('checked'):
        app.click(stack[0])
    app.wait_until(lambda: app.find_in(dialog, name='lbImageStack', visible=True), 'the chain picture')
    app.wait_enabled(app.wait_for(name='okButton'))
    app.shot(label, dialog)
    return dialog


@journey('mixscope', timeout=300)
def stack_dialogs_picture_the_chain(args):
    """The multi-device dialogs of both programs in Stack Mode, pictured with the two serial
    numbers beside the two instruments."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': '2'})
    app.click(app.wait_for(name='bnAddLA', text='Add Logic Analyzer'))
    dialog = stack_dialog_shot(app, 'analyser-stack-dialog')
    app.press(dialog, 'Cancel')
    app.quit()
    scope = os.path.join(os.path.dirname(args.bin), 'scopeapp')
    class ScopeArgs:
        pass
    other = ScopeArgs()
    other.__dict__.update(vars(args))
    other.bin = scope
    app, _ = launch(other, env={'JX_SIM_SCOPE': '2', 'JX_SIM_SCOPE_MODEL': '500'}, first_run=False)
    stack_dialog_shot(app, 'scope-stack-dialog')
    app.stop()


@journey('scopeapp', timeout=300)
def timing_sequence_from_example(args):
    """The oscilloscope's Timing Sequence Analysis opens its chooser in the installed examples too,
    and takes the power-sequence example without an error box."""
    folder = examples_folder(args)
    app, _ = launch(args)
    app.wait_for(name='bnRunStop')
    tabs = app.wait_for(name='tabWidget', **{'class': 'QTabWidget'})
    app.set(tabs, 'Measurement & Analysis')
    app.click(app.wait_enabled(app.wait_for(name='bnTimingSeq', visible=True)))
    dialog = app.wait_until(lambda: (app.find(**{'class': 'QFileDialog', 'visible': True}) or [None])[0],
                            'the timing-sequence file chooser')
    check(os.path.realpath(app.get(dialog).get('directory', '')) == folder,
          'the chooser opened in %r, the examples are in %s' % (app.get(dialog).get('directory'), folder))
    app.choose_file(os.path.join(folder, 'power_sequence.csv'))
    said = answer_boxes(app, until=lambda: not app.find(**{'class': 'QFileDialog', 'visible': True}))
    check(not said, 'the example was refused: %r' % said)
    app.shot('power-sequence-loaded')
    app.stop()


def transition_table(app, win):
    """The window's report table (the transition report after a capture): headers and the rows it
    shows."""
    tables = app.find_in(win, name='tvTableView', visible=True)
    if not tables:
        return [], []
    got = app.get(tables[0])
    return got.get('headers') or [], [r['cells'] for r in got.get('rows') or []]


@journey('mixscope', timeout=300)
def parallel_bus_on_four_channels_keeps_the_table(args):
    """A capture of four channels on the simulated analyser, then Add Parallel Bus from the label
    menu: the bus takes the eight channels after CH-03 (the default bus wraps at the view's channel
    count, so they are not captured and its row says "Channel Not Operating"), and the transition
    table below keeps its rows, now with the bus's column."""
    from j_mixscope_sim import capture, logic_only, window_of
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1'})
    go = open_la_window(app)
    win = window_of(app, go)
    logic_only(app, win, device_ram=True, channels=4)
    capture(app, go, win)
    headers, rows = app.wait_until(lambda: (lambda t: t if t[1] else None)(transition_table(app, win)),
                                   'the transition table of the capture')
    check(headers == ['Timestamp', 'CH-00', 'CH-01', 'CH-02', 'CH-03'], 'the table after the capture: %r' % headers)
    app.shot('four-channels-table')
    open_label_menu(app, 0)
    app.pick('Add Parallel Bus')
    seen = {}

    def refilled():
        seen['headers'], seen['rows'] = transition_table(app, win)
        return len(seen['headers']) == 6 and len(seen['rows']) >= len(rows)
    app.wait_until(refilled, 'the table to show its rows with the bus (saw %r)' % seen)
    bus = seen['headers'][5]
    check(bus == 'Bus_[11:4]', 'the new bus is %r, not the eight channels after CH-03' % bus)
    check(seen['headers'][:5] == headers, 'the table\'s columns became %r' % seen['headers'])
    # The capture's rows come back as they were, the bus's channels adding no change.
    for before, after in zip(rows, seen['rows']):
        check(after[:5] == before, 'a row of the table changed from %r to %r' % (before, after))
    check(all(after[5].strip() for after in seen['rows']), 'the bus column has empty cells: %r' % seen['rows'])
    app.shot('parallel-bus-added')
    app.quit()
