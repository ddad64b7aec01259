"""Journey: a new user decodes the simulated analyser's bus traffic (JX_SIM_ANALYSER=1 with
JX_SIM_LA_SIGNALS=bus) by the README's steps alone: the channels its paragraph says to capture,
in a Capture Settings dialog whose channel buttons show which are on, then SPI from its clock's
label with the dialog as it opens, and CAN from its label with the one source the README names;
both reports list what sigrok-cli decodes from the captured samples, and CAN's ASCII column shows
its data bytes themselves."""
import os
import re

import bus_traffic
from journeys import check, journey, launch, open_la_window, save_project, table_rows, waveform_area
from j_mixscope_la_fixes import label_panel, panel_closed
from j_mixscope_sim import capture, in_window, window_of
from j_mixscope_sim_bus import CAN_BITRATE, PERIODS, SIM, report_agrees, spin_beside, steps_of, whole_periods
from png_pixels import pixel, read_png
from project_file import read_project


def readme_bus_paragraph(args):
    """The README's paragraph on JX_SIM_LA_SIGNALS=bus, its lines joined."""
    with open(os.path.join(args.source, 'README.md'), encoding='utf-8') as f:
        paragraphs = f.read().split('\n\n')
    found = [p for p in paragraphs if '`JX_SIM_LA_SIGNALS=bus`' in p]
    check(found, 'README.md has no paragraph on JX_SIM_LA_SIGNALS=bus')
    return ' '.join(found[0].split())


def face(app, button, label):
    """The colour of a push button's face beside its text: the middle of its left end."""
    path = app.shot(label, button)
    check(path, 'no picture of %s' % button.get('name'))
    width, height, rows = read_png(path)
    return pixel(rows, 4, height // 2)[:3]


def differ(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) > 60


def in_sight(app, area, index):
    """The label of the index-th row (from the top), scrolled into sight whole; its geometry."""
    top, height = area['geometry'][1], area['geometry'][3]
    bar = app.find_in(area, name='wdVScrollBar')
    for _ in range(4):
        labels = sorted(app.find_in(area, **{'class': 'ChannelLabel', 'visible': True}), key=lambda w: w['geometry'][1])
        if index >= len(labels):
            return None
        g = labels[index]['geometry']
        if g[1] >= top + 30 and g[1] + g[3] <= top + height:
            return g
        if not bar:
            return None
        now = app.get(bar[0])
        app.set(bar[0], max(now['minimum'], min(now['maximum'], now['value'] + g[1] - top - 30)))
    return None


def open_label_menu_of(app, name):
    """Right-clicks the label `name` (the label panel a click opens tells each row's name) and
    returns the label menu."""
    area = waveform_area(app)
    seen = []
    for index in range(32):
        g = in_sight(app, area, index)
        if not g:
            break
        x, y = g[0] - area['geometry'][0] + g[2] // 3, g[1] - area['geometry'][1] + g[3] // 2
        app.click(area, x=x, y=y)
        panel = app.wait_until(lambda: label_panel(app), 'the label panel of row %d' % index)
        seen.append(app.get(app.find_in(panel, name='enLabelName')[0]).get('text', ''))
        app.keys(area, key='Escape')
        panel_closed(app, 'Escape')
        if seen[-1] == name:
            app.click(area, button='right', x=x, y=y)
            return app.popup()
    check(False, 'no label %s among %r' % (name, seen))


def add_decode(app, label, entry):
    """Add Protocol Decode > entry on the label `label`; its settings dialog."""
    open_label_menu_of(app, label)
    app.pick('Add Protocol Decode', entry)
    return app.wait_modal()


@journey('mixscope', timeout=600)
def bus_traffic_decodes_by_the_readme(args):
    """The README's bus paragraph names the channels to capture and the CAN decoder's source;
    Capture Settings shows its checked channel buttons apart from the others; SPI added on its
    clock's label (CH-03) opens on SCK = CH 3, SDA = CH 4, CS = CH 5 and, accepted as it opens,
    lists the bytes sigrok-cli decodes; CAN on CH-06 with CAN_L(Rx) lists sigrok-cli's frames,
    and its ASCII column reads ."3 for the bytes 11 22 33."""
    readme = readme_bus_paragraph(args)
    span = re.search(r'turn on CH-(\d\d) to CH-(\d\d)', readme)
    check(span, 'the README\'s bus paragraph does not say which channels to capture: %r' % readme)
    wanted = range(int(span.group(1)), int(span.group(2)) + 1)
    check(set(range(7)) <= set(wanted) | set(range(4)),
          'the README says to capture CH-%s to CH-%s, the traffic is on CH 0 to 6' % span.groups())
    check('CAN_L(Rx)' in readme, 'the README\'s bus paragraph does not name the CAN source: %r' % readme)

    app, main = launch(args, env=SIM)
    go = open_la_window(app)
    win = window_of(app, go)
    app.click(app.wait_until(lambda: in_window(app, win, name='bnZuvConfig'), 'the Capture Settings button'))
    dialog = app.wait_modal(cls='ZuvConfigDlg')
    buttons = {w['name']: w for w in app.find_in(dialog, visible=True, **{'class': 'QPushButton'})
               if re.fullmatch(r'bnCh\d\d', w.get('name', ''))}
    on = [n for n in sorted(buttons) if buttons[n].get('checked')]
    off = [n for n in sorted(buttons) if not buttons[n].get('checked')]
    check(on and off, 'a new window\'s channel buttons are all %s' % ('on' if on else 'off'))
    check(differ(face(app, buttons[on[0]], 'channel-on'), face(app, buttons[off[0]], 'channel-off')),
          'the checked %s looks as the unchecked %s does' % (on[0], off[0]))
    for k in wanted:
        name = 'bnCh%02d' % k
        if not buttons[name].get('checked'):
            app.click(buttons[name])
    # Device memory at its least keeps the capture and its save small.
    app.click(app.wait_until(lambda: in_window(app, dialog, name='raStoreDevRam'), 'Store to Device RAM'))
    memory = app.find_in(dialog, name='slMemory', visible=True)
    check(memory, 'the Capture Settings have no memory slider')
    app.set(memory[0], memory[0]['minimum'])
    shown = app.find_in(dialog, visible=True, **{'class': 'QPushButton'})
    check(all(w.get('checked') for w in shown if w.get('name') in {'bnCh%02d' % k for k in wanted}),
          'the README\'s channels are not all on: %r' % [(w['name'], w.get('checked')) for w in shown])
    app.shot('capture-settings', dialog)
    app.click(app.wait_for(name='bnOK', text='OK'))
    app.no_modal()
    capture(app, go, win)

    path = os.path.join(app.out, 'bus.MSW')
    save_project(app, path)
    raw, step_ps = steps_of(read_project(path)['waveform'])
    raw_path = os.path.join(app.out, 'bus_steps.bin')
    with open(raw_path, 'wb') as f:
        f.write(raw)

    def sigrok(decoder, annotations):
        rows = bus_traffic.sigrok(raw_path, decoder, annotations, channels=8, rate=10 ** 12 // step_ps)
        return [t for _, _, _, t in sorted(rows)]

    def hex_tail(t):
        return int(t.rsplit(': ', 1)[-1].replace('0x', ''), 16)
    want_spi = [int(t, 16) for t in sigrok('spi:clk=3:mosi=4:cs=5', 'spi=mosi-data')]
    want_can = [int(t.split('(0x')[1].rstrip(')'), 16) if t.startswith('Identifier') else hex_tail(t)
                for t in sigrok('can:can_rx=6:nominal_bitrate=%d' % CAN_BITRATE, 'can=id:data')]
    want = {'SPI': whole_periods(want_spi, 'SPI'), 'CAN': whole_periods(want_can, 'CAN')}
    for name, values in want.items():
        check(len(values) >= 3 * len(PERIODS[name]), 'sigrok-cli finds less than three whole periods of %s '
              'traffic in the capture: %r' % (name, values[:40]))

    dialog = add_decode(app, 'CH-03', 'SPI')
    app.shot('spi-settings', dialog)
    lines = {'SCK': spin_beside(app, dialog, 'Clock Channel(SCK)')}
    for line, name in (('SDA', 'id6035'), ('CS', 'id6029')):
        found = app.find_in(dialog, name=name, visible=True)
        check(found, 'the SPI dialog shows no %s channel' % line)
        lines[line] = found[0]
    starts = {line: app.get(w).get('value') for line, w in lines.items()}
    check(starts == {'SCK': 3, 'SDA': 4, 'CS': 5}, 'SPI on CH-03 opens on %r' % starts)
    app.press(dialog, 'OK')
    app.no_modal()
    report_agrees(app, 'SPI', want['SPI'])

    # The label panel the decode leaves open covers the label column until Escape.
    app.keys(waveform_area(app), key='Escape')
    panel_closed(app, 'Escape')
    check(not label_panel(app), 'the label panel stays open')
    dialog = add_decode(app, 'CH-06', 'CAN 2.0B/FD')
    source = app.find_in(dialog, name='canSource', visible=True)
    check(source, 'the CAN dialog has no source list')
    app.set(source[0], 'CAN_L(Rx)')
    app.shot('can-settings', dialog)
    app.press(dialog, 'OK')
    app.no_modal()
    report_agrees(app, 'CAN', want['CAN'])
    headers, rows = table_rows(app, app.wait_for(name='tvTableView', **{'class': 'QTableView'}))
    check('ASCII(Data)' in headers and 'Data' in headers, 'the CAN report has the columns %r' % headers)
    ascii_of = {r[headers.index('Data')].strip(): r[headers.index('ASCII(Data)')] for r in rows}
    check(ascii_of.get('11 22 33') == '."3', 'the ASCII of the data 11 22 33 reads %r (rows %r)'
          % (ascii_of.get('11 22 33'), rows[:10]))
    app.quit()
