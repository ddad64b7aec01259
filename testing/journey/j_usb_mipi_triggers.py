"""Journeys of the USB (USB 1.1, USB PD) and MIPI two-wire (RFFE, SPMI) trigger families, whose
dialogs stand on a base each pair shares: the analyser's Trigger menu and the oscilloscope's
trigger type menu open each family's dialog, Cancel leaves it, and OK sets it as the trigger the
program then names."""
from journeys import check, journey, la_window, launch, open_la_window, plain
from j_kit_triggers import dialog_of, press_ok
from j_mixscope_protocol_triggers import trigger_menu
from j_vr_packet_triggers import cancel

# The four families as the simulated analyser's Trigger menu names them.
ANALYSER = [('USB 1.1', 'USB11_Trigger'), ('USB PD', 'USBPD_Trigger'), ('MIPI RFFE', 'RFFE_Trigger'),
            ('MIPI SPMI', 'SPMI_Trigger')]

# The oscilloscope's protocol sub-menus of the same four.
SCOPE = [('USB 1.1', 'USB11_Trigger'), ('USB PD 3.1', 'USBPD_Trigger'), ('MIPI RFFE 2.1', 'RFFE_Trigger'),
         ('MIPI SPMI 2.0', 'SPMI_Trigger')]


@journey('mixscope', timeout=300)
def usb_mipi_triggers_on_analyser(args):
    """On a simulated analyser each of the four chosen from the Trigger menu opens its dialog;
    Cancel leaves the Trigger button as it was, and OK makes it name the family."""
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
def usb_mipi_triggers_on_scope(args):
    """On a simulated oscilloscope each of the four chosen under the trigger type menu's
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
