"""Journeys of the protocol triggers whose conditions sit in fixed entries of the record (PROFIBUS,
USB 1.1, USB PD and SENT, and the I3C and PMBus match conditions) on a simulated analyser: what a
person changes in a dialog comes back when the dialog opens again from the Trigger menu."""
from journeys import answer_boxes, check, journey, la_window, launch, open_la_window, plain
from j_mixscope_protocol_triggers import trigger_menu

# The Trigger menu's name of each family, its dialog's class and a simple-trigger box it shows.
FAMILIES = [('ProfiBus', 'ProfiBus_Trigger', 'ckEndFrame'), ('USB 1.1', 'USB11_Trigger', 'ckBusIdle'),
            ('USB PD', 'USBPD_Trigger', 'ckEOP'), ('SENT', 'SENT_Trigger', 'ckTrigSyncErr'),
            ('MIPI I3C', 'I3C_Trigger', 'ckStop'), ('PMBus', 'PMBus_Trigger', 'ckStop')]


def open_dialog(app, name, cls):
    """The family's dialog, chosen from the Trigger menu, once it shows."""
    trigger_menu(app)
    app.pick(name)
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == cls)
    return app.modal()


def shown_in(app, dialog, **filters):
    found = [w for w in app.find_in(dialog, **filters) if w.get('visible')]
    check(found, 'the %s dialog shows no %r' % (dialog.get('class'), filters))
    return found[0]


@journey('mixscope', timeout=300)
def entry_triggers_keep_their_settings(args):
    """Each family's dialog from the Trigger menu: one simple trigger turned over and the first
    channel moved to 3, OK (the Trigger button names the family); opened again, the dialog shows
    both as they were left, and Cancel keeps them."""
    app, _ = launch(args, env={'JX_SIM_ANALYSER': '1'})
    open_la_window(app)
    la_window(app)
    for name, cls, box_name in FAMILIES:
        dialog = open_dialog(app, name, cls)
        box = shown_in(app, dialog, name=box_name)
        was = bool(box.get('checked'))
        app.click(box)
        app.wait_until(lambda: bool(app.get(box).get('checked')) != was, '%s to turn over in %s' % (box_name, cls))
        channel = shown_in(app, dialog, **{'class': 'QSpinBox'})
        app.set(channel, 3)
        app.press(dialog, 'OK')
        app.no_modal()
        button = app.get(app.wait_for(name='bnTrigger'))
        check(plain(button.get('text')).endswith(name), 'the Trigger button reads %r after %s' % (button.get('text'), name))

        again = open_dialog(app, name, cls)
        app.shot('%s-reopened' % cls, again)
        kept = app.get(shown_in(app, again, name=box_name))
        check(bool(kept.get('checked')) != was, '%s reopened shows %s %s' % (cls, box_name, kept.get('checked')))
        first = app.get(shown_in(app, again, **{'class': 'QSpinBox'}))
        check(first.get('value') == 3, '%s reopened shows channel %r' % (cls, first.get('value')))
        app.press(again, 'Cancel')
        app.no_modal()
    app.quit()
