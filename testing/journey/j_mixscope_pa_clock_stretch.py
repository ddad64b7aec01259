"""Journey: the clock-stretching editor of the I2C family's settings pages in the protocol-analyser
window (I2C, SMBus and PMBus), the trigger dialogs' "Clock Stretching Settings" dialog."""
from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import open_pa_window, open_protocol_dialog

BUSES = (('I2C', 'cI2CSetDlg'), ('SMBus', 'cSMBusSetDlg'), ('PMBus', 'cPMBusSetDlg'))


def only(app, parent, name):
    found = app.find_in(parent, name=name, visible=True)
    check(len(found) == 1, 'one shown %s, not %d' % (name, len(found)))
    return found[0]


def protocol_dialog_on_top(app):
    return (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg'


def open_editor(app, page):
    """The page's clock-stretching button; the editor once it is on top, and its timeout check
    and time-out field."""
    app.click(app.wait_enabled(only(app, page, 'bnClkStretching')))
    editor = app.wait_modal(title='Clock Stretching Settings')
    check(editor.get('class') == 'cSetClkStretchingDlg', 'the editor is a %r' % editor.get('class'))
    return editor, app.get(only(app, editor, 'ckTrigTimeout')), app.get(only(app, editor, 'leTimeout'))


def close_editor(app, editor, button):
    app.press(editor, button)
    app.wait_until(lambda: protocol_dialog_on_top(app), 'the protocol settings dialog again after %s' % button)


@journey('mixscope', timeout=300)
def pa_clock_stretching_editor_sim(args):
    """In the protocol settings dialog over a simulated analyser's protocol-analyser window the
    user shows the I2C, SMBus and PMBus pages in turn; on each, ticking "Clock Stretching" enables
    its button, which opens the "Clock Stretching Settings" dialog with the page's checks: a
    timeout check of 5000 ns accepted with OK is what the dialog shows when opened again, and a
    change cancelled there leaves it so."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1'})
    open_pa_window(app)
    dialog = open_protocol_dialog(app)
    listed = only(app, dialog, 'protocolList')
    for name, cls in BUSES:
        app.set(listed, name)
        answer_boxes(app, until=lambda: protocol_dialog_on_top(app))
        page = app.wait_until(lambda: (app.find(**{'class': cls, 'visible': True}) or [None])[0],
                              "the %s module's settings page" % name)
        box = only(app, page, 'ckClkStretching')
        if not app.get(box).get('checked'):
            app.click(box)
        app.wait_until(lambda: app.get(box).get('checked'), 'the %s page\'s "Clock Stretching" ticked' % name)

        editor, timeout_check, _ = open_editor(app, page)
        check(not timeout_check.get('checked'), 'the %s editor opens with the timeout check ticked' % name)
        app.click(timeout_check)
        field = app.wait_enabled(only(app, editor, 'leTimeout'))
        app.set(field, '5000')
        app.shot('clock-stretching-%s' % name.lower(), editor)
        close_editor(app, editor, 'OK')

        editor, timeout_check, field = open_editor(app, page)
        check(timeout_check.get('checked') and field.get('text') == '5000',
              'the %s editor shows the accepted edit as %r, %r' % (name, timeout_check.get('checked'),
                                                                   field.get('text')))
        app.click(timeout_check)
        app.wait_until(lambda: not app.get(timeout_check).get('checked'), 'the timeout check unticked')
        close_editor(app, editor, 'Cancel')

        editor, timeout_check, field = open_editor(app, page)
        check(timeout_check.get('checked') and field.get('text') == '5000',
              'the %s editor kept a cancelled change: %r, %r' % (name, timeout_check.get('checked'),
                                                                 field.get('text')))
        close_editor(app, editor, 'Cancel')
    app.press(app.modal(), 'Cancel')
    answer_boxes(app)
    app.no_modal()
    app.quit()
