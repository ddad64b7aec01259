"""Journeys of the UART family's line conditions (UART and Modbus): in both programs the
trigger dialog shows a condition's editor once the pointer rests on the condition's box, and
what the user types into it is what the dialog shows again when it opens after OK."""
from journeys import check, journey, la_window, launch, open_la_window
from j_kit_triggers import dialog_of, press_ok
from j_mixscope_protocol_triggers import trigger_menu

# Each family: its dialog's class, its editor's class, the entry typed into and the text typed
# (Modbus opens in ASCII mode, with the text entry; UART opens with the hexadecimal entries).
FAMILIES = [('ModBus_Trigger', 'ModBus_TrigObjWidget', 'edDataASCII', 'A1'),
            ('UART_Trigger', 'UART_TrigObjWidget', 'edData', '5Xh')]


def first_editor(app, dialog, editor_cls):
    """The editor of the first condition box, once the pointer rests on that box."""
    boxes = app.wait_until(lambda: [b for b in app.find_in(dialog, **{'class': 'cClauseObjBtn'})
                                    if b.get('visible') and b.get('enabled')], 'the condition boxes')
    app.hover(boxes[0])

    def shown():
        return ([e for e in app.find_in(dialog, **{'class': editor_cls}) if e.get('visible')] or [None])[0]
    return app.wait_until(shown, 'the %s to show' % editor_cls)


def entry_of(app, editor, name):
    found = [e for e in app.find_in(editor, name=name) if e.get('visible')]
    check(found, 'the editor has no shown %s' % name)
    return found[0]


def type_condition(app, dialog, cls, editor_cls, entry, text):
    """The first condition's entry typed into, the dialog pictured, and OK."""
    editor = first_editor(app, dialog, editor_cls)
    app.set(entry_of(app, editor, entry), text)
    app.shot('%s-condition' % cls, dialog)
    press_ok(app, dialog, cls)


def check_condition(app, dialog, cls, editor_cls, entry, text):
    """The reopened dialog's first condition shows the text typed before; Cancel."""
    editor = first_editor(app, dialog, editor_cls)
    app.wait_until(lambda: app.get(entry_of(app, editor, entry)).get('text') == text,
                   'the reopened %s to show %r in %s' % (cls, text, entry))
    app.shot('%s-reopened' % cls, dialog)
    app.press(dialog, 'Cancel')
    app.no_modal()


@journey('mixscope', timeout=300)
def uart_line_conditions_on_analyser(args):
    """On a simulated analyser, Modbus and UART from the Trigger menu: a character typed into
    the first condition's editor is there again when the family is chosen once more."""
    app, _ = launch(args, env={'JX_SIM_ANALYSER': '1'})
    open_la_window(app)
    la_window(app)
    names = {'ModBus_Trigger': 'Modbus', 'UART_Trigger': 'UART'}
    for cls, editor_cls, entry, text in FAMILIES:
        trigger_menu(app)
        app.pick(names[cls])
        type_condition(app, dialog_of(app, cls), cls, editor_cls, entry, text)
        trigger_menu(app)
        app.pick(names[cls])
        check_condition(app, dialog_of(app, cls), cls, editor_cls, entry, text)
    app.quit()


@journey('scopeapp', timeout=300)
def uart_line_conditions_on_scope(args):
    """On a simulated oscilloscope, Modbus and UART under the trigger type menu's "Protocol"
    (source from the DSO): a character typed into the first condition's editor is there again
    when the settings button opens the dialog once more."""
    app, _ = launch(args, env={'JX_SIM_SCOPE': '2', 'JX_SIM_SCOPE_MODEL': '500'})
    trig_type = app.wait_for(name='bnTrigType')
    names = {'ModBus_Trigger': 'Modbus', 'UART_Trigger': 'UART (RS232)'}
    for cls, editor_cls, entry, text in FAMILIES:
        app.click(trig_type)
        app.pick('Protocol', names[cls], 'Source From DSO')
        type_condition(app, dialog_of(app, cls), cls, editor_cls, entry, text)
        app.wait_until(lambda: app.get(trig_type).get('text') == names[cls] + ' (DSO)',
                       'the type button to say %s (DSO)' % names[cls])
        app.click(app.wait_enabled(app.wait_for(name='bnTrigSetDlg')))
        check_condition(app, dialog_of(app, cls), cls, editor_cls, entry, text)
    app.quit()
