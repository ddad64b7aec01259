"""Journey of the condition tables in the MIPI RFFE, SPMI and SVID filter widgets."""
from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import open_pa_window, open_protocol_dialog

# Per bus: its name in the protocol list, its filter widget, the widget's condition dialog, the
# combo box the journey sets in that dialog with its choice, and the first cell the condition
# then shows in the table.
BUSES = (
    ('RFFE', 'RFFEFilterWidget', 'RFFEFilterSettingDlg', 'cbAddrFilter', '6', '6'),
    ('SPMI', 'cSPMIFilterWidget', 'cSPMIFilterSettingDlg', None, None, '---'),
    ('SVID', 'SVIDFilterWidget', 'SVIDFilterSettingDlg', 'cbAddrFilter', '3', '3'),
)


def switch_to(app, protocol):
    """The protocol-analyser window switched to `protocol` in the protocol settings dialog."""
    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check(protocol in rows, 'the dialog does not list %s: %r' % (protocol, rows))
    app.set(listed[0], protocol)
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()


@journey('mixscope')
def pa_mipi_filter_conditions(args):
    """On a simulated analyser, for each of the MIPI RFFE, SPMI and SVID modules, the user
    switches the protocol-analyser window to the bus, adds a condition in the filter widget's
    condition dialog (the table then lists it and Delete is offered), picks its row and deletes
    it (the table is empty again and Delete is not offered)."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1'})
    open_pa_window(app)
    for protocol, widget_class, dialog_class, combo, choice, first_cell in BUSES:
        switch_to(app, protocol)
        widget = app.wait_for(**{'class': widget_class})
        table = app.find_in(widget, name='tbCondition')[0]
        add = app.find_in(widget, name='bnAddCondition')[0]
        delete = app.find_in(widget, name='bnDelete')[0]
        check(not app.get(table).get('rows'), '%s starts with conditions: %r' % (protocol, app.get(table)))
        check(not app.get(delete).get('enabled'), '%s offers Delete without a condition' % protocol)
        app.click(app.wait_enabled(add))
        dialog = app.wait_modal(cls=dialog_class)
        if combo:
            app.set(app.find_in(dialog, name=combo)[0], choice)
        app.shot('%s-condition-dialog' % widget_class, dialog)
        app.press(dialog, 'OK')
        app.no_modal()

        def rows():
            return [r['cells'] for r in app.get(table).get('rows') or []]
        app.wait_until(lambda: len(rows()) == 1, '%s lists the added condition' % protocol)
        check(rows()[0][0] == first_cell, '%s condition row: %r' % (protocol, rows()))
        app.wait_enabled(delete)
        app.shot('%s-one-condition' % widget_class, widget)
        app.set(table, first_cell)
        app.click(app.wait_enabled(delete))
        app.wait_until(lambda: not rows(), '%s table empty after Delete; saw %r' % (protocol, rows()))
        check(not app.get(delete).get('enabled'), '%s offers Delete with no condition left' % protocol)
    app.quit()
