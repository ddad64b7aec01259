"""Journeys of the logic-analyser window's protocol triggers on a simulated analyser
(JX_SIM_ANALYSER=1): the analyser reports the firmware that triggers on each protocol, so the
Trigger menu offers those triggers; each chosen one opens its dialog, and a capture with it set
runs to its end."""
from journeys import answer_boxes, check, journey, la_tab, la_window, launch, open_la_window, plain
from j_mixscope_sim import in_window, logic_only

SIM = {'JX_SIM_ANALYSER': '1'}

# The protocol triggers whose dialogs the program has, as the Trigger menu names them.
OFFERED = ['SPI', 'UART', 'SMBus', 'ProfiBus', 'USB 1.1', 'SENT', 'USB PD', 'I2S', 'LIN', 'eSPI', 'MIPI RFFE',
           'I2C', 'CAN', 'BiSS-C', 'DALI2', 'DP_AuxCh', '10BASE-T1S', 'MIPI I3C', 'MDIO', 'LPC', 'SDIO/MMC',
           'Serial Flash', 'Setup/Hold Violation', 'Modbus', 'PMBus', 'MIPI SPMI', 'SVI2']

# The triggers set and captured with, each with its dialog's class.
CAPTURED = [('SPI', 'SPI_Trigger'), ('UART', 'UART_Trigger'), ('USB PD', 'USBPD_Trigger'),
            ('SENT', 'SENT_Trigger')]

# Dialogs opened and left with Cancel.
OPENED = [('LPC', 'LPC_Trigger'), ('SDIO/MMC', 'SD_Trigger'), ('Serial Flash', 'SFlash_Trigger'),
          ('Setup/Hold Violation', 'SetupHold_Trigger'), ('MIPI I3C', 'I3C_Trigger'), ('Modbus', 'ModBus_Trigger'),
          ('PMBus', 'PMBus_Trigger'), ('MIPI SPMI', 'SPMI_Trigger'), ('SVI2', 'SVI2_Trigger'),
          ('ProfiBus', 'ProfiBus_Trigger'), ('USB 1.1', 'USB11_Trigger')]


def trigger_menu(app):
    """The entries of the Capture page's Trigger menu (it is left open)."""
    la_tab(app, 'Capture')
    app.click(app.wait_enabled(app.wait_for(name='bnTrigger')))
    return {plain(a.get('text')): a for a in app.menu_items()}


def capture_to_end(app, go, win, timeout=180):
    """Go, and the boxes it meets (there must be none) until window `win` tells the capture has
    ended: a capture with a protocol trigger ends at "Capture Finished", one that the window
    analyses afterwards at "Analysis Finished"."""
    def acquired():
        # The time stamp of the transition report's first row: each capture has its own.
        for table in app.find_in(win, name='tvTableView', visible=True):
            rows = app.get(table).get('rows') or []
            if rows and rows[0].get('cells'):
                return rows[0]['cells'][0]
        return None
    before = acquired()
    app.shown()
    app.click(go)
    # The end text of the capture before stays until this one starts: the capture's own
    # first report row's time stamp tells the two apart.
    ended = lambda: acquired() not in (None, before) and (in_window(app, win, contains='Capture Finished')
                                                         or in_window(app, win, contains='Analysis Finished'))
    said = answer_boxes(app, until=ended, timeout=timeout)
    check(not said, 'boxes during the capture: %r' % said)
    app.wait_enabled(app.get(go))


def close_menu(app):
    app.do('dismiss', id=app.popup()['id'])
    app.wait_until(lambda: not app.find(**{'class': 'QMenu', 'visible': True}), 'the Trigger menu to close')


@journey('mixscope', timeout=300)
def sim_protocol_triggers(args):
    """On a simulated analyser the Trigger menu offers every protocol trigger the program has a
    dialog for; SPI, UART, USB PD and SENT in turn open their dialogs, OK sets them (the Trigger
    button names them), and a capture with each set runs to its end without a box."""
    app, main = launch(args, env=SIM)
    go = open_la_window(app)
    win = la_window(app)

    entries = trigger_menu(app)
    app.shot('trigger-menu')
    for name in OFFERED:
        check(name in entries, 'the Trigger menu lacks %s: %r' % (name, sorted(entries)))
        check(entries[name].get('enabled'), 'the Trigger menu offers %s disabled' % name)
    close_menu(app)

    # The triggers of further families open their dialogs from the menu; Cancel leaves each.
    for name, cls in OPENED:
        trigger_menu(app)
        app.pick(name)
        answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == cls)
        dialog = app.modal()
        app.shot('%s-dialog' % cls, dialog)
        app.press(dialog, 'Cancel')
        app.no_modal()

    logic_only(app, win, device_ram=True)
    for name, cls in CAPTURED:
        trigger_menu(app)
        app.pick(name)
        answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == cls)
        dialog = app.modal()
        app.shot('%s-dialog' % cls, dialog)
        app.press(dialog, 'OK')
        app.no_modal()
        button = app.get(app.wait_for(name='bnTrigger'))
        check(plain(button.get('text')).endswith(name), 'the Trigger button reads %r after %s' % (button.get('text'), name))
        capture_to_end(app, go, win)
        app.shot('%s-captured' % cls)
    app.quit()
