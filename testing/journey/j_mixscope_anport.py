"""Journeys of the analyser program's parts as a user meets them on two simulated analysers
(JX_SIM_ANALYSER=2): the logic-analyser window's Capture Settings, which the window runs and
whose choice the capture takes, and the protocol modules every new user finds registered."""
from j_mixscope_pa import open_pa_window, open_protocol_dialog, start_stop
from j_mixscope_sim import capture, in_window
from journeys import answer_boxes, check, journey, launch, open_la_window, plain

SIM = {'JX_SIM_ANALYSER': '2'}

# The protocols of the built-in modules that every analyser offers.
BUILT_IN = ['I2C', 'I3C', 'SPI', 'BiSS-C', 'DALI', 'CAN', 'UART', 'MDIO', 'LIN', 'I2S', 'Modbus',
            'PROFIBUS', 'USB 1.1', 'SMBus', 'PMBus', 'HID over I2C', 'PWM', 'eSPI', 'USB PD', 'SPMI',
            'DP AUX', 'MII', 'RFFE', '10BASE-T1S', 'MCTP over SMBus/I2C', 'MCTP over I3C', 'LTPI']


def settings_dialog(app, win):
    """The window's Capture Settings button, and the dialog it opens."""
    app.click(app.wait_until(lambda: in_window(app, win, name='bnZuvConfig'), 'the Capture Settings button'))
    return app.wait_modal(cls='ZuvConfigDlg')


def threshold(app, dialog):
    box = app.find_in(dialog, name='spThresGrp1', visible=True)
    check(box, 'the Capture Settings have no threshold of the first group')
    return box[0]


def memory(app, dialog):
    slider = app.find_in(dialog, name='slMemory', visible=True)
    check(slider, 'the Capture Settings have no memory slider')
    return slider[0]


@journey('mixscope', timeout=300)
def capture_settings_window_sim(args):
    """On a simulated analyser the Capture Settings open over the logic-analyser window with the
    capture's settings; what OK takes is what they show when opened again and what the next
    capture runs with, and Cancel leaves the capture's settings as they were."""
    app, main = launch(args, env=SIM)
    go = open_la_window(app)
    win = app.wait_for(**{'class': 'LaSubWindow'})

    dialog = settings_dialog(app, win)
    first = app.get(threshold(app, dialog)).get('value')
    slider = memory(app, dialog)
    app.set(threshold(app, dialog), 2.5)
    app.set(slider, slider['minimum'])
    app.shot('settings-chosen', dialog)
    app.click(app.wait_for(name='bnOK', text='OK'))
    app.no_modal()

    dialog = settings_dialog(app, win)
    kept = app.get(threshold(app, dialog)).get('value')
    check(abs(kept - 2.5) < 1e-9, 'the threshold opened again is %r (chosen 2.5, first %r)' % (kept, first))
    slider = app.get(memory(app, dialog))
    check(slider['value'] == slider['minimum'], 'the memory opened again is %r, not the least %r'
          % (slider['value'], slider['minimum']))
    app.shot('settings-kept', dialog)
    # A change that is cancelled does not reach the capture.
    app.set(threshold(app, dialog), 1.2)
    app.press(dialog, 'Cancel')
    app.no_modal()

    dialog = settings_dialog(app, win)
    kept = app.get(threshold(app, dialog)).get('value')
    check(abs(kept - 2.5) < 1e-9, 'after Cancel the threshold is %r, not the 2.5 taken before' % kept)
    app.press(dialog, 'Cancel')
    app.no_modal()

    capture(app, go, win)
    app.shot('captured')
    app.quit()


@journey('mixscope')
def protocol_modules_registered_sim(args):
    """A new user's protocol-analyser window on a simulated analyser: the Protocol Settings list
    every built-in module, each browsed module shows its own settings page (the last of them,
    PWM, too), and the window captures."""
    app, main = launch(args, env=SIM)
    start = open_pa_window(app)
    dialog = open_protocol_dialog(app)
    check(plain(dialog.get('title')) == 'Protocol Settings', 'the dialog is %r' % dialog.get('title'))
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    missing = [name for name in BUILT_IN if name not in rows]
    check(not missing, 'the Protocol Settings do not list %r (listed: %r)' % (missing, rows))
    app.set(listed[0], 'PWM')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cPWMSetDlg'}, visible=True), "the PWM module's settings page")
    app.shot('protocol-dialog-pwm')
    app.press(dialog, 'Cancel')
    answer_boxes(app)
    app.no_modal()
    start_stop(app, start)
    rows = app.get(app.wait_for(name='tableView', visible=True)).get('rows') or []
    check(len(rows) >= 2, 'the table holds no marker rows: %r' % rows[:5])
    app.quit()
