"""Journey of the protocol-analyser window with the PWM module: a chart instead of the table."""
import os

from journeys import answer_boxes, check, journey, launch
from j_mixscope_pa import open_pa_window, open_protocol_dialog
from j_mixscope_pa_modbus import records

ENABLE = 1 << 23


def pwm_words():
    """Capture words of the logic lines at the 1 MHz the PWM page keeps: input 23 high from the
    start, PWM #1 (input 0) a 5 kHz square wave whose duty cycle climbs from 10 % to 90 % and
    falls back over 80 periods."""
    words = [(0, ENABLE)]
    highs = [20 + 4 * (i if i < 40 else 80 - i) for i in range(80)]
    gap = 100
    for high in highs:
        words.append((gap, ENABLE | 1))
        words.append((high, ENABLE))
        gap = 200 - high
    words.append((gap, ENABLE | 1))
    words.append((50, ENABLE))
    return records(words)


def label_text(app, view, name):
    found = app.find_in(view, name=name)
    return found[0].get('text', '') if found else ''


@journey('mixscope')
def pa_pwm_sim(args):
    """On a simulated analyser whose logic lines carry a pulse-width-modulated signal, the user
    switches the protocol-analyser window to PWM in the protocol settings dialog (its PWM page
    shown), and the window shows a chart with the series "PWM #1" in place of the record table;
    a capture draws the duty cycle over time, in percent."""
    path = os.path.join(os.path.abspath(args.out), 'pwm_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(pwm_words())
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': path})
    start = open_pa_window(app)

    dialog = open_protocol_dialog(app)
    listed = app.find_in(dialog, name='protocolList')
    check(listed, 'the dialog has no protocol list')
    rows = [r['cells'][0] for r in app.get(listed[0]).get('rows') or []]
    check('PWM' in rows, 'the dialog does not list PWM: %r' % rows)
    app.set(listed[0], 'PWM')
    answer_boxes(app, until=lambda: (app.modal() or {}).get('class') == 'RQT_PAProtocolDlg')
    app.wait_until(lambda: app.find(**{'class': 'cPWMSetDlg'}, visible=True), "the PWM module's settings page")
    app.shot('protocol-dialog-pwm')
    app.press(app.modal(), 'OK')
    answer_boxes(app, answers=('Discard', 'OK'))
    app.no_modal()
    check(app.find(**{'class': 'PWMFilterWidget'}), 'the PWM filter widget is not in the filter panel')

    app.wait_for(name='graphicContainer', visible=True)
    check(not app.find(name='tableView', visible=True), 'the record table is still shown')
    app.click(app.wait_enabled(start))

    def drawn():
        views = app.find(**{'class': 'JxGraphicView'}, visible=True)
        if not views:
            return None
        # The x axis shows the span of the points once the view has drawn some.
        shown = label_text(app, views[0], 'lbXAxisUnit_Max')
        return views[0] if shown.endswith('ms') else None
    answer_boxes(app, until=drawn, timeout=120)
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: app.get(start).get('enabled'), timeout=120)
    view = app.wait_for(**{'class': 'JxGraphicView'})
    check(app.find_in(view, **{'class': 'QPushButton'}, text='PWM #1'), 'no series "PWM #1" in the chart')
    check(label_text(app, view, 'lbYAxisUnit_Max').endswith('%'), 'the y axis is not in percent')
    app.shot('pwm-chart')
    app.quit()
