"""Journeys of the voltage-regulator bus (SVI2, SVID, DUZ3) and packet-bus (eSPI, MII) trigger
families, whose dialogs stand on shared family pieces: the analyser's Trigger menu and the
oscilloscope's trigger type menu open each family's dialog, Cancel leaves it, and OK sets it as
the trigger the program then names."""
from journeys import check, journey, la_window, launch, open_la_window, plain
from j_kit_triggers import dialog_of, press_ok
from j_mixscope_protocol_triggers import trigger_menu

# The families the simulated analyser's firmware triggers on, as its Trigger menu names them.
ANALYSER = [('SVI2', 'SVI2_Trigger'), ('eSPI', 'eSPI_Trigger')]

# The oscilloscope's protocol sub-menus of all five.
SCOPE = [('SVI2', 'SVI2_Trigger'), ('SVID', 'SVID_Trigger'), ('DUZ3', 'DUZ3_Trigger'), ('eSPI', 'eSPI_Trigger'),
         ('MII / RGMII / RMII', 'MII_Trigger')]


def cancel(app, dialog, cls):
    """The dialog's own Cancel button clicked, and the dialog gone."""
    buttons = [b for b in app.find_in(dialog, name='bnCancel') if b.get('visible')]
    check(buttons, 'the %s dialog has no Cancel button' % cls)
    app.click(buttons[0])
    app.no_modal()


@journey('mixscope', timeout=300)
def vr_packet_triggers_on_analyser(args):
    """On a simulated analyser, SVI2 and eSPI chosen from the Trigger menu each open their
    dialog; Cancel leaves the Trigger button as it was, and OK makes it name the family."""
    app, _ = launch(args, env={'JX_SIM_ANALYSER': '1'})
    open_la_window(app)
    la_window(app)
    for name, cls in ANALYSER:
        before = plain(app.get(app.wait_for(name='bnTrigger')).get('text'))
        for button in ('bnCancel', 'bnOK'):
            trigger_menu(app)
            app.pick(name)
            dialog = dialog_of(app, cls)
            if button == 'bnCancel':
                app.shot('%s-dialog' % cls, dialog)
                cancel(app, dialog, cls)
                said = plain(app.get(app.wait_for(name='bnTrigger')).get('text'))
                check(said == before, 'Cancel on %s changed the Trigger button from %r to %r' % (name, before, said))
            else:
                press_ok(app, dialog, cls)
                app.wait_until(lambda: plain(app.get(app.wait_for(name='bnTrigger')).get('text')).endswith(name),
                               'the Trigger button to name %s after OK' % name)
    app.quit()


@journey('scopeapp', timeout=300)
def vr_packet_triggers_on_scope(args):
    """On a simulated oscilloscope each of the five chosen under the trigger type menu's
    "Protocol" (source from the DSO) opens its dialog at once; OK closes it and the type button
    names the family, and the settings button opens the last one's dialog again."""
    app, _ = launch(args, env={'JX_SIM_SCOPE': '2', 'JX_SIM_SCOPE_MODEL': '500'})
    trig_type = app.wait_for(name='bnTrigType')
    for name, cls in SCOPE:
        app.click(trig_type)
        app.pick('Protocol', name, 'Source From DSO')
        dialog = dialog_of(app, cls)
        app.shot('%s-scope-dialog' % cls, dialog)
        press_ok(app, dialog, cls)
        app.wait_until(lambda: app.get(trig_type).get('text') == name + ' (DSO)',
                       'the type button to say %s (DSO)' % name)
    app.click(app.wait_enabled(app.wait_for(name='bnTrigSetDlg')))
    cancel(app, dialog_of(app, SCOPE[-1][1]), SCOPE[-1][1])
    app.quit()
