"""Journeys of the protocol trigger families that share the kit's dialog: the analyser's
Trigger menu and the oscilloscope's trigger type menu open each family's dialog, and OK sets
it as the trigger both programs then name."""
from journeys import answer_boxes, check, journey, la_window, launch, open_la_window, plain
from j_mixscope_protocol_triggers import close_menu, trigger_menu
from j_scopeapp_new_user import ask_text, local_client

# The analyser's names of the families and their dialogs' classes.
ANALYSER = [('I2C', 'I2C_Trigger'), ('CAN', 'CAN_Trigger'), ('BiSS-C', 'BissC_Trigger'), ('DALI2', 'DALI_Trigger'),
            ('DP_AuxCh', 'DP_AUX_Trigger'), ('10BASE-T1S', 'XBaseT1S_Trigger'), ('SMBus', 'SMBus_Trigger'),
            ('PMBus', 'PMBus_Trigger'), ('MIPI I3C', 'I3C_Trigger'), ('Modbus', 'ModBus_Trigger'),
            ('UART', 'UART_Trigger')]

# The oscilloscope's protocol sub-menus of the same families.
SCOPE = [('BiSS-C', 'BissC_Trigger'), ('CAN 2.0B/CAN FD', 'CAN_Trigger'), ('DALI', 'DALI_Trigger'),
         ('DP Aux', 'DP_AUX_Trigger'), ('10BASE-T1S', 'XBaseT1S_Trigger'), ('SMBus', 'SMBus_Trigger'),
         ('PMBus', 'PMBus_Trigger'), ('MIPI I3C', 'I3C_Trigger'), ('Modbus', 'ModBus_Trigger'), ('UART (RS232)', 'UART_Trigger')]


def dialog_of(app, cls):
    """The modal dialog of class `cls`, once it shows (boxes on the way answered)."""
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == cls)
    return app.modal()


@journey('mixscope', timeout=300)
def kit_triggers_on_analyser(args):
    """On a simulated analyser each kit family chosen from the Trigger menu opens its dialog,
    and OK sets it: the Trigger button names the family."""
    app, _ = launch(args, env={'JX_SIM_ANALYSER': '1'})
    open_la_window(app)
    la_window(app)
    entries = trigger_menu(app)
    for name, _ in ANALYSER:
        check(name in entries and entries[name].get('enabled'), 'the Trigger menu lacks %s: %r' % (name, sorted(entries)))
    close_menu(app)
    for name, cls in ANALYSER:
        trigger_menu(app)
        app.pick(name)
        dialog = dialog_of(app, cls)
        app.shot('%s-dialog' % cls, dialog)
        app.press(dialog, 'OK')
        app.no_modal()
        button = app.get(app.wait_for(name='bnTrigger'))
        check(plain(button.get('text')).endswith(name), 'the Trigger button reads %r after %s' % (button.get('text'), name))
    app.quit()


@journey('scopeapp', timeout=300)
def kit_triggers_on_scope(args):
    """On a simulated oscilloscope each kit family chosen under the trigger type menu's
    "Protocol" (source from the DSO) opens its dialog at once; OK closes it and the type button
    names the family. The settings button opens the last one's dialog again."""
    app, _ = launch(args, env={'JX_SIM_SCOPE': '2', 'JX_SIM_SCOPE_MODEL': '500'})
    trig_type = app.wait_for(name='bnTrigType')
    for name, cls in SCOPE:
        app.click(trig_type)
        app.pick('Protocol', name, 'Source From DSO')
        dialog = dialog_of(app, cls)
        app.shot('%s-dialog' % cls, dialog)
        press_ok(app, dialog, cls)
        app.wait_until(lambda: app.get(trig_type).get('text') == name + ' (DSO)', 'the type button to say %s (DSO)' % name)
    app.click(app.wait_enabled(app.wait_for(name='bnTrigSetDlg')))
    press_ok(app, dialog_of(app, SCOPE[-1][1]), SCOPE[-1][1])
    app.quit()


# The I2C bus's own two, which the oscilloscope offers as well.
SCOPE_I2C = [('I2C', 'I2C_Trigger', 'I2C'), ('HID over I2C', 'HIDoverI2C_Trigger', 'HID OVER I2C')]


@journey('scopeapp', timeout=300)
def i2c_triggers_on_scope(args):
    """On one simulated oscilloscope, I2C and HID over I2C chosen under the trigger type menu's
    "Protocol" (source from the DSO) open their dialogs; OK closes each, the type button names it
    and the remote client reads it back as the trigger method."""
    app, _ = launch(args, env={'JX_SIM_SCOPE': '1'})
    client = local_client(app)
    trig_type = app.wait_for(name='bnTrigType')
    for name, cls, method in SCOPE_I2C:
        app.click(trig_type)
        app.pick('Protocol', name, 'Source From DSO')
        dialog = dialog_of(app, cls)
        app.shot('%s-dialog' % cls, dialog)
        press_ok(app, dialog, cls)
        app.wait_until(lambda: app.get(trig_type).get('text') == name + ' (DSO)', 'the type button to say %s (DSO)' % name)
        said = ask_text(client, 'TRIGGER:A:METHOD?')
        check(said.strip().strip('"') == method, 'the trigger method reads %r after %s' % (said, name))
    app.quit()


def press_ok(app, dialog, cls):
    """The dialog's own OK button clicked, and the dialog gone."""
    ok = [b for b in app.find_in(dialog, name='bnOK') if b.get('visible')]
    check(ok, 'the %s dialog has no OK button' % cls)
    app.click(ok[0])
    app.no_modal()
